#include "platform/desktop/desktop_ads.h"

namespace md::sdl {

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
  if (interstitialShown_) {
    pressOnClose_ = kCloseTouch.contains(x, y);
    return true;
  }
  return view().banner && bannerRect().contains(x, y);
}

void DesktopAds::touchEnd(double x, double y) {
  if (interstitialShown_ && pressOnClose_ && kCloseTouch.contains(x, y)) interstitialShown_ = false;
  pressOnClose_ = false;
}

bool DesktopAds::back() {
  if (!interstitialShown_) return false;
  interstitialShown_ = false;
  pressOnClose_ = false;
  return true;
}

}  // namespace md::sdl
