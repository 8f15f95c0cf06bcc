// A name too long for its field: while it is typed the field shows its end, where the caret
// is; at rest it shows its start, as every other long text does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/render/offscreen.h"
#include "testkit/driver.h"
#include "tests/platform/sdl_test_session.h"

namespace md::sdl {
namespace {

class NameFieldText : public testkit::SdlTest {};

const std::string kLongStart = "MARIA GUADALUPE FERNANDEZ DE LA CONCEPCION RODRIGUEZ ";

// The pixels of person 1's name field with kLongStart + tail typed into it, focused or not.
std::vector<std::uint8_t> fieldPixels(const std::string& tail, bool focused) {
  Driver driver{DriverOptions{}, nullptr};
  driver.tick(77);
  std::string error;
  EXPECT_TRUE(driver.runScript("tap @name1\ntype " + kLongStart + tail + (focused ? "" : "\nkey enter"), error)) << error;
  const Element* field = driver.app().stage.find("name1");
  EXPECT_NE(field, nullptr);
  if (!field) return {};
  EXPECT_EQ(field->focused, focused);
  OffscreenRenderer shots(960, 1704);
  EXPECT_TRUE(shots.ok()) << shots.error();
  const SDL_Surface* s = shots.render(driver.app().stage.root());
  if (!s) return {};
  const Element::Box b = field->stageBounds();
  std::vector<std::uint8_t> out;
  for (int y = static_cast<int>(b.top); y < static_cast<int>(b.bottom); ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    out.insert(out.end(), row + static_cast<int>(b.left) * 4, row + static_cast<int>(b.right) * 4);
  }
  return out;
}

TEST_F(NameFieldText, ShowsItsEndWhileTypedAndItsStartAtRest) {
  EXPECT_NE(fieldPixels("LUNA", true), fieldPixels("VEGA", true)) << "typing: the end, where the caret is, shows";
  const std::vector<std::uint8_t> atRest = fieldPixels("LUNA", false);
  EXPECT_FALSE(atRest.empty());
  EXPECT_EQ(atRest, fieldPixels("VEGA", false)) << "at rest: the start shows, and the two ends are out of sight";
}

}  // namespace
}  // namespace md::sdl
