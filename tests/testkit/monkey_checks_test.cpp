/*
 * Breaks a healthy app in one known way at a time and expects the invariant checks to name what
 * broke. A fixture launches the app on a checked store laid over a memory store; a test then
 * alters state, elements or stored settings directly and asks for the first broken invariant as
 * text, empty when all hold. A second group drives the checked store without an app: a setting is
 * written, perhaps flushed, and the store is reopened to see whether a loss is reported. Flushing
 * is what turns a write into something the settings and the reopened store are held to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "testkit/driver.h"
#include "testkit/monkey_checks.h"
#include "testkit/monkey_store.h"

namespace md {
namespace {

// The app holding on the first entry screen, with the monkey's store account beside it.
struct Checked {
  // The checked store wraps the memory store and is told that flushed settings must survive a
  // reopen.
  Checked() : store(memory, true) {
    DriverOptions o;
    o.store = &store;
    o.language = "en";
    driver = std::make_unique<Driver>(std::move(o), nullptr);
    driver->tick(77);
  }
  // Empty when nothing is broken, otherwise the invariant's name, a colon and the details. The
  // context is built anew at each call, so a change made to the app between two calls is seen.
  std::string broken(bool touchDown = false) {
    return brokenInvariant(CheckContext{driver->app(), touchDown, "en", store}, true);
  }
  App& app() { return driver->app(); }

  // The order of these three matters: each is built on the one before it, and destruction runs
  // backwards, so the driver goes while its store still exists.
  MemoryStoreOpener memory;
  CheckedStoreOpener store;
  std::unique_ptr<Driver> driver;
};

// The name ties the strip to a page counter: these tests pair "screenguide" with page[0] and
// "screenguide2" with page[1]. Only x varies between callers.
Element& addStrip(App& app, const char* name, double x) {
  Element& strip = app.layer(Layer::Results).add(name);
  strip.x = x;
  strip.width = 3840;
  strip.height = 900;
  return strip;
}

// One row of the table: a healthy app, a single change, and the name expected before the colon.
struct Fault {
  const char* what;
  std::function<void(App&, CheckedStoreOpener&)> plant;
  const char* invariant;  // the one that must catch it
};

TEST(MonkeyChecks, EachPlantedFaultIsCaughtByItsInvariant) {
  const Fault faults[] = {
      {"the English results in Spanish",
       [](App& a, auto&) {
         // Spanish alone is reported under "settings", as a later row shows. Holding on the
         // results first makes the same change surface as "results copy", so that check has to be
         // reported ahead of the settings one.
         a.flow.goAndHold(Step::Results);
         a.state.settings.language = Language::Spanish;
       },
       "results copy"},
      {"month 13", [](App& a, auto&) { a.state.person[0].month = 13; }, "dates"},
      {"month 0 of person 2", [](App& a, auto&) { a.state.person[1].month = 0; }, "dates"},
      {"day 32", [](App& a, auto&) { a.state.person[1].day = 32; }, "dates"},
      {"no day after start", [](App& a, auto&) { a.state.person[0].day.reset(); }, "dates"},
      {"score 97", [](App& a, auto&) { a.state.result.finalScore = a.state.result.needlePercent = 97; },
       "score"},
      {"gauge apart from score",
       [](App& a, auto&) {
         // The score of 97 above keeps the two values equal and is still refused. Here 50 and 51
         // differ by one, so the row tests their agreement.
         a.state.result.finalScore = 50;
         a.state.result.needlePercent = 51;
       },
       "score"},
      {"unknown area", [](App& a, auto&) { a.state.area = static_cast<Area>(99); }, "area"},
      {"the menu's area on the main screen", [](App& a, auto&) { a.state.area = Area::MainMenu; }, "area"},
      {"ready without touches", [](App& a, auto&) { a.state.readyToCalculate = true; }, "readiness"},
      {"gate between placings", [](App& a, auto&) { a.layer(Layer::Doors).child("gate1")->x = -1000; }, "doors"},
      {"halves not mirrored",
       [](App& a, auto&) {
         a.layer(Layer::Doors).child("gate1")->x = 240;
         a.layer(Layer::Doors).child("gate2")->x = 1200;
       },
       "doors"},
      {"overlay too dark", [](App& a, auto&) { a.layer(Layer::Doors).child("dummyomni")->opacity = 1; }, "doors"},
      {"strip between pages",
       [](App& a, auto&) {
         // The counter is moved along with the strip because an x of 300 has to be wrong for a
         // strip at rest on page 2.
         a.state.page[0] = 2;
         addStrip(a, "screenguide", 300);
       },
       "strip"},
      {"strip on another page than its counter",
       [](App& a, auto&) {
         a.state.page[1] = 3;
         addStrip(a, "screenguide2", 480);
       },
       "strip"},
      {"doors in another skin", [](App& a, auto&) { a.layer(Layer::Doors).child("gate2")->look = "gold"; }, "skin"},
      {"backdrop in another skin",
       [](App& a, auto&) { a.layer(Layer::Cover).child("backgroundcover")->look = "blue"; }, "skin"},
      {"skin not what was stored", [](App& a, auto&) { a.state.settings.coverskin = "blue"; }, "settings"},
      {"language not what the device says", [](App& a, auto&) { a.state.settings.language = Language::Spanish; }, "settings"},
      {"a write left unflushed", [](App& a, auto&) { a.cookie->writeText("coverskin", "gold"); }, "store"},
      {"opacity not a number",
       [](App& a, auto&) { a.layer(Layer::Main).child("menubut")->opacity = std::nan(""); }, "elements"},
      {"text not UTF-8",
       [](App& a, auto&) {
         // 0xC3 opens a two-byte sequence and the text ends there, so the last character is cut
         // short.
         Element& e = a.layer(Layer::Main).add("broken");
         e.hasText = true;
         e.text = "A\xC3";
       },
       "elements"},
      {"an input on two lines",
       [](App& a, auto&) {
         Element& e = a.layer(Layer::Main).add("field");
         e.isInput = true;
         e.text = "ANA\nLUZ";
       },
       "elements"},
      {"focus on an input off the stage",
       [](App& a, auto&) {
         // The stage forgets an input that leaves its tree, so only one never in it is left.
         static Element loose("field");
         // Static because the stage keeps the pointer after this function returns, and the checks
         // look at the focused element later. A local would be gone by then.
         loose.isInput = true;
         a.stage.focus(&loose);
       },
       "elements"},
  };
  // A fresh app for each row keeps one planted fault from hiding or causing the next.
  for (const Fault& f : faults) {
    Checked c;
    // Without a clean start, a fault that was there already could pass for the planted one. A
    // failure here ends the whole test.
    ASSERT_EQ(c.broken(), "") << "before " << f.what;
    f.plant(c.app(), c.store);
    std::string broken = c.broken();
    // With no colon, find gives npos and substr keeps the whole text. A fault that goes unnoticed
    // therefore compares "" with the name and fails.
    EXPECT_EQ(broken.substr(0, broken.find(':')), f.invariant) << f.what << ": " << broken;
  }
}

// One strip at 311 is judged twice with nothing changed but the finger: accepted while dragged,
// refused once released.
TEST(MonkeyChecks, AStripMayStandAnywhereWhileAFingerIsDown) {
  Checked c;
  c.app().state.page[0] = 2;
  addStrip(c.app(), "screenguide", 311);
  EXPECT_EQ(c.broken(/*touchDown=*/true), "");
  EXPECT_NE(c.broken(false), "");
  // A strip of a copy that is not shown is not checked.
  c.app().layer(Layer::Results).visible = false;
  EXPECT_EQ(c.broken(false), "");
}

