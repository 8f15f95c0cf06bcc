// The app on a store that fails on command: it launches on what it can read, keeps a new
// choice for the run, survives a monkey run, and nothing the disk already held is lost.
#include "testkit/faulty_store.h"

#include <gtest/gtest.h>

#include <memory>

#include "testkit/driver.h"
#include "testkit/monkey.h"

namespace md {
namespace {

// One launch of the app on the store, held on the first entry screen.
std::unique_ptr<Driver> launch(FaultyStoreOpener& store) {
  DriverOptions o;
  o.store = &store;
  auto d = std::make_unique<Driver>(std::move(o), nullptr);
  d->tick(77);
  return d;
}

// A skin chosen as the skin screen chooses it: the state, then a write and a flush.
void chooseSkin(App& app, const std::string& skin) {
  app.state.settings.coverskin = skin;
  app.cookie->writeText("coverskin", skin);
  app.cookie->flush();
}

TEST(FaultyStore, EachFaultKeepsTheChoiceForTheRunAndTheDiskAsItWas) {
  struct Case {
    const char* what;
    bool open, write, flush;
    const char* skinAtLaunch;
  };
  const Case cases[] = {
      {"opening fails", true, false, false, "red"},
      {"writes fail", false, true, false, "gold"},
      {"flushes fail", false, false, true, "gold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FaultyStoreOpener store;
    chooseSkin(launch(store)->app(), "gold");
    ASSERT_EQ(store.disk().at("coverskin"), "gold");

    store.failOpen = c.open;
    store.failWrite = c.write;
    store.failFlush = c.flush;
    {
      auto d = launch(store);
      EXPECT_EQ(d->app().flow.label(), "first");
      EXPECT_EQ(d->app().state.settings.coverskin, c.skinAtLaunch);
      chooseSkin(d->app(), "purple");
      EXPECT_EQ(d->app().cookie->read("coverskin"), "purple") << "the choice lives for the run";
    }
    EXPECT_GT(store.faults(), 0);
    EXPECT_EQ(store.disk().at("coverskin"), "gold") << "the disk keeps what it held";

    MonkeyOptions o;
    o.events = 1500;
    o.seed = 8;
    o.store = &store;
    o.durableStore = false;
    const MonkeyReport r = runMonkey(o);
    EXPECT_FALSE(r.failure) << monkeyFailureText(r);

    store.failOpen = store.failWrite = store.failFlush = false;
    EXPECT_EQ(launch(store)->app().state.settings.coverskin, "gold") << "once the fault clears";
  }
}

}  // namespace
}  // namespace md
