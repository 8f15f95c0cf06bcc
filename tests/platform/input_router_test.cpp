#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/app.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/share_sheet_overlay.h"
#include "platform/sdl/window/input_router.h"
#include "testkit/driver.h"
#include "tests/platform/sdl_test_session.h"

namespace md::sdl {
namespace {

struct NoFolders : FolderOpener {
  bool open(const std::filesystem::path&, std::string&) override { return false; }
};

// A real app with a one-line input and a button of our own on top of everything, and the
// router in a 540 x 959 window (the default), fed real SDL events.
class Input : public testkit::SdlTest {
 protected:
  Input() {
    Element& top = app.layer(Layer::Effects);
    field = &top.add("testfield");
    field->isInput = true;
    field->x = 480;
    field->y = 870;
    field->width = 800;
    field->height = 96;
    button = &top.add("testbutton");
    button->x = 480;
    button->y = 1500;
    button->width = button->height = 120;
    app.stage.bind("testtap", button, Event::Tap, [this](const EventInfo&) { ++taps; });
    router.setWindowSize(540, 959, 540, 959);
  }
  ~Input() override { SDL_StopTextInput(); }

  // Window points of a stage point.
  void toWindow(double sx, double sy, int& x, int& y) {
    double wx, wy;
    router.letterbox().toWindow(sx, sy, wx, wy);
    x = static_cast<int>(std::lround(wx / perPoint));
    y = static_cast<int>(std::lround(wy / perPoint));
  }
  void mouse(Uint32 type, double sx, double sy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    int x, y;
    toWindow(sx, sy, x, y);
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    router.handle(e);
  }
  void click(double sx, double sy) {
    mouse(SDL_MOUSEBUTTONDOWN, sx, sy);
    mouse(SDL_MOUSEBUTTONUP, sx, sy);
  }
  void finger(Uint32 type, SDL_FingerID id, double sx, double sy) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    double wx, wy;
    router.letterbox().toWindow(sx, sy, wx, wy);
    e.tfinger.x = static_cast<float>(wx / pixelsW);
    e.tfinger.y = static_cast<float>(wy / pixelsH);
    router.handle(e);
  }
  void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    router.handle(e);
  }
  void text(Uint32 type, const std::string& bytes) {
    SDL_Event e{};
    e.type = type;
    char* into = type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
    std::strncpy(into, bytes.c_str(), SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    router.handle(e);
  }
  void focusField() {
    click(480, 870);
    ASSERT_TRUE(field->focused);
  }

  Driver driver{DriverOptions{}, nullptr};
  App& app = driver.app();
  DesktopAds ads{DesktopAds::Show::TestPlaceholders, nullptr};
  SharePanel panel{"en", std::make_unique<NoFolders>()};
  ShareSheetOverlay sheet{panel};
  Overlay* overlays[2] = {&sheet, &ads};
  InputRouter router{app, overlays};
  Element* field;
  Element* button;
  int taps = 0;
  double perPoint = 1, pixelsW = 540, pixelsH = 959;
};

TEST_F(Input, ATapFocusesTheInputAndATouchOutsideLetsItGo) {
  SDL_StopTextInput();
  click(480, 870);
  EXPECT_TRUE(field->focused);
  EXPECT_EQ(app.stage.focusedInput(), field);
  EXPECT_TRUE(SDL_IsTextInputActive());
  // The platform is told where the field is, in window points.
  const SDL_Rect& r = router.textInputRect();
  EXPECT_NEAR(r.x, 80 * 0.5625, 1);
  EXPECT_NEAR(r.w, 800 * 0.5625, 1);
  EXPECT_NEAR(r.h, 96 * 0.5625, 1);
  click(480, 300);
  EXPECT_FALSE(field->focused);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(Input, TypedTextIsMadeValidComposedAndOneLine) {
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"Ana", "Ana"},
      {"ab\xFF" "c", "ab\xEF\xBF\xBD" "c"},     // a stray byte becomes U+FFFD
      {"Jose\xCC\x81", "Jos\xC3\xA9"},          // e + combining acute composes to é
      {"two\nlines\tand tab", "two lines and tab"},
  };
  focusField();
  for (const Case& c : cases) {
    field->text.clear();
    text(SDL_TEXTINPUT, c.typed);
    EXPECT_EQ(field->text, c.shown) << c.typed;
  }
}

TEST_F(Input, BackspaceTakesAWholeCharacterAtATime) {
  focusField();
  text(SDL_TEXTINPUT, "a\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8" "e\xCC\x81");  // a, flag of Spain, é
  key(SDLK_BACKSPACE);
  EXPECT_EQ(field->text, "a\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8");
  key(SDLK_BACKSPACE, KMOD_NONE, true);  // held down, it repeats
  EXPECT_EQ(field->text, "a");
  key(SDLK_BACKSPACE);
  key(SDLK_BACKSPACE);
  EXPECT_EQ(field->text, "");
}

