#pragma once

#include <optional>
#include <vector>

#include "base/notices.h"
#include "intake/field_columns.h"
#include "intake/units.h"
#include "run/host/host_reading.h"

namespace cs {

// The units row 3 gives the schedule's fields, as factors to mm and to mm² per mm; nullopt for
// a field the schedule then does not use (the export has none, or gives a unit not known).
struct ScheduleFieldUnits {
    std::optional<double> mmPerStation;
    std::optional<double> shearMajorMm2PerMm;  // mm² per mm in one of the export's unit
    std::optional<double> shearMinorMm2PerMm;
};

// mm in one length unit "mm", "cm", "m", "in" or "ft"; letter case and blanks aside.
std::optional<double> millimetresPerLengthText(const Text& text);

// mm² per mm in one unit of area per length, "mm²/m", "cm2/m", "in²/ft", "mm^2/mm", ...: any
// area unit parseAreaUnit reads over a length as above.
std::optional<double> areaPerLengthText(const Text& text);

// Row 3 of the schedule fields' columns. The station without a unit is in `sectionLengths` (the
// sections' unit); a unit not known, or a shear reinforcement without a unit, is a warning in
// `warnings` naming the cell, and the field is not used.
ScheduleFieldUnits readScheduleFieldUnits(const HostReading& host,
                                          const ScheduleFieldColumns& columns,
                                          LengthUnit sectionLengths, std::vector<Notice>& warnings);

}  // namespace cs
