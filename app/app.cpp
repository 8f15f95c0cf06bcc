/*
 * Sets up the stage's layers, effects and screens, then passes ticks and input on to the stage,
 * the flow and the accessibility object. A tick runs clips, then flow, then focus ring; a key goes
 * to accessibility first and to the stage only if refused. Once quit_ is set, ticks, touches, keys
 * and the wheel are ignored.
 */
#include "app/app.h"

namespace md {
namespace {

constexpr Layer kLayers[] = {Layer::Cover, Layer::Intro, Layer::Main, Layer::Results,
                             Layer::Menu,  Layer::Doors, Layer::Effects};
// Children are added in this order and layer() finds them by the enum's number, so both must
// agree: Layer::Menu is 4, "menulayer".
constexpr const char* kLayerNames[] = {"cover", "introlayer", "mainlayer", "resultslayer",
                                       "menulayer", "doorslayer", "effectslayer"};

Element& makeEffect(Element& layer, const char* name, int length) {
  Element& e = layer.add(name);
  e.clip = Clip{{{"off", 1}, {"on", length}}, "off"};
  e.clip->hiddenAtRest = true;
  return e;
}

}  // namespace

App::App(Services& sv, Composition compose) : services(sv), flow(appFlowStates()), content_(sv.contentFiles) {
  for (std::size_t i = 0; i < std::size(kLayers); ++i) {
    Element& l = stage.root().add(kLayerNames[i]);
    l.width = 0;
    l.height = 0;
  }
  Element& fx = layer(Layer::Effects);
  makeEffect(fx, "button", 6);
  makeEffect(fx, "click", 4);
  Element& fail = makeEffect(fx, "fail", 12);
  fail.artwork = "fail";
  fail.clip->motion = ClipMotion::Fade;
  // x and y are the middle: 480 with a width of 960 spans 0 to 960.
  fail.x = 480;
  fail.y = 852;
  fail.width = 960;
  fail.height = 1704;
  access.build(fx);
  // The layers must exist before this, and flow.start() must follow it, since the screens hang
  // their set-ups on the flow here. screens() is empty until compose returns.
  screens_ = compose(*this);
  ready_ = true;
  flow.start();
}

App::~App() = default;

Element& App::layer(Layer l) { return *stage.root().children()[static_cast<std::size_t>(l)]; }

void App::tick() {
  if (quit_) return;
  ++ticks;
  // Clips first, so one started by this tick's set-up shows its first frame.
  stage.tick();
  flow.tick();
  // Comes last so the ring is placed from where this tick left the controls.
  access.afterTick();
}

void App::touchBegin(double x, double y) {
  if (quit_) return;
  access.touched();
  stage.touchBegin(x, y);
}
void App::touchMove(double x, double y) {
  if (!quit_) stage.touchMove(x, y);
}
void App::touchEnd(double x, double y) {
  if (!quit_) stage.touchEnd(x, y);
}

bool App::keyDown(Key key) {
  if (quit_) return false;
  if (access.keyDown(key)) return true;
  return stage.keyDown(key);
}

void App::wheel(double x, double y, double dy) {
  if (!quit_) access.wheel(x, y, dy);
}

void App::quit() {
  if (quit_) return;
  // Set before the callback, so a quit() from inside it returns at once.
  quit_ = true;
  if (services.quit) services.quit();
}

void App::playButton() { playEffect("button"); }
void App::playClick() { playEffect("click"); }
void App::playFail() { playEffect("fail"); }

// Each app-wide effect is heard under its own name.
void App::playEffect(const char* name) {
  // The clip plays even with sound off; only playSound checks the setting.
  if (Element* e = layer(Layer::Effects).child(name)) stage.play(*e, "on");
  playSound(name);
}

void App::playSound(std::string_view name) {
  if (state.settings.sound && services.sound) services.sound->play(name);
}

// Ignores the sound setting, so a sound started before it was switched off can still be stopped.
void App::stopSound(std::string_view name) {
  if (services.sound) services.sound->stop(name);
}

void App::pulse(std::string_view name) {
  if (state.settings.haptics && services.haptics) services.haptics->pulse(name);
}

}  // namespace md
