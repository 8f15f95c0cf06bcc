/*
 * Logs the app's ad calls and, with placeholders on, turns loads into drawn test ads. A load call
 * only queues its type; deliverPending() later marks it loaded and tells the handler, and an
 * interstitial then waits for showInterstitial(). Drawing and the signature work from view(),
 * which reports nothing showing unless placeholders are on.
 */
#include "platform/desktop/desktop_ads.h"

#include "stage/stage.h"
#include "platform/sdl/render/draw_signature.h"

namespace md::sdl {
namespace {

constexpr std::uint32_t kBannerFill = 0xECECEC, kBannerEdge = 0x8C8C8C, kBannerInk = 0x303030;
constexpr std::uint32_t kInterstitialFill = 0x101014, kInterstitialInk = 0xFFFFFF, kCloseFill = 0x3A3A44;

}  // namespace

void DesktopAds::note(const std::string& call) {
  if (log_) log_->line("ads: " + call + (placeholders_ ? " (test placeholder)" : " (no ad network: nothing shows)"));
}

void DesktopAds::init(const std::string&) { note("init"); }
void DesktopAds::initBanner(const std::string&) { note("initBanner"); }
void DesktopAds::initInterstitial(const std::string&) { note("initInterstitial"); }

void DesktopAds::loadBanner() {
  note("loadBanner");
  if (placeholders_) pending_.push_back(AdType::Banner);
}

void DesktopAds::loadInterstitial() {
  note("loadInterstitial");
  if (placeholders_) pending_.push_back(AdType::Interstitial);
}

void DesktopAds::showInterstitial() {
  note("showInterstitial");
  // Each load is good for one showing.
  if (!placeholders_ || !interstitialLoaded_) return;
  interstitialLoaded_ = false;
  interstitialShown_ = true;
  pressOnClose_ = false;
}

void DesktopAds::deliverPending() {
  // A handler may ask for more; those wait for the next iteration.
  std::deque<AdType> arrived;
  arrived.swap(pending_);
  for (AdType t : arrived) {
    // The flag is set before the handler runs, so a handler may call showInterstitial() at once
    // and have it show.
    if (t == AdType::Banner) bannerLoaded_ = true;
    else interstitialLoaded_ = true;
    if (handler_) handler_(t);
  }
}

AdsView DesktopAds::view() const {
  AdsView v;
  v.banner = placeholders_ && bannerLoaded_;
  v.bannerX = bannerX_;
  v.interstitial = placeholders_ && interstitialShown_;
  return v;
}

bool DesktopAds::touchBegin(double x, double y) {
  // The interstitial takes the touch wherever it lands; only a press on the close area is
  // remembered, for touchEnd() to act on.
  if (interstitialShown_) {
    pressOnClose_ = kCloseTouch.contains(x, y);
    return true;
  }
  return view().banner && bannerRect().contains(x, y);
}

void DesktopAds::touchEnd(double x, double y) {
  // Closing needs both press and release in the close area: a press at (900, 60) let go at (500,
  // 60) leaves the advert up.
  if (interstitialShown_ && pressOnClose_ && kCloseTouch.contains(x, y)) interstitialShown_ = false;
  pressOnClose_ = false;
}

void DesktopAds::addSignature(SignatureHash& h) const {
  const AdsView v = view();
  h.add(v.banner);
  h.add(v.bannerX);
  h.add(v.interstitial);
  // The language counts because the labels change with it while the other values stay the same.
  h.add(static_cast<std::uint64_t>(language()));
}

void DesktopAds::paint(OverlayCanvas& canvas) const {
  const AdsView v = view();
  // Nothing shows without an ad: the first frame reads no content file for it.
  if (!v.banner && !v.interstitial) return;
  const Texts& texts = content_.texts(language());
  if (v.banner) {
    StageRect b{v.bannerX, kBannerTop, kBannerWidth, kBannerHeight};
    canvas.fill(b, kBannerEdge, 255);
    // Filling 4 inside the edge colour leaves a frame 4 wide: the 853 x 133 banner gets an 845 x
    // 125 face.
    canvas.fill({b.left + 4, b.top + 4, b.width - 8, b.height - 8}, kBannerFill, 255);
    canvas.label(texts.ui("ads.banner"), {b.left + 20, b.top + 10, b.width - 40, b.height - 20}, 38, kBannerInk,
                 "body-bold");
  }
  if (v.interstitial) {
    canvas.fill({0, 0, kStageWidth, kStageHeight}, kInterstitialFill, 255);
    canvas.label(texts.ui("ads.interstitial"), {80, 700, 800, 300}, 64, kInterstitialInk, "body-bold");
    canvas.fill(kCloseButton, kCloseFill, 255);
    canvas.label("\u00D7", kCloseButton, 80, kInterstitialInk, "body");
  }
}

bool DesktopAds::back() {
  if (!interstitialShown_) return false;
  interstitialShown_ = false;
  pressOnClose_ = false;
  return true;
}

}  // namespace md::sdl
