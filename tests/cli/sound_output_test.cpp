// What a designer hears: `matchdial sounds` writes every take as WAV, and `replay --audio`
// writes the mix of a scripted visit, tick for tick; the worked example's reveal is
// measured from that mix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/sound/sound_tape.h"
#include "platform/sdl/sound/wav_file.h"
#include "tests/app/test_driver.h"
#include "tests/cli/command_run.h"
#include "tests/platform/sound_measures.h"

namespace md {
namespace {

namespace fs = std::filesystem;
using sound::Mixer;
using sound::SoundTape;
namespace measure = sound::measure;

fs::path freshFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("matchdial-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  return dir;
}

std::string workedExample() { return testing::scriptWithoutShots("worked_example.txt"); }

TEST(SoundsCommand, WritesEveryTakeOfEverySoundAsItIsMixed) {
  const fs::path dir = freshFolder("sounds");
  const clitest::CommandResult r = clitest::run({"sounds", dir.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const sound::Bank bank = sound::makeSoundBank();
  std::size_t files = 0;
  for (std::size_t i = 0; i < bank.size(); ++i)
    for (std::size_t t = 0; t < bank[i].size(); ++t, ++files) {
      std::string name = sound::soundRecipes()[i].name;
      if (t > 0) name.append(1, '-').append(std::to_string(t + 1));
      std::vector<float> read;
      int rate = 0;
      ASSERT_TRUE(sound::readWav(dir / (name + ".wav"), read, rate)) << name;
      EXPECT_EQ(rate, sound::kSampleRate);
      EXPECT_EQ(read, bank[i][t]) << name;
    }
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())), files);
  fs::remove_all(dir);
}

TEST(SoundsCommand, RefusesAFileOrNothingAsItsFolder) {
  const fs::path file = freshFolder("sounds-file");
  std::ofstream(file) << "x";
  for (const std::vector<std::string>& args : {std::vector<std::string>{"sounds", file.string()}, {"sounds"}}) {
    const clitest::CommandResult r = clitest::run(args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("DIR"), std::string::npos) << r.err;
  }
  fs::remove(file);
}

// The worked example heard through the real bank and mixer in step with the ticks.
struct WorkedExampleMix : ::testing::Test {
  static void SetUpTestSuite() {
    tape = new SoundTape([] { return driver ? driver->app().ticks : 0L; });
    DriverOptions o;
    o.sound = tape;
    driver = new Driver(std::move(o), {});
    testing::run(*driver, workedExample());
    tape->recordUpTo(driver->app().ticks);
  }
  static void TearDownTestSuite() {
    delete driver;
    driver = nullptr;
    delete tape;
  }
  static std::size_t startOf(const std::string& name) {
    for (const SoundTape::Start& s : tape->starts())
      if (s.name == name) return s.at;
    ADD_FAILURE() << name << " never started";
    return 0;
  }
  static std::span<const float> heard(std::size_t from, double seconds) {
    const std::vector<float>& h = tape->heard();
    const std::size_t n = std::min(h.size() - std::min(from, h.size()), static_cast<std::size_t>(seconds * sound::kSampleRate));
    return std::span(h).subspan(std::min(from, h.size()), n);
  }
  // The stretch of a sound alone, as the mix plays it, from `from` samples into it.
  static double aloneDb(const std::string& name, std::size_t from, std::size_t length) {
    const sound::Samples& s = tape->take(name, 0);
    return measure::loudestDb(std::span(s).subspan(from, std::min(length, s.size() - from)), 0.05) +
           measure::decibels(Mixer::kMasterGain);
  }
  // The script enters both people without a tick between its lines, so every sound of the
  // entry lands on the tick the reveal starts; what a person hears is measured after them.
  static constexpr std::size_t kEntrySettled = 6 * SoundTape::kSamplesPerTick;
  inline static SoundTape* tape = nullptr;
  inline static Driver* driver = nullptr;
};

TEST_F(WorkedExampleMix, TheReplayWritesTheSameMixTickForTick) {
  const fs::path file = freshFolder("mix") += ".wav";
  const clitest::CommandResult r = clitest::run({"replay", "-", "--audio", file.string()}, workedExample());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<float> written;
  int rate = 0;
  ASSERT_TRUE(sound::readWav(file, written, rate));
  fs::remove(file);
  EXPECT_EQ(written.size(), static_cast<std::size_t>(driver->app().ticks) * SoundTape::kSamplesPerTick);
  EXPECT_TRUE(written == tape->heard()) << "the command's mix differs from the tape's";
  EXPECT_LT(measure::peakDb(std::span(written).subspan(startOf("sweep5") + kEntrySettled)), -3) << "it clips";
}

TEST_F(WorkedExampleMix, TheSweepLeadsTheRevealAndTheNeedlesStopIsHeard) {
  const std::size_t sweep = startOf("sweep5"), needle = startOf("needle");
  ASSERT_GT(needle, sweep);
  const std::size_t from = sweep + kEntrySettled, length = needle - from;
  // The count-down ticks add to the sweep's loudest moment less than a decibel: the sweep
  // is what is heard, the ticks sit under it.
  const double sweepAlone = aloneDb("sweep5", kEntrySettled, length);
  EXPECT_NEAR(measure::loudestDb(heard(from, static_cast<double>(length) / sound::kSampleRate), 0.05), sweepAlone, 1.0);
  int ticks = 0;
  for (const SoundTape::Start& s : tape->starts())
    if (s.name == "tickcount") ++ticks;
  EXPECT_EQ(ticks, 21);
  EXPECT_GE(measure::loudestDb(heard(needle, 0.1), 0.05), sweepAlone - 6) << "the stop is lost";
}

TEST_F(WorkedExampleMix, EveryBellRingsOutOverWhatFollows) {
  for (int b = 1; b <= 4; ++b) {
    const std::string name = "chime" + std::to_string(b);
    const std::size_t at = startOf(name);
    // Where the next effect comes (the next bell, two thirds of a second on) the bell
    // still rings, and it dies away rather than stopping.
    const double start = measure::loudestDb(heard(at, 0.05), 0.05);
    EXPECT_GE(measure::rmsDb(heard(at + sound::kSampleRate * 62 / 100, 0.05)), start - 16) << name;
    EXPECT_GE(measure::rmsDb(heard(at + sound::kSampleRate * 120 / 100, 0.05)), start - 32) << name;
  }
}

}  // namespace
}  // namespace md
