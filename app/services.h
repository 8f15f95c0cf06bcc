#pragma once
// The narrow platform services the app takes at construction. Each has a real
// implementation in platform/ and a recording fake in testkit/.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/content.h"
#include "stage/element.h"
#include "stage/picture.h"

namespace md {

// A stored value: the store keeps text and booleans; a boolean reads back as "true"/"false".
class SettingsStore {
 public:
  // Longer than any setting: a stored key or value past it reads as not set.
  static constexpr std::size_t kLongestText = 1024;

  virtual ~SettingsStore() = default;
  virtual std::optional<std::string> read(const std::string& key) = 0;
  virtual void writeText(const std::string& key, const std::string& value) = 0;
  virtual void writeBool(const std::string& key, bool value) = 0;
  // Makes every earlier write durable before it returns.
  virtual void flush() = 0;
  // Whether the last flush really put every write so far on the device; a store that
  // cannot tell says it did.
  virtual bool landed() const { return true; }
};

// Opens the store named `name` at `localPath` within the app's private storage. Never
// fails: a store that cannot be opened gives one that keeps values in memory for the run.
class SettingsStoreOpener {
 public:
  virtual ~SettingsStoreOpener() = default;
  virtual std::unique_ptr<SettingsStore> open(const std::string& name, const std::string& localPath) = 0;
};

enum class AdType { Banner, Interstitial };

class AdClient {
 public:
  virtual ~AdClient() = default;
  virtual void init(const std::string& appId) = 0;
  virtual void onAdLoaded(std::function<void(AdType)> handler) = 0;
  virtual void initBanner(const std::string& unitId) = 0;
  virtual void loadBanner() = 0;
  virtual double bannerWidth() const = 0;
  virtual void setBannerX(double x) = 0;
  virtual void initInterstitial(const std::string& unitId) = 0;
  virtual void loadInterstitial() = 0;
  virtual void showInterstitial() = 0;
};

enum class ShareOutcomeType { Completed, Cancelled, Failed };

struct ShareOutcome {
  ShareOutcomeType type;
  std::string activity;
  std::string error;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void init() = 0;
  virtual bool isSupported() const = 0;
  virtual void onOutcome(std::function<void(const ShareOutcome&)> handler) = 0;
  virtual void share(const std::string& message, const Picture& image, const std::string& link) = 0;
};

// Sounds by name ("button", "tick" ...). Starting one returns at once: the mixing happens
// elsewhere, never in the caller's tick. A name the player does not know is ignored.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void play(std::string_view name) = 0;
  // Cuts every copy of the sound that is still heard.
  virtual void stop(std::string_view name) = 0;
};

// Short vibrations by name ("tick", "press", "bubble"), felt where the device has a motor.
// A name the platform does not know is ignored.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void pulse(std::string_view name) = 0;
};

class DebugLog {
 public:
  virtual ~DebugLog() = default;
  virtual void line(const std::string& text) = 0;
};

// One block of text laid out in a box of the picture: lines break only at "\n" and what
// falls outside the box is not drawn. Sizes and positions are in the picture's pixels.
// With a minSize, a block with a line too wide for the box is drawn smaller, at the largest
// size down to minSize where every line fits.
struct TextBox {
  std::string font;        // an embedded typeface: "card", "body" ...
  int size = 30;
  std::uint32_t color = 0;  // 0xRRGGBB
  int lineSpacing = 0;     // extra pixels between lines (negative draws them closer)
  Align align = Align::Left;
  int left = 0, top = 0, width = 0, height = 0;
  int minSize = 0;         // above 0: shrink down to this size to fit the box's width
  bool ellipsis = false;   // a line still too wide ends in "…" at the box's edge
  int lineClearance = 0;   // above 0: a line whose ink (an accent) would come closer than
                           // this to the line above is moved down by as much
};

// Off-screen drawing into pictures the app makes itself (the share card). Works with no
// display at all.
class Painter {
 public:
  virtual ~Painter() = default;
  // A fresh writable copy of a picture asset at its own size; empty when it cannot be drawn.
  virtual Picture copyOf(const std::string& artwork) = 0;
  // Draws anti-aliased text over what the picture holds.
  virtual void drawText(Picture& onto, const std::string& text, const TextBox& box) = 0;
  // Draws the asset with its centre moved to the origin, then turned `degrees` clockwise,
  // then shifted by (x, y): it lands centred on (x, y), turned about its own centre.
  virtual void drawTurned(Picture& onto, const std::string& artwork, double degrees, double x, double y) = 0;
  // Changes when the same text would now draw differently (a typeface arrived): what was
  // drawn before is worth drawing again.
  virtual unsigned revision() const { return 0; }
};

// The app's publisher settings: ad identifiers and the store link. This build belongs to no
// ad account, so it names no ad units.
struct AppConfig {
  std::string adAppId;
  std::string bannerUnitId;
  std::string interstitialUnitId;
  std::string storeLink = "https://matchdial.app/get";
  double displayWidth = 960;
};

struct Services {
  SettingsStoreOpener& store;
  AdClient& ads;
  ShareSheet& share;
  DebugLog& log;
  std::function<std::string()> deviceLanguage;
  std::function<void()> quit;
  AppConfig config;
  Painter* painter = nullptr;  // none: pictures the app would draw stay empty
  SoundPlayer* sound = nullptr;  // none: the app is silent
  ContentFiles contentFiles = embeddedContentFile;  // what the app's texts are read from
  Haptics* haptics = nullptr;  // none: nothing is felt
};

}  // namespace md
