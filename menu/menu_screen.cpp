/*
 * Builds the menu's elements when first needed and switches between the main menu and the four
 * menu screens. The constructor ties each flow step to a setup handler, which fetches the parts
 * through built(), chooses what is visible and readies the controls. Its tap handlers change
 * nothing on screen themselves: they ask the flow for a step, and that step's handler does the
 * work. The screens exist in one language copy at a time and are rebuilt when a step of another
 * copy is entered.
 */
#include "menu/menu_screen.h"

#include <functional>
#include <set>
#include <string_view>
#include <utility>

#include "app/access/accessibility.h"

#include <nlohmann/json.hpp>

#include "menu/instructions_pager.h"
#include "menu/language_screen.h"
#include "menu/menu_parts.h"
#include "menu/score_info.h"
#include "menu/skin_screen.h"

namespace md {

using namespace menu;

namespace {

constexpr int kMainEntries = 5;  // four menu screens, then the way out

constexpr const char* kScreenTitles[kMenuScreens] = {"instructions.title", "info2.title", "skins.title",
                                                     "language.title"};

struct HomeButton {
  const char* name;
  layout::Spot spot;
};
constexpr HomeButton kHomeButtons[2] = {{"gobackhome1", layout::kHomeButton1}, {"gobackhome2", layout::kHomeButton2}};

Language currentLanguage(const AppState& s) { return s.settings.language; }

const char* mainMenuLook(const AppState& s) { return rowFor(kMenuCopies, s.settings.language).mainMenuLook; }

}  // namespace

// The four menu screens of one language, built for one copy at a time.
struct MenuScreen::CopyParts {
  const MenuCopy* copy = nullptr;
  ElementRef screens[kMenuScreens];
  std::unique_ptr<SkinScreen> skins;
  std::unique_ptr<LanguageScreen> language;
};

struct MenuScreen::Parts {
  ElementRef background;  // the first built: the menu layer stands while it does
  ElementRef mainMenu;
  ElementRef title;
  ElementRef entries[kMainEntries];
  ElementRef homes[2];
  ElementRef backButtons[2];  // by copy
  CopyParts screens;
  std::unique_ptr<InstructionsPager> pager;

