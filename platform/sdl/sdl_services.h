#pragma once
// The small platform services on SDL: the debug log, the device language, the app's data
// folder, and the share sheet's stand-in until the desktop one exists.
#include <string>

#include "app/services.h"

namespace md::sdl {

class SdlLog : public DebugLog {
 public:
  // The line is data, never a format.
  void line(const std::string& text) override;
};

// The language part of the first preferred locale, as the platform reports it ("" if none).
std::string preferredLanguage();

// The app's private data folder ("" when the platform has none).
std::string prefPath();

}  // namespace md::sdl
