/*
 * Builds the sound bank and writes each take to its own WAV file, printing a JSON line after each
 * file that succeeds. The first file that cannot be written stops the run with 1, leaving the
 * earlier ones in place.
 */
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/quoted.h"
#include "headless/headless_commands.h"
#include "platform/sdl/sound/sound_bank.h"
#include "platform/sdl/sound/wav_file.h"

namespace md::cli {

// Every take of every sound as a WAV file in DIR: "tickmonth.wav", "tickmonth-2.wav" ...
// The names come from the sound table alone.
int runSounds(const Args& args, std::ostream& out, std::ostream& err) {
  // A word starting with two dashes is refused, so a mistyped option does not become a folder of
  // that name.
  if (args.size() != 1 || args[0].empty() || args[0].rfind("--", 0) == 0) {
    err << "matchdial sounds: expected one DIR to write the sounds into\n";
    return 2;
  }
  const std::filesystem::path dir = args[0];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // This test, not the error code of the creation, decides: a folder that already existed passes,
  // and a plain file by that name does not.
  if (!std::filesystem::is_directory(dir, ec)) {
    err << "matchdial sounds: DIR " << quotedText(args[0]) << " is not a folder that can be made\n";
    return 2;
  }
  const sound::Bank bank = sound::makeSoundBank();
  for (std::size_t i = 0; i < bank.size(); ++i) {
    // The bank and the recipe table are read by the same index, so their orders must match or
    // sounds would be written under the wrong names.
    const std::string name = sound::soundRecipes()[i].name;
    for (std::size_t t = 0; t < bank[i].size(); ++t) {
      std::string file = name;
      if (t > 0) file.append(1, '-').append(std::to_string(t + 1));
      file += ".wav";
      std::string problem;
      if (!sound::writeWav(dir / file, bank[i][t], sound::kSampleRate, problem)) {
        err << "matchdial sounds: " << problem << "\n";
        return 1;
      }
      out << nlohmann::ordered_json{{"sound", name}, {"take", t + 1}, {"file", file},
                                    {"samples", bank[i][t].size()}}
                 .dump()
          << "\n";
    }
  }
  out.flush();
  // The flush pushes out buffered lines first, so a failed write shows in the stream's state and
  // gives 1.
  return out ? 0 : 1;
}

}  // namespace md::cli