  // Detaches the pager's element from its parent before freeing the pager, since the element is
  // reached through it. With no pager open it does nothing, so both setups can call it on every
  // entry.
  void dropPager() {
    if (!pager) return;
    if (Element* e = pager->element(); e && e->parent()) e->parent()->detach(*e);
    pager.reset();
  }
};

MenuScreen::MenuScreen(App& app, Backdrop& backdrop) : app_(app), backdrop_(backdrop) {
  AppFlow& f = app.flow;
  f.on(Step::MainMenu, [this](int) { mainMenuSetup(); });
  // The handlers keep n by value, as it changes each turn, and copy by reference: menuScreenSetup
  // compares addresses, so it must be the row of kMenuCopies itself.
  for (const MenuCopy& copy : kMenuCopies)
    for (int n = 1; n <= kMenuScreens; ++n)
      f.on(menuScreenStep(n, copy.language), [this, n, &copy](int) { menuScreenSetup(n, copy); });
}

namespace {

// Controls drawn without words, and what a screen reader calls them.
constexpr std::pair<std::string_view, std::string_view> kWordless[] = {{"leftstep", "a11y.previous"},
                                                                       {"rightstep", "a11y.next"}};

// A box that only touches an edge is off stage: right = 0 fails, right = 1 passes if the other
// sides do.
bool onStage(const Element::Box& b) { return b.right > 0 && b.left < kStageWidth && b.bottom > 0 && b.top < kStageHeight; }

}  // namespace

// Walks the layer from parent to child and lists what can be read or tapped. It lists nothing
// before the first build, or while the menu is hidden, opening or closing.
void MenuScreen::describe(std::vector<SemanticNode>& nodes) const {
  const Step step = app_.flow.step();
  if (!built_ || !app_.layer(Layer::Menu).shown() || step == Step::MenuOpening || step == Step::MenuClosing) return;
  std::set<std::string> ids;
  // Names repeat across the menu's screens: a second one takes its serial too.
  const auto keepApart = [&ids](SemanticNode& n, const Element& e) {
    if (ids.insert(n.id).second) return;
    // The first holder keeps the plain id; a later "label" on an element with serial 57 becomes
    // "label#57".
    n.id += '#';
    n.id += std::to_string(e.serial());
  };
  const std::function<void(const Element&)> visit = [&](const Element& e) {
    // A hidden or fully transparent element takes its whole subtree with it, whatever the
    // children's own flags say.
    if (!e.visible || e.opacity <= 0) return;
    const Element::Box box = e.stageBounds();
    if (e.hasHandler(Event::Tap)) {
      std::string label = captionOf(e);
      for (const auto& [name, key] : kWordless)
        if (e.name == name) label = spokenText(app_, key);
      // An area that only widens another control's reach has nothing of its own to say.
      if (!label.empty() && onStage(box)) {
        SemanticNode& n = addNode(nodes, Role::Button, e, std::move(label));
        keepApart(n, e);
      }
      // The children of a tappable element are skipped, even when it got no node, so a button's
      // words are not listed again as separate text.
      return;
    }
    if (e.hasText && !e.text.empty() && onStage(box)) {
      SemanticNode& n = addNode(nodes, Role::Text, e, e.text);
      for (char& ch : n.label)
        if (ch == '\n') ch = ' ';
      keepApart(n, e);
    }
    for (const auto& c : e.children()) visit(*c);
  };
  visit(app_.layer(Layer::Menu));
}

void MenuScreen::addDumpFields(nlohmann::json& state) const {
  if (built_ && built_->pager) state["pasoinstrucciones"] = built_->pager->instructionStep();
}

MenuScreen::~MenuScreen() = default;

// The setup handlers come through here. buildScreens, labelMainMenu and showOnly read built_
// directly, so they may run only once the parts exist.
MenuScreen::Parts& MenuScreen::built() {
  if (!built_) build();
  return *built_.get();
}

void MenuScreen::build() {
  Element& layer = app_.layer(Layer::Menu);
  layer.clearChildren();
  Element& background = addArtwork(layer, "blackbackgroundmenu", "menu_bg", mainMenuLook(app_.state), layout::kCover);
  Parts& b = built_.rebuild(background);
  b.background = &background;
  // One palette whatever the skin, so that the light text reads on it.
  b.background->palette = "red";

  Element& main = layer.add("mainmenupanel");
  b.mainMenu = &main;
  // The texts start empty: labelMainMenu fills them at the end of the build and again on each main
  // menu setup, which picks up a changed language.
  b.title = &addText(main, "menutitle", layout::kMenuTitle, titleStyle(), "");
  for (int i = 0; i < kMainEntries; ++i) {
    Element& entry = addArtwork(main, "botonmenu" + std::to_string(i + 1), "menu_button", "off",
                                shifted(layout::kMenuEntry, 0, layout::kMenuEntryStep * i));
    addText(entry, "label", layout::kMenuEntryLabel, plaqueStyle(50), "");
    b.entries[i] = &entry;
  }
  for (int i = 0; i < 2; ++i) {
    b.homes[i] = &addArtwork(main, kHomeButtons[i].name, "round_button", "", kHomeButtons[i].spot);
    addText(*b.homes[i], "label", layout::kRoundButtonCaption, captionStyle(), "");
  }

  buildScreens(rowFor(kMenuCopies, currentLanguage(app_.state)));
  labelMainMenu();
}

void MenuScreen::buildScreens(const MenuCopy& copy) {
  Parts& b = *built_.get();
  CopyParts& made = b.screens;
  // Another copy's screens go first; the pager is never open on them when this runs.
  made.skins.reset();
  made.language.reset();
  Element& layer = app_.layer(Layer::Menu);
  // The skin screen holds references to elements inside its screen, so it is freed before that
  // screen is detached. On a first build these references are null and nothing is detached.
  for (Element* old : made.screens)
    if (old) layer.detach(*old);
  for (Element* old : b.backButtons)
    if (old) layer.detach(*old);
  made.copy = &copy;

  const Texts& texts = app_.content().texts(copy.language);
  for (int n = 1; n <= kMenuScreens; ++n) {
    Element& screen = layer.add(stepName(menuScreenStep(n, copy.language)));
    screen.visible = false;
    addText(screen, "title", layout::kScreenTitle, titleStyle(), texts.ui(kScreenTitles[n - 1]));
    made.screens[n - 1] = &screen;
  }
  // Screen 1 gets only its title here; its pager is made on each visit by menuScreenSetup.
  buildScoreInfo(*made.screens[1], texts);
  made.skins = std::make_unique<SkinScreen>(app_, backdrop_, *made.screens[2], copy);
  made.language = std::make_unique<LanguageScreen>(app_, *made.screens[3], copy);
  // The back buttons stand on top of every screen (made after them), one place for both copies.
  for (int c = 0; c < 2; ++c) {
    // Both buttons are made whichever copy is built, each captioned in its owner's language;
    // menuScreenSetup shows the one that belongs to the copy.
    const MenuCopy& owner = kMenuCopies[c];
    Element& back = addArtwork(layer, owner.backButton, "back_button", "", layout::kBackButton);
    back.visible = false;
    addText(back, "label", layout::kRoundButtonCaption, captionStyle(),
            app_.content().texts(owner.language).ui("menu.back"));
    app_.stage.bind("regresaralmenu", &back, Event::Tap, [this](const EventInfo& e) { backToMainMenu(e); });
    b.backButtons[c] = &back;
  }
}

void MenuScreen::labelMainMenu() {
  Parts& b = *built_.get();
  const Texts& texts = app_.content().texts(currentLanguage(app_.state));
  b.title->text = texts.ui("menu.title");
  for (int i = 0; i < kMainEntries; ++i)
    b.entries[i]->child("label")->text = texts.ui("menu.entry" + std::to_string(i + 1));
  for (Element* home : b.homes) home->child("label")->text = texts.ui("menu.home");
}

void MenuScreen::mainMenuSetup() {
  Parts& b = built();
  Stage& st = app_.stage;
  app_.state.area = Area::MainMenu;
  for (Element* back : b.backButtons) back->visible = false;
  // The look depends on the language, which may have changed since the build, and a visit to a
  // menu screen leaves it at "blank".
  b.background->look = mainMenuLook(app_.state);
  for (int i = 0; i < kMenuScreens; ++i)
    st.bind("screenmenu" + std::to_string(i + 1), b.entries[i], Event::Tap,
            [this, i](const EventInfo&) { openMenuScreen(i + 1); });
  for (Element* out : {b.homes[0], b.homes[1], b.entries[kMainEntries - 1]})
    st.bind("salirmenu", out, Event::Tap, [this](const EventInfo& e) { leaveMenu(e); });

  // The pager lives only while its screen shows.
  b.dropPager();
  showOnly(b.mainMenu);
  labelMainMenu();
}

void MenuScreen::menuScreenSetup(int entry, const MenuCopy& copy) {
  Parts& b = built();
  b.dropPager();
  // A language chosen since the menu was built: its copy's screens replace the others.
  if (b.screens.copy != &copy) buildScreens(copy);
  for (int i = 0; i < 2; ++i) b.backButtons[i]->visible = &kMenuCopies[i] == &copy;
  app_.state.area = Area::MenuScreen;
  b.background->look = "blank";

  Element& screen = *b.screens.screens[entry - 1];
  showOnly(&screen);
  // Entry 2 falls to the default: buildScoreInfo filled its page when the screens were built.
  switch (entry) {
    case 1: b.pager = std::make_unique<InstructionsPager>(app_, screen, app_.content().texts(copy.language)); break;
    case 3: b.screens.skins->setUp(); break;
    case 4: b.screens.language->setUp(); break;
    default: break;
  }
}

// Compares pointers rather than keeping a current screen: of the main menu and the four screens,
// only the one passed in stays visible.
void MenuScreen::showOnly(Element* shown) {
  Parts& b = *built_.get();
  b.mainMenu->visible = b.mainMenu == shown;
  for (Element* screen : b.screens.screens) screen->visible = screen == shown;
}

void MenuScreen::openMenuScreen(int entry) {
  app_.playButton();
  // The language is read at the tap and picks the step, so entry 3 leads to menuScreenSetup(3,
  // copy) with the copy of the language now in force.
  app_.flow.goAndHold(menuScreenStep(entry, currentLanguage(app_.state)));
}

void MenuScreen::leaveMenu(const EventInfo&) { app_.flow.goAndPlay(Step::MenuClosing); }

void MenuScreen::backToMainMenu(const EventInfo&) {
  app_.flow.goAndHold(Step::MainMenu);
  app_.playButton();
}

}  // namespace md