TEST(MonkeyChecks, SettingsMustMatchWhatWasFlushed) {
  Checked c;
  // Both values reach the store but the app's state is left alone, so after the flush the two
  // disagree.
  c.app().cookie->writeText("coverskin", "gold");
  c.app().cookie->writeBool("spanish", true);
  c.app().cookie->flush();
  EXPECT_NE(c.broken(), "") << "the app did not take the settings it wrote";
  c.app().state.settings.coverskin = "gold";
  c.app().state.settings.language = Language::Spanish;
  // Finding the prefix at position 0 is a starts-with test. The settings now match the store, so
  // the skin check gets its turn; the table's "blue" row shows that a settings mismatch is
  // reported before it.
  EXPECT_EQ(c.broken().rfind("skin: ", 0), 0u) << "the doors and the backdrop still wear red";
  // Both door halves and the backdrop must change together, since one of them left in the old skin
  // is enough to break the check.
  for (Element* e : {c.app().layer(Layer::Doors).child("gate1"), c.app().layer(Layer::Doors).child("gate2"),
                     c.app().layer(Layer::Cover).child("backgroundcover")})
    e->look = "gold";
  EXPECT_EQ(c.broken(), "");
}

// An inner store that forgets everything at each open, like a disk that lost the file.
struct ForgetfulOpener : SettingsStoreOpener {
  // Each open goes to a new, empty memory store, so nothing written through an earlier one can be
  // found again.
  std::unique_ptr<SettingsStore> open(const std::string& n, const std::string& p) override {
    disks.push_back(std::make_unique<MemoryStoreOpener>());
    return disks.back()->open(n, p);
  }
  // Holding the openers by pointer keeps them at fixed addresses while the vector grows.
  std::vector<std::unique_ptr<MemoryStoreOpener>> disks;
};

TEST(MonkeyChecks, AReopenThatLosesAFlushedSettingIsReported) {
  struct Case {
    // The inputs: whether the inner store forgets, whether flushed settings are expected to last,
    // and whether the write is flushed before closing.
    bool forgetful, durable, flushed;
    bool reported;
  };
  const Case cases[] = {
      {false, true, true, false},   // kept: fine
      {true, true, true, true},     // flushed then lost: reported
      {true, true, false, false},   // never flushed: nothing was promised
      {true, false, true, false},   // a store meant to fail keeps settings for one run only
  };
  for (const Case& k : cases) {
    MemoryStoreOpener memory;
    ForgetfulOpener forgetful;
    // The cast gives both arms of the conditional the base type; the two openers are otherwise
    // unrelated types and the expression would not compile.
    CheckedStoreOpener store(k.forgetful ? static_cast<SettingsStoreOpener&>(forgetful) : memory, k.durable);
    auto first = store.open("matchdial", "/");
    first->writeText("coverskin", "purple");
    if (k.flushed) first->flush();
    // A write stays pending until it is flushed, then leaves the list.
    EXPECT_EQ(store.pending().empty(), k.flushed);
    // The first store is closed before the second is opened, as when the app quits and comes back.
    first.reset();
    auto second = store.open("matchdial", "/");
    // The three flags print as digits, so 111 is the one row that must report: purple was flushed,
    // durability was expected, and the reopened store is empty.
    EXPECT_EQ(!store.lost().empty(), k.reported) << k.forgetful << k.durable << k.flushed << ": " << store.lost();
    if (k.reported) {
      EXPECT_NE(store.lost().find("coverskin"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace md
