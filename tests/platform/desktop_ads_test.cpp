/*
 * Drives the desktop's placeholder ads directly, with no window, and checks when they appear and
 * which touches they keep from the app. A load is a request that deliverPending later completes,
 * calling the loaded handler and making the ad available. A banner then shows by itself, while an
 * interstitial also needs showInterstitial. touchBegin tells whether the ads took the press, and
 * touchEnd or back may then close the interstitial. The last fixture runs the same calls with ads
 * turned off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/desktop_ads.h"
#include "platform/sdl/render/draw_signature.h"

namespace md::sdl {
namespace {

class Ads : public ::testing::Test {
 protected:
  explicit Ads(DesktopAds::Show show = DesktopAds::Show::TestPlaceholders) : ads(show, nullptr) {
    ads.onAdLoaded([this](AdType t) { arrived.push_back(t); });
  }
  // A press the ads do not take is never ended here, so a tap that misses them leaves them as they
  // were.
  void tap(double x, double y) {
    if (ads.touchBegin(x, y)) ads.touchEnd(x, y);
  }
  DesktopAds ads;
  std::vector<AdType> arrived;
};

TEST_F(Ads, LoadsArriveOnTheNextIterationNotInsideTheCall) {
  ads.loadBanner();
  ads.loadInterstitial();
  EXPECT_TRUE(arrived.empty());
  EXPECT_FALSE(ads.view().banner);
  ads.deliverPending();
  EXPECT_EQ(arrived, (std::vector<AdType>{AdType::Banner, AdType::Interstitial}));
  EXPECT_TRUE(ads.view().banner);
  // Nothing is queued any more: a load is reported once, so the count stays at 2.
  ads.deliverPending();
  EXPECT_EQ(arrived.size(), 2u);
}

// The handler asks for another load whenever it is called. If deliverPending also served requests
// made while it runs, this call would not end; the new one has to wait, giving 1 delivery and then
// 2.
TEST_F(Ads, ALoadAskedForByTheHandlerWaitsForTheNextIteration) {
  int delivered = 0;
  ads.onAdLoaded([&](AdType) {
    ++delivered;
    ads.loadBanner();
  });
  ads.loadBanner();
  ads.deliverPending();
  EXPECT_EQ(delivered, 1);
  ads.deliverPending();
  EXPECT_EQ(delivered, 2);
}

TEST_F(Ads, TheBannerStandsWhereTheAppPutsIt) {
  ads.onAdLoaded([&](AdType t) {
    // 480 is the middle of the 960-wide stage. A left edge at 53.5 means a banner 853 wide,
    // reaching to 906.5, so below a press at x = 20 misses it on the left and one at y = 200 falls
    // under its height of 133.
    if (t == AdType::Banner) ads.setBannerX(480 - ads.bannerWidth() / 2);
  });
  ads.loadBanner();
  ads.deliverPending();
  AdsView v = ads.view();
  EXPECT_DOUBLE_EQ(v.bannerX, 53.5);
  EXPECT_EQ(ads.bannerRect().top, 0);
  EXPECT_EQ(ads.bannerRect().height, 133);
  // The banner takes the touches on it and no others.
  EXPECT_TRUE(ads.touchBegin(480, 60));
  ads.touchEnd(480, 60);
  EXPECT_FALSE(ads.touchBegin(20, 60));
  EXPECT_FALSE(ads.touchBegin(480, 200));
}

TEST_F(Ads, TheInterstitialShowsOncePerLoadAndTakesEveryTouchUntilClosed) {
  ads.showInterstitial();  // not loaded yet
  EXPECT_FALSE(ads.view().interstitial);
  ads.loadInterstitial();
  ads.deliverPending();
  ads.showInterstitial();
  ASSERT_TRUE(ads.view().interstitial);
  EXPECT_TRUE(ads.touchBegin(480, 852));
  ads.touchEnd(480, 852);
  EXPECT_TRUE(ads.view().interstitial);
  // A press that starts elsewhere and ends on the close button is not a tap on it.
  EXPECT_TRUE(ads.touchBegin(480, 852));
  ads.touchEnd(888, 72);
  EXPECT_TRUE(ads.view().interstitial);
  const StageRect& close = DesktopAds::kCloseButton;
  tap(close.left + close.width / 2, close.top + close.height / 2);
  EXPECT_FALSE(ads.view().interstitial);
  // With the interstitial closed and no banner loaded, the press is left to the app.
  EXPECT_FALSE(ads.touchBegin(480, 852));
  ads.showInterstitial();  // the load was used up
  EXPECT_FALSE(ads.view().interstitial);
}

// Keeps the words an overlay writes, in order.
struct LabelRecorder : OverlayCanvas {
  void fill(const StageRect&, std::uint32_t, Uint8) override {}
  void label(const std::string& text, const StageRect&, double, std::uint32_t, const char*) override {
    labels.push_back(text);
  }
  std::vector<std::string> labels;
};

TEST_F(Ads, ThePlaceholdersSpeakTheAppsLanguageAsItChangesAndEachChangeIsDrawnAgain) {
  Language now = Language::English;
  // The language is asked for through this callback, so changing `now` is enough and the ads are
  // not told of it.
  ads.followLanguage([&now] { return now; });
  ads.loadBanner();
  ads.loadInterstitial();
  ads.deliverPending();
  ads.showInterstitial();
  struct Case {
    Language language;
    std::vector<std::string> labels;  // the banner's, the interstitial's, its close button's
  };
  const Case cases[] = {
      {Language::English, {"Test ad - banner placeholder", "Test ad - interstitial placeholder", "\u00D7"}},
      {Language::Spanish, {"Anuncio de prueba - banner de muestra", "Anuncio de prueba - intersticial de muestra", "\u00D7"}},
      {Language::English, {"Test ad - banner placeholder", "Test ad - interstitial placeholder", "\u00D7"}},
  };
  // Each signature is compared with the one before it, so the return to English must differ from
  // Spanish. The first case is compared with 0.
  std::uint64_t before = 0;
  for (const Case& c : cases) {
    now = c.language;
    LabelRecorder canvas;
    ads.paint(canvas);
    EXPECT_EQ(canvas.labels, c.labels) << c.labels[0];
    SignatureHash h;
    ads.addSignature(h);
    EXPECT_NE(h.value(), before) << c.labels[0] << ": a frame of the other language would stand";
    before = h.value();
  }
}

// The close button takes touches a little outside its drawn edge: on the left and below, 20 units
// off still closes and 30 does not.
TEST_F(Ads, AFingerBesideTheInterstitialsCloseClosesItAndOneFurtherOffDoesNot) {
  const StageRect& close = DesktopAds::kCloseButton;
  const struct {
    double x, y;
    bool closes;
  } fingers[] = {
      {close.left - 20, close.top + 48, true},                // left of it
      {close.left + 48, close.top + close.height + 20, true},  // under it
      {959, 1, true},                                          // the stage's corner
      {close.left - 30, close.top + 48, false},
      {close.left + 48, close.top + close.height + 30, false},
  };
  for (const auto& f : fingers) {
    SCOPED_TRACE(std::to_string(f.x) + "," + std::to_string(f.y));
    ads.loadInterstitial();
    ads.deliverPending();
    ads.showInterstitial();
    ASSERT_TRUE(ads.view().interstitial);
    tap(f.x, f.y);
    EXPECT_EQ(!ads.view().interstitial, f.closes);
    // Closes the interstitial that a missing finger left open, so the next finger starts from the
    // same state. After a hit there is nothing left to close.
    ads.back();
  }
}

TEST_F(Ads, BackClosesTheInterstitial) {
  // The result says whether Back was used up by the ads; with nothing open it is false.
  EXPECT_FALSE(ads.back());
  ads.loadInterstitial();
  ads.deliverPending();
  ads.showInterstitial();
  EXPECT_TRUE(ads.back());
  EXPECT_FALSE(ads.view().interstitial);
}

class NoAds : public Ads {
 protected:
  NoAds() : Ads(DesktopAds::Show::Nothing) {}
};

TEST_F(NoAds, NothingLoadsShowsOrTakesTouchesWhateverUnitsAreNamed) {
  ads.init("an-app");
  ads.initBanner("a-banner-unit");
  ads.initInterstitial("an-interstitial-unit");
  ads.loadBanner();
  ads.loadInterstitial();
  ads.deliverPending();
  ads.showInterstitial();
  EXPECT_TRUE(arrived.empty());
  // Comparing with a default AdsView covers its compared fields at once, not just the two
  // visibility flags.
  EXPECT_EQ(ads.view(), AdsView{});
  EXPECT_FALSE(ads.touchBegin(480, 60));
}

}  // namespace
}  // namespace md::sdl
