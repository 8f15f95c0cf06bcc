#pragma once
// The invariants the monkey checks after every step it makes: the app's promises that hold
// under any sequence of touches, keys and text.
#include <map>
#include <string>

#include "app/app.h"
#include "testkit/monkey_store.h"

namespace md {

// What the monkey knows beyond the app itself.
struct CheckContext {
  App& app;
  bool touchDown = false;  // a finger is on the display (a drag may be under way)
  std::string launchLanguage;  // the device language of this launch
  const CheckedStoreOpener& store;  // the monkey's account of the settings
};

struct Invariant {
  const char* name;
  bool everyStep;  // cheap enough for every step; the others run once per event
  // Empty when it holds, else what is wrong.
  std::string (*check)(const CheckContext&);
};

const std::vector<Invariant>& invariants();

// "name: problem" of the first invariant that is broken, empty when all hold. Between the
// steps of one event only the every-step invariants run.
std::string brokenInvariant(const CheckContext& context, bool endOfEvent);

}  // namespace md
