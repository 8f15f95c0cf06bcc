/*
 * Plays the app tick by tick and checks where its flow stands: from launch to the main screen,
 * while the doors open and close, and after the Back key. A position is a label with an offset in
 * steps from where that label begins. Each driver reports to a Recorder, which the tests ask how
 * often ads were loaded or the app quit. Tests that need the main screen first tick to the holding
 * first step, because the menu button and the handling of Back are not there before it.
 */
#include <gtest/gtest.h>

#include "app/shell.h"
#include "tests/app/test_driver.h"

namespace md {
namespace {

using testing::Recorder;

struct At {
  int tick;
  const char* label;
  int offset;
  bool holding;
};

TEST(FlowTiming, LaunchRunsStartUpIntroStartThenHoldsInFirst) {
  Recorder rec;
  Driver d(DriverOptions{}, rec.sink());
  // The intro begins at tick 1 and lasts 75 ticks, so tick 75 is its offset 74 and tick 76 already
  // belongs to start. The last row shows that first holds however long the app is left alone.
  const At expected[] = {{0, "startup", 0, false}, {1, "intro", 0, false}, {75, "intro", 74, false},
                         {76, "start", 0, false},  {77, "first", 0, true}, {500, "first", 0, true}};
  int now = 0;
  for (const At& at : expected) {
    // The table's ticks count from launch, so only the difference is played: 0, 1, 74, 1, 1 and
    // 423.
    d.tick(at.tick - now);
    now = at.tick;
    EXPECT_EQ(d.app().flow.label(), at.label) << "tick " << at.tick;
    EXPECT_EQ(d.app().flow.offset(), at.offset) << "tick " << at.tick;
    EXPECT_EQ(d.app().flow.holding(), at.holding) << "tick " << at.tick;
  }
}

TEST(FlowTiming, TouchesAndTapsDuringTheIntroChangeNothing) {
  Recorder rec;
  Driver d(DriverOptions{}, rec.sink());
  d.tick(10);
  for (double y = 100; y < 1704; y += 150) d.tap(480, y);
  d.tap(880, 190);  // where the menu button will be
  // 10 and 66 make tick 76, where a launch without touches reaches start as well. A tap that
  // skipped or cost a step would shift this.
  d.tick(66);
  EXPECT_EQ(d.app().flow.label(), "start");
  d.tick(1);
  EXPECT_EQ(d.app().flow.label(), "first");
}

struct DoorFrame {
  double overlay;
  double gate1;
};

// The doors and overlay k steps into a transition.
void expectDoors(Driver& d, double overlay, double openness, const std::string& where) {
  Element* g1 = d.app().stage.find("gate1");
  Element* g2 = d.app().stage.find("gate2");
  Element* o = d.app().stage.find("dummyomni");
  ASSERT_TRUE(g1 && g2 && o);
  EXPECT_NEAR(o->opacity, overlay, 1e-12) << where;
  // Openness 0 is shut, with the gates at x 240 and 720; openness 1 is fully open, with them at
  // -240 and 1200.
  EXPECT_NEAR(g1->x, 240 - 480 * openness, 1e-9) << where;
  EXPECT_NEAR(g2->x, 720 + 480 * openness, 1e-9) << where;
  // Mirror images about the centre line.
  EXPECT_NEAR(g1->x + g2->x, 960, 1e-9) << where;
}

TEST(FlowTiming, MenuOpeningTakesEighteenTicksWithTheOverlayFading) {
  Recorder rec;
  Driver d(DriverOptions{}, rec.sink());
  d.tick(testing::kTicksToFirst);
  testing::run(d, "tap @menubut");
  EXPECT_EQ(d.app().flow.label(), "menu");
  for (int k = 0; k <= 12; ++k) {
    // Checked before the tick, so k = 0 is the state right after the tap: overlay 0.96 and doors
    // shut. At k = 12 the overlay has reached 0 and the doors are open.
    expectDoors(d, (96 - 8 * k) / 100.0, k / 12.0, "opening step " + std::to_string(k));
    d.tick();
  }
  // The loop played 13 ticks; these 4 make 17, which is still the opening. The next one is the
  // 18th and enters the main menu.
  d.tick(4);
  EXPECT_EQ(d.app().flow.label(), "menu");
  EXPECT_FALSE(d.app().flow.holding());
  d.tick();
  EXPECT_EQ(d.app().flow.label(), "mainmenu");
  EXPECT_TRUE(d.app().flow.holding());
  // Startup, 75 steps of intro, start, first, 18 steps of opening and the main menu come to 97.
  EXPECT_EQ(d.app().flow.stepsEntered(), 1 + 75 + 1 + 1 + 18 + 1);
}

TEST(FlowTiming, ClosingShutsTheDoorsInTwelveTicksThenStartsAfresh) {
  for (Step closing : {Step::ResultsClosing, Step::MenuClosing}) {
    Recorder rec;
    Driver d(DriverOptions{}, rec.sink());
    d.tick(testing::kTicksToFirst);
    // Written straight into the state so that there is an entry for the set-up after the closing
    // to clear.
    d.app().state.person[0].name = "ROSA VEGA";
    d.app().flow.goAndPlay(closing);
    for (int k = 0; k <= 12; ++k) {
      // The opening in reverse: step 0, entered at once by goAndPlay, has the doors open and no
      // overlay, and step 12 has them shut under an overlay of 0.96.
      expectDoors(d, (8 * k) / 100.0, 1 - k / 12.0, stepName(closing) + " step " + std::to_string(k));
      d.tick();
    }
    EXPECT_EQ(d.app().flow.label(), "start") << closing;
    EXPECT_EQ(d.app().state.person[0].name, "") << "the set-up clears the entries";
    EXPECT_EQ(d.app().stage.find("gate1")->x, -1200) << "put away";
    EXPECT_EQ(d.app().stage.find("dummyomni")->opacity, 0.96) << "stays where the closing left it";
    EXPECT_FALSE(d.app().stage.find("dummyomni")->shown()) << "but no longer darkens the screen";
    d.tick();
    EXPECT_EQ(d.app().flow.label(), "first");
    EXPECT_TRUE(d.app().flow.holding());
  }
}

struct BackCase {
  const char* name;
  Area where;            // at the key press
  Maybe<Step> flowTo;    // state to put the flow in first (none = stay in "first")
  int ticksInto;          // ticks after that move
  bool quits;
  const char* thenLabel;  // label right after the key
  int thenOffset;
};

TEST(BackKey, ActsByTheAreaTheUserIsIn) {
  const BackCase cases[] = {
      {"main screen", Area::Main, std::nullopt, 0, true, "first", 0},
      {"calculation run", Area::Main, Step::Reveal, 50, true, "calculo", 50},
      {"menu opening", Area::Main, Step::MenuOpening, 5, true, "menu", 5},
      {"main menu", Area::MainMenu, Step::MainMenu, 0, false, "regresar2", 0},
      {"menu screen", Area::MenuScreen, Step::ScoreInfo, 0, false, "mainmenu", 0},
      {"results", Area::Results, Step::Results, 0, false, "regresar", 0},
      {"closing after results starts again", Area::Results, Step::ResultsClosing, 6, false, "regresar", 0},
      {"closing after the menu starts again", Area::MainMenu, Step::MenuClosing, 6, false, "regresar2", 0},
  };
  for (const BackCase& c : cases) {
    Recorder rec;
    Driver d(DriverOptions{}, rec.sink());
    d.tick(testing::kTicksToFirst);
    if (c.flowTo) d.app().flow.goAndPlay(*c.flowTo);
    d.tick(c.ticksInto);
    // Set after the flow has moved and ticked, so that no step played on the way can overwrite the
    // area the case asks for.
    d.app().state.area = c.where;
    bool suppressed = d.app().keyDown(Key::Back);
    EXPECT_TRUE(suppressed) << c.name << ": the default is always cancelled once attached";
    EXPECT_EQ(d.app().hasQuit(), c.quits) << c.name;
    // Where Back quits, the flow stays as it was, for example at calculo 50. A closing interrupted
    // at step 6 goes back to offset 0.
    EXPECT_EQ(d.app().flow.label(), c.thenLabel) << c.name;
    EXPECT_EQ(d.app().flow.offset(), c.thenOffset) << c.name;
    if (std::string(c.name) == "closing after results starts again") {
      EXPECT_EQ(d.app().stage.find("gate1")->x, -240) << "the doors jump open";
    }
  }
}

TEST(BackKey, KeepsThePlatformDefaultUntilTheFirstStartAndOtherKeysAlways) {
  Recorder rec;
  Driver d(DriverOptions{}, rec.sink());
  d.tick(40);
  EXPECT_FALSE(d.app().keyDown(Key::Back)) << "nothing handles it during the intro";
  EXPECT_FALSE(d.app().hasQuit());
  // 40 and 37 make tick 77, the first one in first. Back would be handled by now, so the false
  // below is due to the key and not to the time.
  d.tick(37);
  EXPECT_FALSE(d.app().keyDown(Key::Other));
  EXPECT_FALSE(d.app().hasQuit());
  // The replay driver acts out the platform default for an unhandled Back: leaving the app.
  Driver early(DriverOptions{}, rec.sink());
  early.tick(10);
  testing::run(early, "key back");
  EXPECT_TRUE(early.quit());
}

TEST(BackKey, DetachesItselfBeforeQuitting) {
  Recorder rec;
  Driver d(DriverOptions{}, rec.sink());
  d.tick(testing::kTicksToFirst);
  testing::run(d, "key back");
  EXPECT_TRUE(d.quit());
  EXPECT_EQ(rec.count("quit"), 1);
  testing::run(d, "key back\ntick 5\ntap 480 800");
  EXPECT_EQ(rec.count("quit"), 1) << "after a quit the script changes nothing";
}

TEST(MainScreenSetUp, LoadsABannerOnEveryEntryAndSetsTheArea) {
  Recorder rec;
  Driver d(DriverOptions{}, rec.sink());
  d.tick(testing::kTicksToFirst);
  EXPECT_EQ(rec.count("ad", "loadBanner"), 1);
  EXPECT_EQ(d.app().state.area, Area::Main);
  d.app().flow.goAndPlay(Step::ResultsClosing);
  // From offset 0, 13 ticks bring the closing to start and the 14th to first, so the main screen
  // has been set up a second time.
  d.tick(14);
  EXPECT_EQ(rec.count("ad", "loadBanner"), 2);
  EXPECT_EQ(rec.count("ad", "loadInterstitial"), 1) << "the one interstitial load of the run";
  EXPECT_EQ(rec.count("ad", "bannerPosition"), 2) << "each banner is centred, the interstitial is not";
  EXPECT_EQ(d.ads().bannerX, 480 - RecordingAds::kBannerWidth / 2);
}

}  // namespace
}  // namespace md
