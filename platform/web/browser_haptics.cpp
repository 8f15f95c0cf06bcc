#include "platform/web/browser_haptics.h"

#include <emscripten.h>

namespace md::web {
namespace {

struct PulseLength {
  std::string_view name;
  int ms;
};

// A ratchet's tooth is felt as a tap, the calculate button as a press, each bubble a beat.
constexpr PulseLength kPulses[] = {{"tick", 8}, {"press", 20}, {"bubble", 30}};

EM_JS(void, page_vibrate, (int ms), {
  try {
    if (navigator.vibrate) navigator.vibrate(ms);
  } catch (e) {
  }
});

}  // namespace

int pulseMilliseconds(std::string_view name) {
  for (const PulseLength& p : kPulses)
    if (p.name == name) return p.ms;
  return 0;
}

void BrowserHaptics::pulse(std::string_view name) {
  if (const int ms = pulseMilliseconds(name)) page_vibrate(ms);
}

}  // namespace md::web
