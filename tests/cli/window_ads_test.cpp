// Which ads the window shows: none for a person, the labelled placeholders only when a
// developer asks for them, and --no-ads wins over everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/command_run.h"

namespace md {
namespace {

struct AdsCase {
  std::vector<std::string> options;
  const char* said;  // how the log describes the start-up's interstitial load
};

TEST(WindowAds, PlaceholdersOnlyWhenAskedFor) {
  const AdsCase cases[] = {
      {{}, "ads: loadInterstitial (no ad network: nothing shows)"},
      {{"--no-ads"}, "ads: loadInterstitial (no ad network: nothing shows)"},
      {{"--test-ads"}, "ads: loadInterstitial (test placeholder)"},
      {{"--test-ads", "--no-ads"}, "ads: loadInterstitial (no ad network: nothing shows)"},
  };
  for (const AdsCase& c : cases) {
    std::vector<std::string> args = {"--exit-after-first-frame", "--data-dir", testing::TempDir() + "window-ads"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const clitest::CommandResult r = clitest::run(args);
    std::string given;
    for (const std::string& o : c.options) given += o + " ";
    EXPECT_EQ(r.exitCode, 0) << given << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << given << "\n" << r.err;
  }
}

}  // namespace
}  // namespace md
