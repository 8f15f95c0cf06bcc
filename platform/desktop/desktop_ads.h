#pragma once
// The ad client on a desktop and in a browser. There is no ad network here, so no ad ever
// loads for a person: every call is taken and logged, and nothing shows. For developers and
// tests it draws plainly labelled placeholders instead (--test-ads, ?testads): a banner of
// the standard size at the top once it has "loaded", and a full-screen interstitial with a
// close button that takes every touch while it shows. "Loaded" events arrive on the next
// loop iteration, never inside the call that asked.
#include <deque>
#include <functional>
#include <string>

#include "app/services.h"
#include "content/content.h"
#include "platform/sdl/window/overlay.h"

namespace md::sdl {

// What the ads show right now, for the renderer.
struct AdsView {
  bool banner = false;
  double bannerX = 0;
  bool interstitial = false;
  bool operator==(const AdsView&) const = default;
};

class DesktopAds : public AdClient, public Overlay {
 public:
  static constexpr double kBannerWidth = 853;   // 320 x 50 dp at 960 stage px per 360 dp
  static constexpr double kBannerHeight = 133;
  static constexpr double kBannerTop = 0;
  static constexpr StageRect kCloseButton{840, 24, 96, 96};
  // Where a finger closes it: 24 more on every side (the stage's top right corner), so that
  // it is 48 CSS px on a phone 360 CSS px wide. Nothing else on the advert takes touches.
  static constexpr StageRect kCloseTouch{816, 0, 144, 144};

  enum class Show { Nothing, TestPlaceholders };
  DesktopAds(Show show, DebugLog* log) : placeholders_(show == Show::TestPlaceholders), log_(log) {}

  void init(const std::string& appId) override;
  void onAdLoaded(std::function<void(AdType)> handler) override { handler_ = std::move(handler); }
  // The placeholders' labels speak the app's language as it is when they are drawn.
  void followLanguage(std::function<Language()> language) { languageNow_ = std::move(language); }
  void initBanner(const std::string& unitId) override;
  void loadBanner() override;
  double bannerWidth() const override { return kBannerWidth; }
  void setBannerX(double x) override { bannerX_ = x; }
  void initInterstitial(const std::string& unitId) override;
  void loadInterstitial() override;
  void showInterstitial() override;

  // Called once per loop iteration: hands over the ads that "arrived" since the last one.
  void deliverPending();
  void poll() override { deliverPending(); }

  AdsView view() const;
  StageRect bannerRect() const { return {bannerX_, kBannerTop, kBannerWidth, kBannerHeight}; }

  // A touch at stage coordinates. touchBegin returns true when an ad takes the touch; the
  // rest of that touch then goes to touchEnd here.
  bool touchBegin(double x, double y) override;
  void touchEnd(double x, double y) override;
  // The Back key closes an interstitial, as on a phone; true when it did.
  bool back() override;

  void addSignature(SignatureHash& h) const override;
  // The placeholders, plainly labelled as test ads.
  void paint(OverlayCanvas& canvas) const override;

 private:
  void note(const std::string& call);
  Language language() const { return languageNow_ ? languageNow_() : Language::English; }

  bool placeholders_;
  DebugLog* log_;
  Content content_;  // the placeholders' labels, in the app's content files
  std::function<Language()> languageNow_;
  std::function<void(AdType)> handler_;
  std::deque<AdType> pending_;
  bool bannerLoaded_ = false;
  bool interstitialLoaded_ = false;
  bool interstitialShown_ = false;
  bool pressOnClose_ = false;
  double bannerX_ = 0;
};

}  // namespace md::sdl