TEST_F(Input, CompositionShowsUntilTheTextIsCommitted) {
  focusField();
  text(SDL_TEXTINPUT, "Yu");
  text(SDL_TEXTEDITING, "ki");
  EXPECT_EQ(field->composition, "ki");
  EXPECT_EQ(field->text, "Yu");
  text(SDL_TEXTINPUT, "\xE3\x81\x8D");  // き
  EXPECT_EQ(field->composition, "");
  EXPECT_EQ(field->text, "Yu\xE3\x81\x8D");
}

TEST_F(Input, PastingGoesThroughTheSameChecks) {
  focusField();
  ASSERT_EQ(SDL_SetClipboardText("Mar\xC3\xAD" "a\nLuisa"), 0) << SDL_GetError();
  key(SDLK_v, KMOD_LCTRL);
  EXPECT_EQ(field->text, "Mar\xC3\xAD" "a Luisa");
  // With no field in focus a paste goes nowhere.
  click(480, 300);
  key(SDLK_v, KMOD_LCTRL);
  EXPECT_EQ(field->text, "Mar\xC3\xAD" "a Luisa");
}

TEST_F(Input, ATouchScreenGivesOneTouchPointNotTwo) {
  // SDL sends a finger and an imitation mouse press for one touch: only one tap may count.
  finger(SDL_FINGERDOWN, 7, 480, 1500);
  mouse(SDL_MOUSEBUTTONDOWN, 480, 1500, SDL_TOUCH_MOUSEID);
  mouse(SDL_MOUSEBUTTONUP, 480, 1500, SDL_TOUCH_MOUSEID);
  finger(SDL_FINGERUP, 7, 480, 1500);
  EXPECT_EQ(taps, 1);
  // A second finger while the first is down is not a touch point of its own.
  finger(SDL_FINGERDOWN, 1, 480, 300);
  finger(SDL_FINGERDOWN, 2, 480, 1500);
  finger(SDL_FINGERUP, 2, 480, 1500);
  finger(SDL_FINGERUP, 1, 480, 300);
  EXPECT_EQ(taps, 1);
  click(480, 1500);
  EXPECT_EQ(taps, 2);
}

TEST_F(Input, TouchesMapThroughTheLetterboxOfAnyWindow) {
  struct WindowCase {
    int pointsW, pointsH, pixelsW, pixelsH;
  } windows[] = {{540, 959, 540, 959}, {1200, 900, 1200, 900}, {400, 1400, 400, 1400}, {540, 959, 1080, 1918}};
  int expected = 0;
  for (const WindowCase& w : windows) {
    router.setWindowSize(w.pointsW, w.pointsH, w.pixelsW, w.pixelsH);
    perPoint = static_cast<double>(w.pixelsW) / w.pointsW;
    pixelsW = w.pixelsW;
    pixelsH = w.pixelsH;
    click(480, 1500);
    finger(SDL_FINGERDOWN, 3, 480, 1500);
    finger(SDL_FINGERUP, 3, 480, 1500);
    expected += 2;
    EXPECT_EQ(taps, expected) << w.pointsW << " x " << w.pointsH << " points, " << w.pixelsW << " pixels wide";
    // Just within a finger's reach of the button's edge is a hit; just beyond it, a miss.
    click(480, 1500 + 60 + kTouchReach - 2);
    EXPECT_EQ(taps, ++expected) << w.pointsW << " x " << w.pointsH;
    click(480, 1500 + 60 + kTouchReach + 2);
    EXPECT_EQ(taps, expected) << w.pointsW << " x " << w.pointsH;
  }
}

