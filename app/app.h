#pragma once
// The app object: owns the one AppState, the stage, the flow and the services for the
// whole run. Screens hang their set-ups and handlers on it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/access/accessibility.h"
#include "app/app_state.h"
#include "app/services.h"
#include "app/skins.h"
#include "app/steps.h"
#include "stage/stage.h"

namespace md {

// The display tick rate; every duration in the app is counted in ticks.
inline constexpr int kTicksPerSecond = 30;

// The stage's top-level layers, back to front.
enum class Layer { Cover, Intro, Main, Results, Menu, Doors, Effects };

class Screen {
 public:
  virtual ~Screen() = default;
  // Appends what this screen shows a person while it is in view; nothing otherwise.
  virtual void describe(std::vector<SemanticNode>&) const {}
  // Carries out an action on one of its nodes; false leaves it to the app's default (a
  // button's activate is a tap on its middle).
  virtual bool act(const SemanticNode&, SemanticAction) { return false; }
};

class App;

// Makes the app's screens on a new app and hangs their set-ups on its flow; the product's
// one is composeScreens() (compose/screens.h), which sits above the screens it names.
using Composition = std::vector<std::unique_ptr<Screen>> (*)(App&);

class App {
 public:
  // Creating the app enters the start-up step at once.
  App(Services& services, Composition compose);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  void tick();
  void touchBegin(double x, double y);
  void touchMove(double x, double y);
  void touchEnd(double x, double y);
  // Returns true when the app cancelled the platform's default action for the key.
  bool keyDown(Key key);
  // The mouse wheel over the stage, DY notches up (positive) or down.
  void wheel(double x, double y, double dy);
  void typeText(std::string_view utf8) { stage.typeText(utf8); }
  void backspace() { stage.backspace(); }

  void quit();
  bool hasQuit() const { return quit_; }

  Element& layer(Layer l);
  const std::vector<std::unique_ptr<Screen>>& screens() const { return screens_; }
  // The texts, lists and facts this app shows, read from the services' content files.
  const Content& content() const { return content_; }
  // The app-wide feedback effects, each started from "on".
  void playButton();
  void playClick();
  void playFail();
  // Sounds by name, heard only while the sound setting is on.
  void playSound(std::string_view name);
  void stopSound(std::string_view name);
  // A short vibration by name, felt only while the vibration setting is on.
  void pulse(std::string_view name);

  // Extra fields for the driver's dump (the pager's step while it exists); set by the
  // composition, which knows the screen that holds them.
  std::function<void(nlohmann::json& state)> dumpExtra;

  Services& services;
  AppState state;
  Stage stage;
  AppFlow flow;
  Accessibility access{*this};
  std::unique_ptr<SettingsStore> cookie;
  long ticks = 0;

 private:
  void playEffect(const char* name);

  Content content_;
  std::vector<std::unique_ptr<Screen>> screens_;
  bool quit_ = false;
  bool ready_ = false;
};

}  // namespace md
