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

// The user's home: $HOME, else the password database's entry for this user ("" when
// neither names one).
std::string homeFolder();

// The app's private data folder: SDL's, else the same place under the home the password
// database names when the environment names none ("" when there is no home at all).
std::string prefPath();

// Where SDL keeps the app's data under `home`.
std::string prefPathUnder(const std::string& home);

}  // namespace md::sdl
