#pragma once
// Where each month and day sits on its dial: the sector of dial angles that snaps to it,
// the angle it snaps to, and the month names for the date line.
#include <span>
#include <string_view>

#include "content/language.h"

namespace md {

// A dial angle from `from` to `to` (display degrees, -180..180) snaps to `snap` (0..360,
// as stored) and means `value` (a month or a day).
struct DialSector {
  double from, to;
  double snap;
  int value;
};

std::span<const DialSector> monthSectors();
std::span<const DialSector> daySectors();

// The sector holding a display angle; an angle on a boundary takes the earlier row.
// Every angle in -180..180 lies in some row; anything else is brought into range first.
const DialSector& sectorAt(std::span<const DialSector> table, double degrees);

// Upper-case month name, month 1..12 (anything else gives "").
std::string_view monthName(int month, Language language);

}  // namespace md
