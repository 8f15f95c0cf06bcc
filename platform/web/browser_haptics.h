#pragma once
// The app's pulses as the browser's vibrations (navigator.vibrate), where the phone has a
// motor; elsewhere, and where the browser refuses, nothing is felt.
#include <string_view>

#include "app/services.h"

namespace md::web {

class BrowserHaptics : public Haptics {
 public:
  void pulse(std::string_view name) override;
};

// How long each pulse lasts, in milliseconds; 0 for a name the app does not pulse.
int pulseMilliseconds(std::string_view name);

}  // namespace md::web
