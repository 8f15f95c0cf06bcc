#include "entry/dial_tables.h"

#include <array>

#include "stage/element.h"

namespace md {
namespace {

// Labels run clockwise, so turning a dial anticlockwise advances it: the snap angle of
// month m is ((13 - m) mod 12) x 30. July owns both ends of the display range.
constexpr std::array<DialSector, 13> kMonths{{
    {-15, 15, 0, 1},
    {15, 45, 30, 12},
    {45, 75, 60, 11},
    {75, 105, 90, 10},
    {105, 135, 120, 9},
    {135, 165, 150, 8},
    {165, 180, 180, 7},
    {-180, -165, 180, 7},
    {-165, -135, 210, 6},
    {-135, -105, 240, 5},
    {-105, -75, 270, 4},
    {-75, -45, 300, 3},
    {-45, -15, 330, 2},
}};

// 31 sectors of 360/31 degrees; bounds and snaps written to two decimals, sector k snapping
// to k x 360/31 and meaning day 1 for k = 0, else day 32 - k.
constexpr std::array<DialSector, 31> kDays{{
    {-5.81, 5.81, 0, 1},          {5.81, 17.42, 11.61, 31},     {17.42, 29.03, 23.23, 30},
    {29.03, 40.65, 34.84, 29},    {40.65, 52.26, 46.45, 28},    {52.26, 63.87, 58.06, 27},
    {63.87, 75.48, 69.68, 26},    {75.48, 87.1, 81.29, 25},     {87.1, 98.7, 92.9, 24},
    {98.7, 110.32, 104.51, 23},   {110.32, 121.93, 116.13, 22}, {121.93, 133.55, 127.74, 21},
    {133.55, 145.16, 139.35, 20}, {145.16, 156.77, 150.97, 19}, {156.77, 168.38, 162.58, 18},
    {168.38, 180, 174.19, 17},    {-180, -168.39, 185.8, 16},   {-168.39, -156.77, 197.42, 15},
    {-156.77, -145.16, 209.03, 14}, {-145.16, -133.55, 220.64, 13}, {-133.55, -121.93, 232.25, 12},
    {-121.93, -110.32, 243.87, 11}, {-110.32, -98.7, 255.48, 10},  {-98.7, -87.1, 267.09, 9},
    {-87.1, -75.48, 278.71, 8},   {-75.48, -63.87, 290.32, 7},  {-63.87, -52.26, 301.93, 6},
    {-52.26, -40.65, 313.54, 5},  {-40.65, -29.03, 325.16, 4},  {-29.03, -17.42, 336.77, 3},
    {-17.42, -5.81, 348.38, 2},
}};

}  // namespace

std::span<const DialSector> monthSectors() { return kMonths; }
std::span<const DialSector> daySectors() { return kDays; }

const DialSector& sectorAt(std::span<const DialSector> table, double degrees) {
  const double a = normalizeDegrees(degrees);
  for (const DialSector& s : table)
    if (a >= s.from && a <= s.to) return s;
  return table.front();  // unreachable for the tables above, which cover -180..180
}

}  // namespace md
