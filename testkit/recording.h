#pragma once
// Recording stand-ins for the platform services: each reports what the app asked of it
// as a JSON event, for the replay driver and the tests.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/services.h"

namespace md {

using EventSink = std::function<void(const nlohmann::ordered_json&)>;

// Stores a picture and returns its file name; "" with `error` set when it could not.
using PictureWriter = std::function<std::string(const Picture&, std::string& error)>;

class RecordingAds : public AdClient {
 public:
  explicit RecordingAds(EventSink sink) : sink_(std::move(sink)) {}
  void init(const std::string& appId) override;
  void onAdLoaded(std::function<void(AdType)> handler) override { handler_ = std::move(handler); }
  void initBanner(const std::string& unitId) override;
  void loadBanner() override;
  double bannerWidth() const override { return kBannerWidth; }
  void setBannerX(double x) override;
  void initInterstitial(const std::string& unitId) override;
  void loadInterstitial() override;
  void showInterstitial() override;
  // Ads "arrive" between events: the driver delivers the loaded events here.
  void deliverLoaded();

  static constexpr double kBannerWidth = 853;  // 320 dp at 960 stage px per 360 dp
  double bannerX = 0;
  bool interstitialLoaded = false;
  int interstitialShows = 0;
  int bannerLoads = 0;

 private:
  void emit(const char* call);
  EventSink sink_;
  std::function<void(AdType)> handler_;
  std::deque<AdType> pending_;
};

class RecordingShare : public ShareSheet {
 public:
  // `writeImage` stores each shared picture; a picture it cannot store fails the share.
  RecordingShare(EventSink sink, PictureWriter writeImage, bool supported = true)
      : sink_(std::move(sink)), writeImage_(std::move(writeImage)), supported_(supported) {}
  void init() override {}
  bool isSupported() const override { return supported_; }
  void onOutcome(std::function<void(const ShareOutcome&)> handler) override { handler_ = std::move(handler); }
  void share(const std::string& message, const Picture& image, const std::string& link) override;
  // An outcome as the platform would report it later; false when nothing listens.
  bool report(const ShareOutcome& outcome);

  int shares = 0;
  std::string lastMessage, lastLink;
  Picture lastPicture;

 private:
  EventSink sink_;
  PictureWriter writeImage_;
  bool supported_;
  std::function<void(const ShareOutcome&)> handler_;
};

// Reports every sound started (not the stops: the replay format has no line for them) and
// passes starts and stops on to `inner`, when there is one.
class RecordingSound : public SoundPlayer {
 public:
  RecordingSound(EventSink sink, SoundPlayer* inner) : sink_(std::move(sink)), inner_(inner) {}
  void play(std::string_view name) override;
  void stop(std::string_view name) override;

 private:
  EventSink sink_;
  SoundPlayer* inner_;
};

// Reports every pulse.
class RecordingHaptics : public Haptics {
 public:
  explicit RecordingHaptics(EventSink sink) : sink_(std::move(sink)) {}
  void pulse(std::string_view name) override;
  std::vector<std::string> pulses;

 private:
  EventSink sink_;
};

class RecordingLog : public DebugLog {
 public:
  explicit RecordingLog(EventSink sink) : sink_(std::move(sink)) {}
  void line(const std::string& text) override;
  std::vector<std::string> lines;

 private:
  EventSink sink_;
};

// Reports every write and flush of the store it wraps.
class RecordingStoreOpener : public SettingsStoreOpener {
 public:
  RecordingStoreOpener(SettingsStoreOpener& inner, EventSink sink) : inner_(inner), sink_(std::move(sink)) {}
  std::unique_ptr<SettingsStore> open(const std::string& name, const std::string& localPath) override;

 private:
  SettingsStoreOpener& inner_;
  EventSink sink_;
};

// Settings kept in memory, surviving reopen by the same opener (a relaunch in a test).
class MemoryStoreOpener : public SettingsStoreOpener {
 public:
  std::unique_ptr<SettingsStore> open(const std::string& name, const std::string& localPath) override;
  std::map<std::string, std::string> committed;  // what a flush made durable
  int opens = 0;
};

}  // namespace md
