// Each app reads the content its services name and keeps what it read to itself.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/app/test_driver.h"

namespace md {
namespace {

using testing::kTicksToFirst;

// Answers every name with nothing, as for an app that has no content files.
std::optional<std::string_view> noFile(std::string_view) { return std::nullopt; }

// The fallback is static because the function returns a reference, which must stay valid after the
// call.
const std::string& caption(Driver& d, const std::string& button) {
  static const std::string missing = "(missing)";
  const Element* e = d.app().stage.find(button + ".caption");
  return e ? e->text : missing;
}

TEST(AppContent, EachAppShowsItsOwnFilesAndNoneSeesAnothers) {
  const std::string ui = R"({"entry.person1": "ONE"})";
  DriverOptions own, bare;
  // The view returned points into `ui`, captured by reference, so `ui` is declared before the
  // drivers and outlives them.
  own.contentFiles = [&ui](std::string_view name) -> std::optional<std::string_view> {
    if (name == "en/ui.json") return ui;
    return std::nullopt;
  };
  bare.contentFiles = noFile;
  testing::Recorder r1, r2, r3;
  // All three apps are alive at once, so content shared between them would show up in another's
  // captions.
  Driver withOwn(std::move(own), r1.sink()), shipped(DriverOptions{}, r2.sink()), without(std::move(bare), r3.sink());
  for (Driver* d : {&withOwn, &shipped, &without}) d->tick(kTicksToFirst);

  EXPECT_EQ(caption(withOwn, "boton1"), "ONE");
  EXPECT_EQ(caption(withOwn, "boton2"), "entry.person2") << "a key its file lacks shows as itself";
  EXPECT_EQ(caption(shipped, "boton1"), "PERSON 1");
  EXPECT_EQ(caption(without, "boton1"), "entry.person1");
}

// The tour without its shots, which need a renderer.
std::string tourScript() {
  // A file that can't be opened leaves the script empty, which the test below checks before
  // running it.
  std::ifstream in(std::string(MATCHDIAL_SOURCE_DIR) + "/tests/replay/tour.txt");
  std::string line, script;
  while (std::getline(in, line))
    if (line.rfind("shot ", 0) != 0) script += line + "\n";
  return script;
}

// Runs one script with and without content and compares where the flow ends. The runs are
// asserted, since comparing the end states means little if either script stopped early.
TEST(AppContent, AnAppWithNoContentAtAllStillPlaysTheWholeTour) {
  const std::string script = tourScript();
  ASSERT_FALSE(script.empty());
  DriverOptions bare;
  bare.contentFiles = noFile;
  testing::Recorder r1, r2;
  Driver without(std::move(bare), r1.sink()), shipped(DriverOptions{}, r2.sink());
  std::string error;
  ASSERT_TRUE(without.runScript(script, error)) << error;
  ASSERT_TRUE(shipped.runScript(script, error)) << error;
  EXPECT_EQ(without.app().flow.label(), shipped.app().flow.label());
  EXPECT_EQ(without.dump()["state"], shipped.dump()["state"]) << "the texts change nothing the flow keeps";
}

}  // namespace
}  // namespace md
