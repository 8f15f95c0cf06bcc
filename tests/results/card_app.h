/*
 * Builds a whole app on in-memory and recording services with the given painter, and writes a pair
 * of names and a score straight into its state, with no calculation run. The services are declared
 * before the app, so they outlive it. Plays reported by the stage are appended to a list in order.
 */
#pragma once
// The app with the test kit's services and a painter of the test's choosing, for the
// share card's tests.
#include <memory>
#include <string>
#include <vector>

#include "compose/screens.h"
#include "testkit/recording.h"

namespace md::testing {

struct CardApp {
  explicit CardApp(Painter* painter, bool supported = true)
      : share(nullptr, nullptr, supported),
        services{store, ads, share, log, [] { return std::string("en"); }, [] {}, AppConfig{}, painter} {
    app = std::make_unique<App>(services, composeScreens);
    app->stage.onPlay = [this](const Element& e, const std::string& from) { plays.push_back(e.name + " from " + from); };
  }
  void setPair(const std::string& name1, const std::string& name2, int score) {
    app->state.person[0].name = name1;
    app->state.person[1].name = name2;
    // Without a blank, find gives npos and the whole name is taken: "Rosa Vega" gives "Rosa",
    // "Ana" gives "Ana".
    app->state.firstName[0] = name1.substr(0, name1.find(' '));
    app->state.firstName[1] = name2.substr(0, name2.find(' '));
    app->state.result.needlePercent = score;
  }

  MemoryStoreOpener store;
  RecordingAds ads{nullptr};
  RecordingShare share;
  RecordingLog log{nullptr};
  Services services;
  std::unique_ptr<App> app;
  std::vector<std::string> plays;
};

}  // namespace md::testing
