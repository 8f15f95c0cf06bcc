/*
 * Stands in for the platform's ads, sharing, sound, haptics, log and settings, turning calls into
 * JSON events for a sink that may be empty. Ads and sharing also answer the app through the
 * handler it registered: ad loads wait in a queue until deliverLoaded runs, while a share reports
 * its outcome before it returns. Settings stores come from openers, one wrapping another opener's
 * stores to report writes and flushes, the other keeping values in a map that outlives each store.
 */
#include "testkit/recording.h"

#include "stage/picture.h"

namespace md {

void RecordingAds::emit(const char* call) {
  if (sink_) sink_({{"event", "ad"}, {"call", call}});
}
void RecordingAds::init(const std::string&) { emit("init"); }
void RecordingAds::initBanner(const std::string&) {}
void RecordingAds::initInterstitial(const std::string&) {}
void RecordingAds::loadBanner() {
  ++bannerLoads;
  emit("loadBanner");
  pending_.push_back(AdType::Banner);
}
void RecordingAds::setBannerX(double x) {
  bannerX = x;
  if (sink_) sink_({{"event", "ad"}, {"call", "bannerPosition"}, {"x", x}});
}
void RecordingAds::loadInterstitial() {
  emit("loadInterstitial");
  pending_.push_back(AdType::Interstitial);
}
void RecordingAds::showInterstitial() {
  ++interstitialShows;
  emit("showInterstitial");
}
// Each entry leaves the queue before its handler runs, so the handler may request another ad; that
// one is delivered in this same call. The interstitial flag is set first, so the handler already
// sees it.
void RecordingAds::deliverLoaded() {
  while (!pending_.empty()) {
    AdType t = pending_.front();
    pending_.pop_front();
    if (t == AdType::Interstitial) interstitialLoaded = true;
    if (handler_) handler_(t);
  }
}

void RecordingShare::share(const std::string& message, const Picture& image, const std::string& link) {
  ++shares;
  lastMessage = message;
  lastLink = link;
  lastPicture = image;
  std::string error;
  // An empty file name means failure only when there is a writer. Without one, the share completes
  // with an empty "image".
  const std::string file = writeImage_ ? writeImage_(image, error) : "";
  const bool failed = writeImage_ && file.empty();
  nlohmann::ordered_json event{{"event", "share"}, {"message", message}, {"link", link}, {"image", file}};
  if (failed) event["error"] = error;
  if (sink_) sink_(event);
  // Runs last, so the fields and the event are already in place if the handler shares again or
  // reads them.
  if (handler_) handler_({failed ? ShareOutcomeType::Failed : ShareOutcomeType::Completed, "replay", error});
}

bool RecordingShare::report(const ShareOutcome& outcome) {
  if (!handler_) return false;
  handler_(outcome);
  return true;
}

void RecordingSound::play(std::string_view name) {
  if (sink_) sink_({{"event", "sound"}, {"name", name}});
  if (inner_) inner_->play(name);
}

void RecordingHaptics::pulse(std::string_view name) {
  pulses.emplace_back(name);
  if (sink_) sink_({{"event", "haptic"}, {"name", name}});
}

void RecordingSound::stop(std::string_view name) {
  if (inner_) inner_->stop(name);
}

void RecordingLog::line(const std::string& text) {
  lines.push_back(text);
  if (sink_) sink_({{"event", "log"}, {"line", text}});
}

namespace {

// Passes each call to the inner store before reporting it, so an event follows the write or flush
// it describes. Reads pass through without an event.
class RecordingStore : public SettingsStore {
 public:
  RecordingStore(std::unique_ptr<SettingsStore> inner, EventSink& sink) : inner_(std::move(inner)), sink_(sink) {}
  std::optional<std::string> read(const std::string& key) override { return inner_->read(key); }
  void writeText(const std::string& key, const std::string& value) override {
    inner_->writeText(key, value);
    if (sink_) sink_({{"event", "store"}, {"call", "write"}, {"key", key}, {"value", value}});
  }
  void writeBool(const std::string& key, bool value) override {
    inner_->writeBool(key, value);
    if (sink_) sink_({{"event", "store"}, {"call", "write"}, {"key", key}, {"value", value}});
  }
  void flush() override {
    inner_->flush();
    nlohmann::ordered_json event{{"event", "store"}, {"call", "flush"}};
    // "landed" appears only when the inner store says the flush did not land; a flush without the
    // field did.
    if (!inner_->landed()) event["landed"] = false;
    if (sink_) sink_(event);
  }
  bool landed() const override { return inner_->landed(); }

 private:
  std::unique_ptr<SettingsStore> inner_;
  // Refers to the opener's own sink, so the opener must outlive the stores it opens.
  EventSink& sink_;
};

// Works on a copy of the committed map taken when opened, so writes not flushed vanish with the
// store. A flush replaces the whole map: of two stores open at once, the last to flush wins.
class MemoryStore : public SettingsStore {
 public:
  explicit MemoryStore(std::map<std::string, std::string>& committed) : committed_(committed), values_(committed) {}
  std::optional<std::string> read(const std::string& key) override {
    auto it = values_.find(key);
    return it == values_.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void writeText(const std::string& key, const std::string& value) override { values_[key] = value; }
  void writeBool(const std::string& key, bool value) override { values_[key] = value ? "true" : "false"; }
  void flush() override { committed_ = values_; }

 private:
  std::map<std::string, std::string>& committed_;
  std::map<std::string, std::string> values_;
};

}  // namespace

std::unique_ptr<SettingsStore> RecordingStoreOpener::open(const std::string& name, const std::string& localPath) {
  return std::make_unique<RecordingStore>(inner_.open(name, localPath), sink_);
}

// Name and path are ignored, so every open sees the same committed map, which must outlive the
// store.
std::unique_ptr<SettingsStore> MemoryStoreOpener::open(const std::string&, const std::string&) {
  ++opens;
  return std::make_unique<MemoryStore>(committed);
}

}  // namespace md
