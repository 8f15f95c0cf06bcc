// The shipped content must keep every rule of form; each problem is printed on its own line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "content/content.h"
#include "testkit/content_check.h"

namespace md {

TEST(ShippedContent, KeepsEveryRuleOfForm) {
  const std::vector<std::string> problems = contentProblems(Content());
  std::string listing;
  for (const std::string& p : problems) listing += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << listing;
}

// The share of each shape of middle and closing, printed so that a drift toward one template shows.
TEST(ShippedContent, NoShapeOfReadingInMoreThanAThird) {
  const Content content;
  for (const Language lang : {Language::English, Language::Spanish}) {
    const std::string file = lang == Language::Spanish ? "es/readings.json" : "en/readings.json";
    std::vector<std::string> problems;
    const auto readings = parseContentFile(file, *content.file(file), problems);
    ASSERT_TRUE(readings && problems.empty());
    for (const ShapeShare& share : readingShapeShares(lang, *readings)) {
      std::cout << file << ": " << share.count << " of " << share.readings << " readings have " << share.shape
                << "\n";
      EXPECT_LE(share.count * 3, share.readings) << file << ": " << share.shape;
    }
  }
}

// The same rules on the real file, with one reading put under the wrong pair.
TEST(ShippedContent, AReadingUnderTheWrongPairIsCaught) {
  std::vector<std::string> problems;
  auto readings = parseContentFile("en/readings.json", *Content().file("en/readings.json"), problems);
  ASSERT_TRUE(readings && problems.empty());
  (*readings)["Aries+Leo"] = (*readings)["Aries+Sagittarius"];
  problems = readingProblems(Language::English, *readings);
  EXPECT_THAT(problems, ::testing::Contains("en/readings.json Aries+Leo: {Sagittarius} is not a sign of this pair"));
  EXPECT_THAT(problems, ::testing::Contains("en/readings.json Aries+Leo: never refers to {Leo}"));
}

}  // namespace md