// A phone's notch and rounded corners: the stage fits within what they leave, centred there,
// and touches still land on what the stage has under them.
TEST_F(Input, TheStageKeepsOutOfTheSafeAreasAndTouchesFollowIt) {
  const struct {
    int pointsW, pointsH, pixelsW, pixelsH;
    InputRouter::SafeInsets insets;
  } phones[] = {{390, 844, 1170, 2532, {47, 0, 34, 0}},   // a notch above, a home bar below
                {844, 390, 2532, 1170, {0, 47, 21, 47}},  // the same phone on its side
                {390, 844, 1170, 2532, {300, 0, 0, 0}}};  // an inset deep enough to shrink the stage
  int expected = 0;
  for (const auto& p : phones) {
    SCOPED_TRACE(std::to_string(p.pointsW) + " x " + std::to_string(p.pointsH) + ", top " + std::to_string(p.insets.top));
    router.setWindowSize(p.pointsW, p.pointsH, p.pixelsW, p.pixelsH);
    router.setSafeInsets(p.insets);
    perPoint = static_cast<double>(p.pixelsW) / p.pointsW;
    pixelsW = p.pixelsW;
    pixelsH = p.pixelsH;
    const Letterbox& box = router.letterbox();
    EXPECT_GE(box.top, p.insets.top * perPoint - 1e-9);
    EXPECT_GE(box.left, p.insets.left * perPoint - 1e-9);
    EXPECT_LE(box.top + box.height, p.pixelsH - p.insets.bottom * perPoint + 1e-9);
    EXPECT_LE(box.left + box.width, p.pixelsW - p.insets.right * perPoint + 1e-9);
    // Fitted to the room left: one side of it is filled.
    const double roomW = p.pixelsW - (p.insets.left + p.insets.right) * perPoint;
    const double roomH = p.pixelsH - (p.insets.top + p.insets.bottom) * perPoint;
    EXPECT_NEAR(std::min(roomW / box.width, roomH / box.height), 1.0, 1e-9);
    click(480, 1500);
    EXPECT_EQ(taps, ++expected);
    router.setSafeInsets({});
  }
}

TEST_F(Input, BackLeavesTheAppUnlessSomethingTakesIt) {
  // An input in focus takes Back first: it only closes the keyboard.
  focusField();
  key(SDLK_ESCAPE);
  EXPECT_FALSE(field->focused);
  EXPECT_FALSE(router.quitRequested());
  // Nothing on the intro takes it: the platform default quits.
  key(SDLK_AC_BACK, KMOD_NONE, true);  // a held key repeats nothing
  EXPECT_FALSE(router.quitRequested());
  key(SDLK_AC_BACK);
  EXPECT_TRUE(router.quitRequested());
  EXPECT_TRUE(app.hasQuit());
}

TEST_F(Input, EnterLeavesTheInputAndOtherKeysChangeNothing) {
  focusField();
  text(SDL_TEXTINPUT, "Ana");
  key(SDLK_a);
  EXPECT_EQ(field->text, "Ana");
  EXPECT_TRUE(field->focused);
  key(SDLK_RETURN);
  EXPECT_FALSE(field->focused);
  EXPECT_FALSE(router.quitRequested());
}

TEST_F(Input, AnInterstitialTakesTouchesUntilItsCloseButtonIsTapped) {
  ads.loadInterstitial();
  ads.deliverPending();
  ads.showInterstitial();
  click(480, 1500);
  EXPECT_EQ(taps, 0);
  const StageRect& close = DesktopAds::kCloseButton;
  click(close.left + close.width / 2, close.top + close.height / 2);
  EXPECT_FALSE(ads.view().interstitial);
  click(480, 1500);
  EXPECT_EQ(taps, 1);
}

TEST_F(Input, BackClosesAnInterstitialBeforeAnythingElse) {
  ads.loadInterstitial();
  ads.deliverPending();
  ads.showInterstitial();
  key(SDLK_ESCAPE);
  EXPECT_FALSE(ads.view().interstitial);
  EXPECT_FALSE(router.quitRequested());
}

TEST_F(Input, AShareSheetTakesEveryTouchKeyAndTextWhileItShows) {
  focusField();
  panel.show(ShareReport{}, Picture{});
  text(SDL_TEXTINPUT, "Ana");
  key(SDLK_RETURN);
  EXPECT_EQ(field->text, "");
  EXPECT_TRUE(field->focused);
  key(SDLK_ESCAPE);
  EXPECT_FALSE(panel.visible());
  EXPECT_FALSE(router.quitRequested());
  // A tap beside the sheet closes it and reaches nothing beneath.
  panel.show(ShareReport{}, Picture{});
  click(480, 1500);
  EXPECT_FALSE(panel.visible());
  EXPECT_EQ(taps, 0);
  click(480, 1500);
  EXPECT_EQ(taps, 1);
}

TEST_F(Input, BackClosesTheTopOverlayFirst) {
  ads.loadInterstitial();
  ads.deliverPending();
  ads.showInterstitial();
  panel.show(ShareReport{}, Picture{});
  key(SDLK_ESCAPE);
  EXPECT_FALSE(panel.visible());
  EXPECT_TRUE(ads.view().interstitial);
  key(SDLK_ESCAPE);
  EXPECT_FALSE(ads.view().interstitial);
  EXPECT_FALSE(router.quitRequested());
}

TEST_F(Input, ClosingTheWindowQuits) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  router.handle(e);
  EXPECT_TRUE(router.quitRequested());
}

}  // namespace
}  // namespace md::sdl
