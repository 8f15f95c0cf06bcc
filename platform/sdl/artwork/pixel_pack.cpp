/*
 * Packs ARGB8888 pixels into a byte stream and unpacks them again, coding each pixel against state
 * that both directions rebuild as they go: the last pixel and a table of 64 seen colours. Both
 * must start from the same values and update the table at the same points, or later index and step
 * bytes would give other colours. Unpacking checks the header, the bytes left before each read and
 * the end of the stream, and gives no surface at the first mismatch.
 */
#include "platform/sdl/artwork/pixel_pack.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/sdl/unfilled_surface.h"

namespace md::sdl {
namespace {

constexpr char kMagic[4] = {'M', 'D', 'P', 'K'};
constexpr std::size_t kHeader = 12;  // magic, width, height (little-endian 32-bit)
constexpr int kMaxSide = 16384;

// The top two bits choose the kind and the low six carry its value. kWhole lies within the run
// pattern, so it has to be tested before kRun.
enum : std::uint8_t { kIndex = 0x00, kStep = 0x40, kLuma = 0x80, kRun = 0xC0, kWhole = 0xFF };
constexpr int kMaxRun = 62;  // run bytes stop short of 0xFF (a whole pixel)
constexpr std::uint64_t kMostPerByte = kWhole - kRun;  // a run byte's most, 0xFE

// Colours that share a slot overwrite each other, so a hit still needs the full colour compared.
// Opaque black gives 255 * 11 = 2805, and 2805 & 63 is slot 53.
inline unsigned slot(std::uint32_t p) {
  const unsigned a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return (r * 3 + g * 5 + b * 7 + a * 11) & 63;
}

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
std::uint32_t get32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

std::string packPixels(const SDL_Surface& s) {
  if (s.format->format != SDL_PIXELFORMAT_ARGB8888 || s.w <= 0 || s.h <= 0) return {};
  std::string out(kMagic, 4);
  put32(out, static_cast<std::uint32_t>(s.w));
  put32(out, static_cast<std::uint32_t>(s.h));
  // Zeroed on both sides, so a first fully transparent black pixel (0) already matches slot 0 and
  // packs as one index byte.
  std::array<std::uint32_t, 64> seen{};
  std::uint32_t last = 0xFF000000;
  int run = 0;
  auto flushRun = [&] {
    if (run) out.push_back(static_cast<char>(kRun | (run - 1)));
    run = 0;
  };
  for (int y = 0; y < s.h; ++y) {
    // Rows are found by pitch, which leaves padding out of the stream; a run carries on from one
    // row into the next.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      const std::uint32_t p = row[x];
      if (p == last) {
        if (++run == kMaxRun) flushRun();
        continue;
      }
      flushRun();
      const unsigned i = slot(p);
      if (seen[i] == p) {
        out.push_back(static_cast<char>(kIndex | i));
      } else {
        seen[i] = p;
        const int dr = static_cast<int>((p >> 16) & 0xFF) - static_cast<int>((last >> 16) & 0xFF);
        const int dg = static_cast<int>((p >> 8) & 0xFF) - static_cast<int>((last >> 8) & 0xFF);
        const int db = static_cast<int>(p & 0xFF) - static_cast<int>(last & 0xFF);
        const bool sameAlpha = (p >> 24) == (last >> 24);
        auto wrap = [](int d) { return static_cast<signed char>(d); };  // steps wrap around 256
        // A red going from 255 to 0 is -255, which wraps to 1 and fits a small step; unpacking
        // adds 1 and masks back to 0.
        const int r = wrap(dr), g = wrap(dg), b = wrap(db), rg = wrap(dr - dg), bg = wrap(db - dg);
        if (sameAlpha && r >= -2 && r <= 1 && g >= -2 && g <= 1 && b >= -2 && b <= 1) {
          // Steps of r 1, g 0, b -1 are stored as 3, 2, 1, giving 0x79.
          out.push_back(static_cast<char>(kStep | ((r + 2) << 4) | ((g + 2) << 2) | (b + 2)));
        } else if (sameAlpha && g >= -32 && g <= 31 && rg >= -8 && rg <= 7 && bg >= -8 && bg <= 7) {
          // Red and blue are stored relative to green's step: r 12, g 10, b 7 gives 0xAA, then 2 +
          // 8 and -3 + 8 as 0xA5.
          out.push_back(static_cast<char>(kLuma | (g + 32)));
          out.push_back(static_cast<char>(((rg + 8) << 4) | (bg + 8)));
        } else {
          out.push_back(static_cast<char>(kWhole));
          put32(out, p);
        }
      }
      last = p;
    }
  }
  flushRun();
  return out;
}

RasterPicture unpackPixels(std::string_view packed) {
  if (packed.size() < kHeader || std::memcmp(packed.data(), kMagic, 4) != 0) return {};
  const auto* in = reinterpret_cast<const unsigned char*>(packed.data());
  const std::uint32_t w = get32(in + 4), h = get32(in + 8);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return {};
  // No byte stands for more pixels than a run: a header promising more is refused before
  // anything is allocated for it.
  const std::uint64_t count = static_cast<std::uint64_t>(w) * h;
  // One byte after the header allows at most 63 pixels, so a picture of 64 with a single byte is
  // refused.
  if (count > static_cast<std::uint64_t>(packed.size() - kHeader) * kMostPerByte) return {};
  // Every pixel is written below, and the surface is let go unless all were.
  SurfacePtr s = unfilledSurface(static_cast<int>(w), static_cast<int>(h));
  if (!s) return {};
  std::array<std::uint32_t, 64> seen{};
  std::uint32_t last = 0xFF000000;
  std::uint32_t alphas = last;  // every pixel's alpha ANDed: each pixel is some `last`
  const unsigned char* p = in + kHeader;
  const unsigned char* end = in + packed.size();
  auto* out = static_cast<std::uint32_t*>(s->pixels);  // rows packed
  std::uint32_t* const outEnd = out + count;
  while (out != outEnd) {
    if (p == end) return {};
    const unsigned op = *p++;
    if (op == kWhole) {
      if (end - p < 4) return {};
      last = get32(p);
      p += 4;
      seen[slot(last)] = last;
    } else if ((op & 0xC0) == kRun) {
      // 0xC0 is one pixel and 0xFD the 62 that packing stops at; 0xFE, which packing does not
      // write, would read as 63.
      const std::size_t n = (op & 0x3F) + 1;
      if (static_cast<std::size_t>(outEnd - out) < n) return {};
      std::fill_n(out, n, last);
      out += n;
      continue;
    } else if ((op & 0xC0) == kIndex) {
      last = seen[op];
    } else {
      int dr, dg, db;
      if ((op & 0xC0) == kStep) {
        dr = ((op >> 4) & 3) - 2, dg = ((op >> 2) & 3) - 2, db = (op & 3) - 2;
      } else {
        if (p == end) return {};
        const unsigned second = *p++;
        dg = static_cast<int>(op & 0x3F) - 32;
        dr = dg + static_cast<int>(second >> 4) - 8;
        db = dg + static_cast<int>(second & 0x0F) - 8;
      }
      // The shifted value still holds the channels above, and a negative step wraps as unsigned;
      // the mask drops both.
      const std::uint32_t r = ((last >> 16) + dr) & 0xFF, g = ((last >> 8) + dg) & 0xFF, b = (last + db) & 0xFF;
      last = (last & 0xFF000000) | (r << 16) | (g << 8) | b;
      seen[slot(last)] = last;
    }
    alphas &= last;
    *out++ = last;
  }
  // Bytes left over after the last pixel make the whole picture invalid.
  if (p != end) return {};
  RasterPicture picture;
  picture.opaque = (alphas >> 24) == 0xFF;
  picture.surface = std::move(s);
  return picture;
}

}  // namespace md::sdl
