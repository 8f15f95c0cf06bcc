#include <gtest/gtest.h>


#include "platform/sdl/sound/sound_bank.h"
#include "tests/app/test_driver.h"

namespace md {
namespace {

// The tour's clip starts of the effects that are heard, and its sounds, in the order the
// replay prints them: "P button" for a clip, "S button" for a sound, runs of one line
// counted as "S tick x6".
std::vector<std::string> heardEffects(const testing::Recorder& rec) {
  std::vector<std::string> lines;
  for (const auto& e : rec.events) {
    const std::string event = e.value("event", ""), name = e.value("name", "");
    if (event == "play" && name != "flechaslados") lines.push_back("P " + name);
    if (event == "sound") lines.push_back("S " + name);
  }
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j < lines.size() && lines[j] == lines[i]) ++j;
    runs.push_back(j - i == 1 ? lines[i] : lines[i] + " x" + std::to_string(j - i));
    i = j;
  }
  return runs;
}

TEST(TourSounds, EverySoundIsPrintedWithTheEffectItGoesWithInTheOrderTheyStart) {
  testing::Recorder rec;
  DriverOptions o;
  Driver d(std::move(o), rec.sink());
  testing::run(d, testing::scriptWithoutShots("tour.txt"));
  const std::vector<std::string> expected = {
      // The menu: doors, each entry's press, the pager's two steps, out through the doors.
      "S doors", "P button", "S button", "P click", "S click", "P click", "S click", "P button", "S button",
      "P button", "S button", "P button", "S button", "S doors",
      // Person 1: the ratchet for each month and day sector passed and each year stepped,
      // each with a tick of its own.
      "P clicks", "S tickmonth x2", "P clicks", "S tickday x6", "P clicks", "S tickyear x10", "P button",
      "S button",
      // Person 2, then the calculate button.
      "P clicks", "S tickmonth x2", "P clicks", "S tickday x7", "P clicks", "S tickyear x12",
      // The reveal: the sweep for a score in the fifties, the count-down's 21 ticks (the
      // button's press lands after the first), the needle on its stop, a chime per bubble,
      // the doors.
      "S sweep5", "S tickcount", "P button", "S button", "S tickcount x20", "S needle", "S chime1", "S chime2",
      "S chime3", "S chime4", "S doors",
      // The results: a page turn each.
      "P flipper", "S flip", "P flipper", "S flip", "P flipper", "S flip", "P flipper", "S flip"};
  EXPECT_EQ(heardEffects(rec), expected);
  for (const auto& e : rec.events) {
    if (e.value("event", "") != "sound") continue;
    EXPECT_GE(sound::soundIndex(e.value("name", "")), 0) << e.dump();
  }
  EXPECT_EQ(d.app().state.result.needlePercent, 54);
}

}  // namespace
}  // namespace md
