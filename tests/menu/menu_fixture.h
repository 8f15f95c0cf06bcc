#pragma once
// A launched app on its main screen with the menu a tap away, over a store that the test
// owns, so that a second run over the same store is a relaunch.
#include <memory>
#include <string>

#include "tests/app/test_driver.h"

namespace md::testing {

class MenuRun {
 public:
  explicit MenuRun(SettingsStoreOpener& store, const std::string& device = "en") {
    DriverOptions o;
    o.store = &store;
    o.language = device;
    driver_ = std::make_unique<Driver>(std::move(o), rec.sink());
    driver_->tick(kTicksToFirst);
  }

  Driver& driver() { return *driver_; }
  App& app() { return driver_->app(); }
  AppState& state() { return driver_->app().state; }
  const Texts& texts(Language lang) { return app().content().texts(lang); }
  const std::string& label() { return app().flow.label(); }

  void script(const std::string& lines) { run(*driver_, lines); }
  void tap(const std::string& name) { run(*driver_, "tap @" + name); }
  // From the main screen to the holding main menu.
  void openMenu() { script("tap @menubut\ntick 18"); }

  Element& element(const std::string& name) {
    Element* e = app().stage.find(name);
    if (!e) ADD_FAILURE() << name << " does not exist";
    static Element missing("missing");
    return e ? *e : missing;
  }
  const std::string& look(const std::string& name) { return element(name).look; }
  bool shown(const std::string& name) { return element(name).shown(); }

  // How often a clip was started.
  int plays(const std::string& effect) const {
    int n = 0;
    for (const auto& e : rec.events)
      if (e.value("event", "") == "play" && e.value("name", "") == effect) ++n;
    return n;
  }
  // The store's writes and flushes, in order: "write coverskin=gold", "flush".
  std::vector<std::string> storeCalls() const {
    std::vector<std::string> calls;
    for (const auto& e : rec.events) {
      if (e.value("event", "") != "store") continue;
      const std::string call = e.value("call", "");
      calls.push_back(call == "write" ? "write " + e["key"].get<std::string>() + "=" +
                                            (e["value"].is_string() ? e["value"].get<std::string>() : e["value"].dump())
                                      : call);
    }
    return calls;
  }

  Recorder rec;

 private:
  std::unique_ptr<Driver> driver_;
};

}  // namespace md::testing
