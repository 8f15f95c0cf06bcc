/*
 * Ties the app flow to the doors, the stored settings and the main screen. The startup step loads
 * settings, connects sharing and ads, then lays the cover, doors and intro; the closing steps pass
 * an offset that moves the doors and finally leads to Step::Start. beginMainScreen must run before
 * finishMainScreen, because the second binds a tap to the menu button the first creates. After
 * that, taps and the Back key only send the flow to another step, and state.area decides where
 * Back leads.
 */
#include "app/shell.h"

#include "app/element_parts.h"
#include "app/ink.h"
#include "app/layout.h"
#include "content/app_name.h"

namespace md {
namespace {

const char* outcomeName(ShareOutcomeType t) {
  switch (t) {
    case ShareOutcomeType::Completed: return "completed";
    case ShareOutcomeType::Cancelled: return "cancelled";
    case ShareOutcomeType::Failed: return "failed";
  }
  // Reached only by a value outside the enum, which is then logged as a failure.
  return "failed";
}

}  // namespace

// The handlers set here capture this, so the Shell must stay at its address for as long as the
// doors or the flow can call them.
Shell::Shell(App& app) : app_(app), doors_(app.layer(Layer::Doors)) {
  doors_.onSlide = [this](bool moving) {
    if (moving)
      app_.playSound("doors");
    else
      app_.stopSound("doors");
  };
  AppFlow& f = app.flow;
  f.on(Step::Startup, [this](int) { startup(); });
  f.on(Step::ResultsClosing, [this](int k) { doorClosing(k); });
  f.on(Step::MenuClosing, [this](int k) { doorClosing(k); });
}

void Shell::startup() {
  AppState& s = app_.state;
  Services& sv = app_.services;
  const std::string device = sv.deviceLanguage ? sv.deviceLanguage() : "";
  // The device's language is only the starting value, English if its code is not recognised; a
  // stored choice replaces it below, once the store is open.
  s.settings.language = languageOfCode(device).value_or(Language::English);
  app_.cookie = sv.store.open("matchdial", "/");
  storedSkin = app_.cookie->read("coverskin");
  storedLanguage = app_.cookie->read(kLanguageStoreKey);
  s.settings.coverskin = storedSkin ? *storedSkin : std::string("red");
  if (storedLanguage) s.settings.language = languageOfFlag(*storedLanguage == "true");
  // Sound is on unless the user turned it off.
  s.settings.sound = app_.cookie->read("sound") != "false";
  // A key never stored does not equal "false", so vibration also starts switched on.
  s.settings.haptics = app_.cookie->read("haptics") != "false";
  sv.share.init();
  if (sv.share.isSupported()) sv.share.onOutcome([this](const ShareOutcome& o) { shareOutcome(o); });
  sv.ads.init(sv.config.adAppId);
  // The handler is registered before the first load is requested, so no load can finish unheard.
  sv.ads.onAdLoaded([this](AdType t) { onAdLoaded(t); });
  sv.ads.initBanner(sv.config.bannerUnitId);
  sv.ads.initInterstitial(sv.config.interstitialUnitId);
  sv.ads.loadInterstitial();

  // What the user sees first: the backdrop in the stored skin, the doors, the intro.
  Element& cover = addPlaced(app_.layer(Layer::Cover), "backgroundcover", layout::kCover);
  cover.artwork = "backgroundcover";
  cover.look = skinOrRed(s.settings.coverskin);
  // Until this is set, Backdrop::showSkin skips the cover and changes only the doors.
  backdrop_.cover = &cover;
  doors_.create(skinOrRed(s.settings.coverskin));
  takeTouches(app_.stage, *doors_.guard());
  buildIntro();
}

void Shell::buildIntro() {
  Element& layer = app_.layer(Layer::Intro);
  layer.clearChildren();
  Element& art = addPlaced(layer, "intro", layout::kCover);
  art.artwork = "intro";
  Element& title = addPlaced(layer, "introtitle", layout::kIntroTitle);
  title.hasText = true;
  title.text = std::string(kAppName);
  title.style.font = "display";
  title.style.size = 110;
  title.style.color = kBrassLight;
  title.style.align = Align::Center;
  title.style.letterSpacing = 4;
}

void Shell::onAdLoaded(AdType type) {
  if (type != AdType::Banner) return;
  AdClient& ads = app_.services.ads;
  // Centres the banner by its left edge: on a display 960 wide, a banner 320 wide goes to 480 -
  // 160 = 320.
  ads.setBannerX(app_.services.config.displayWidth / 2 - ads.bannerWidth() / 2);
}

void Shell::shareOutcome(const ShareOutcome& o) {
  // The separators stay even when a field is empty, so a cancelled share with no details logs
  // "cancelled::::".
  app_.services.log.line(std::string(outcomeName(o.type)) + "::" + o.activity + "::" + o.error);
}

Element& Shell::beginMainScreen() {
  AppState& s = app_.state;
  // Single touch points: the stage knows no other mode.
  app_.services.ads.loadBanner();
  s.area = Area::Main;
  doors_.putAway();
  resetEntries(s);

  // The main screen is made anew, so elements with language artwork follow the flag.
  app_.layer(Layer::Intro).clearChildren();
  app_.layer(Layer::Results).clearChildren();
  app_.layer(Layer::Menu).clearChildren();
  Element& main = app_.layer(Layer::Main);
  main.clearChildren();
  main.visible = true;
  menubut_ = &addPlaced(main, "menubut", layout::kMenuButton);
  menubut_->artwork = "menubut";
  return main;
}

void Shell::finishMainScreen() {
  Stage& st = app_.stage;
  // The entry screens attach their own handlers first (boton1 .. calculateb); then these.
  st.bind("buttonPressed", nullptr, Event::KeyDown, [this](const EventInfo& e) { buttonPressed(e); });
  st.bind("abrirmenu", menubut_, Event::Tap, [this](const EventInfo& e) { openMenu(e); });
}

void Shell::describe(std::vector<SemanticNode>& nodes) const {
  const Step step = app_.flow.step();
  // The null test comes first because there is no menu button until beginMainScreen has made one.
  if (!menubut_ || !menubut_->shown() || (step != Step::FirstPerson && step != Step::SecondPerson)) return;
  addNode(nodes, Role::Button, *menubut_, spokenText(app_, "a11y.menu"));
}

void Shell::openMenu(const EventInfo&) { app_.flow.goAndPlay(Step::MenuOpening); }

void Shell::menuOpening(int k) {
  // Hidden on the first offset only; beginMainScreen makes the layer visible again.
  if (k == 0) app_.layer(Layer::Main).visible = false;
  if (k <= kDoorSteps) doors_.setOpening(k);
}

void Shell::doorClosing(int k) {
  if (k <= kDoorSteps) doors_.setClosing(k);
  // The flow outlasts the door movement or ends with it, depending on kDoorSteps; either way
  // offset 13 starts the main screen step.
  if (k == 13) app_.flow.goAndPlay(Step::Start);
}

void Shell::buttonPressed(const EventInfo& e) {
  if (e.key != Key::Back) return;
  // Set before the switch, so the default Back action is suppressed in every area, including when
  // the app quits.
  if (e.suppressDefault) *e.suppressDefault = true;
  // An area not yet set counts as Main, so Back during the intro quits, provided the key is
  // already bound.
  switch (app_.state.area.value_or(Area::Main)) {
    case Area::MainMenu: return app_.flow.goAndPlay(Step::MenuClosing);
    case Area::Results: return app_.flow.goAndPlay(Step::ResultsClosing);
    case Area::MenuScreen: return app_.flow.goAndHold(Step::MainMenu);
    case Area::Main: break;
  }
  // Removing the key handler first keeps a second Back press from asking to quit again.
  app_.stage.unbindDisplay("buttonPressed", Event::KeyDown);
  app_.quit();
}

}  // namespace md
