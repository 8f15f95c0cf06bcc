#pragma once
// Where each month and day sits on its dial: the sector of dial angles that snaps to it,
// and the angle it snaps to (the month names are content/month_names.h).
#include <span>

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

}  // namespace md
