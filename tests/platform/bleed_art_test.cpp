// The backdrops' bleed artwork: drawn past their edges for the room beside the stage, it
// carries the picture on (it is no edge drawn out), meets the stage's picture without a
// seam, and follows the skin as the picture does.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/skins.h"
#include "bench/screen_visits.h"
#include "content/resources.h"
#include "platform/sdl/artwork/artwork_picture.h"
#include "platform/sdl/artwork/bleed_art.h"
#include "platform/sdl/render/bleed.h"
#include "platform/sdl/render/offscreen.h"
#include "platform/sdl/window/letterbox.h"
#include "stage/stage.h"
#include "tests/platform/sdl_test_session.h"
#include "testkit/driver.h"

namespace md::sdl {
namespace {

class BleedArt : public testkit::SdlTest {};

std::uint32_t rgbAt(const SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4) & 0xFFFFFF;
}

int alphaAt(const SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4) >> 24;
}

int channelGap(std::uint32_t a, std::uint32_t b) {
  int gap = 0;
  for (int shift : {0, 8, 16}) gap = std::max(gap, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
  return gap;
}

std::vector<std::string> bleedFiles() {
  std::vector<std::string> out;
  for (const Resource& r : embeddedResources())
    if (r.name.ends_with("@bleed.svg")) out.emplace_back(r.name);
  return out;
}

TEST_F(BleedArt, EveryBandMatchesItsPictureWhereTheyOverlapInEverySkin) {
  const std::vector<std::string> files = bleedFiles();
  ASSERT_GE(files.size(), 6u);
  const Rooms rooms{40, 30, 40, 30};
  for (const std::string& bleed : files) {
    const std::string file = bleed.substr(0, bleed.size() - 10) + ".svg";
    const auto picture = embeddedResource(file), bytes = embeddedResource(bleed);
    ASSERT_TRUE(picture && bytes) << bleed << " has no picture " << file;
    EXPECT_EQ(bleedFileOf(file), bleed);
    int nw, nh, bw, bh;
    ASSERT_TRUE(svgNaturalSize(*picture, nw, nh) && svgNaturalSize(*bytes, bw, bh));
    EXPECT_TRUE(nw == bw && nh == bh) << bleed << " is drawn in other units than " << file;
    std::vector<const Palette*> palettes{nullptr};
    if (isTemplate(*picture)) {
      palettes.clear();
      for (const Skin& s : skins()) palettes.push_back(&s);
    }
    // The sizes a phone and a wide window draw it at.
    for (double scale : {0.8125, 0.5282}) {
      const int pw = static_cast<int>(std::lround(nw * scale)), ph = static_cast<int>(std::lround(nh * scale));
      for (const Palette* palette : palettes) {
        const RasterPicture whole = makeArtworkPicture(file, *picture, palette, nw, nh, pw, ph);
        ASSERT_TRUE(whole.surface);
        // The bands beside each edge, and one over a corner reaching well into the picture
        // (its frames and rules show any shift there).
        std::vector<SDL_Rect> areas{{-30, -30, pw / 3 + 30, ph / 4 + 30}};
        for (Edge edge : {Edge::Top, Edge::Bottom, Edge::Left, Edge::Right}) areas.push_back(bleedBand(edge, pw, ph, rooms));
        for (const SDL_Rect& area : areas) {
          const std::string name = bandName({bleed, pw, ph, area});
          const RasterPicture band = makeArtworkPicture(name, *bytes, palette, area.w, area.h, area.w, area.h);
          ASSERT_TRUE(band.surface) << name;
          ASSERT_EQ(band.surface->w, area.w);
          ASSERT_EQ(band.surface->h, area.h);
          long overlap = 0, far = 0;
          int worst = 0;
          for (int y = 0; y < area.h; ++y)
            for (int x = 0; x < area.w; ++x) {
              const int px = x + area.x, py = y + area.y;
              // Where the picture has a pixel wholly its own (not its rim, cut by its box).
              if (px < 0 || py < 0 || px >= whole.surface->w || py >= whole.surface->h ||
                  alphaAt(whole.surface.get(), px, py) != 255)
                continue;
              const int gap = channelGap(rgbAt(band.surface.get(), x, y), rgbAt(whole.surface.get(), px, py));
              ++overlap;
              far += gap > 12;
              worst = std::max(worst, gap);
            }
          const std::string what = name + " in " + (palette ? std::string(palette->name) : "its colours");
          EXPECT_GT(overlap, 0) << what;
          // The rays' antialiased edges may land a few shades apart (their far ends moved);
          // nothing else.
          EXPECT_LE(worst, 48) << what;
          EXPECT_LE(far * 200, overlap) << what;
        }
      }
    }
  }
}

// A screen as a person sees it in a window of another shape.
struct Scene {
  const char* visit;
  int w, h;
  const char* skin = nullptr;  // the cover's skin, or as the screen has it
  bool doorsClosed = false;
};

std::unique_ptr<Driver> sceneDriver(const Scene& c, std::string& why) {
  std::unique_ptr<Driver> d = bench::driveTo(*bench::findVisit(c.visit), DriverOptions{}, why);
  if (!d) return d;
  if (c.skin) d->app().stage.find("backgroundcover")->look = c.skin;
  if (c.doorsClosed) {
    d->app().stage.find("gate1")->x = 240;
    d->app().stage.find("gate2")->x = 720;
  }
  return d;
}

// The lines of the room (rows beside the stage, columns above and below it) and, for each,
// how its pixels meet the stage: the gap across the stage's edge and the gap between the
// stage's own two pixels there.
struct RoomMeasure {
  long lines = 0, varied = 0;  // lines, and those not one colour
  long seam = 0, inside = 0;   // summed gaps across the edge and within the stage beside it
};

RoomMeasure measureRoom(const SDL_Surface* s, const PixelSpan& in) {
  RoomMeasure m;
  auto line = [&](int x0, int y0, int dx, int dy, int n, int ex, int ey) {
    // (x0, y0) the room's pixel against the stage; (ex, ey) the stage's pixel at the edge.
    if (n <= 1) return;
    ++m.lines;
    bool varied = false;
    for (int k = 1; k < n && !varied; ++k) varied = rgbAt(s, x0 + k * dx, y0 + k * dy) != rgbAt(s, x0, y0);
    m.varied += varied;
    m.seam += channelGap(rgbAt(s, x0, y0), rgbAt(s, ex, ey));
    m.inside += channelGap(rgbAt(s, ex, ey), rgbAt(s, ex - dx, ey - dy));
  };
  for (int y = in.top; y < in.bottom; ++y) {
    line(in.left - 1, y, -1, 0, in.left, in.left, y);
    line(in.right, y, 1, 0, s->w - in.right, in.right - 1, y);
  }
  for (int x = in.left; x < in.right; ++x) {
    line(x, in.top - 1, 0, -1, in.top, x, in.top);
    line(x, in.bottom, 0, 1, s->h - in.bottom, x, in.bottom - 1);
  }
  return m;
}

TEST_F(BleedArt, TheRoomCarriesTheBackdropsOnAndMeetsTheStageWithoutASeam) {
  const Scene cases[] = {
      {"entry", 820, 1180},       {"entry", 780, 1688},           {"entry", 1600, 900},
      {"entry", 820, 1180, "blue"}, {"entry", 780, 1688, "gold"}, {"entry", 1600, 900, "green"},
      {"menu", 820, 1180},        {"menu", 780, 1688},            {"results-arrival", 780, 1688},
      {"results-arrival", 1600, 900}, {"intro", 780, 1688},       {"intro", 1600, 900},
      {"entry", 780, 1688, nullptr, true}, {"entry", 1600, 900, nullptr, true},
  };
  for (const Scene& c : cases) {
    std::string why;
    std::unique_ptr<Driver> d = sceneDriver(c, why);
    ASSERT_TRUE(d) << why;
    OffscreenRenderer r(c.w, c.h);
    ASSERT_TRUE(r.ok()) << r.error();
    const PixelSpan in = wholePixels(fitStage(c.w, c.h, kStageWidth, kStageHeight));
    const RoomMeasure m = measureRoom(r.render(d->app().stage.root()), in);
    const std::string what = std::string(c.visit) + " in " + std::to_string(c.w) + " x " + std::to_string(c.h) +
                             (c.skin ? std::string(" in ") + c.skin : "") + (c.doorsClosed ? ", doors closed" : "");
    ASSERT_GT(m.lines, 0) << what;
    // An edge drawn out makes every line one colour; the artwork does not.
    EXPECT_GT(m.varied * 2, m.lines) << what;
    // Across the edge the picture goes on much as it does within the stage (small controls
    // at the edge, not bled, make some of the difference).
    EXPECT_LE(m.seam, 2 * m.inside + m.lines) << what;
  }
}

}  // namespace
}  // namespace md::sdl
