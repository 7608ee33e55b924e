#pragma once

#include "base/failure.h"
#include "base/number_text.h"
#include "grouping/circle_section.h"
#include "grouping/group_table.h"
#include "grouping/section_shape.h"
#include "intake/level_list.h"
#include "run/host/host_reading.h"
#include "summary/summary_options.h"

namespace cs {

// What tells a circle's name in this table from another name: the sections' unit, the storeys,
// the labels, and the other sections.
CircleEvidence circleEvidence(const LevelList& levels, const GroupTable& groups,
                              const SummaryOptions& options);

// A failed percentage of a group in `section`, read as `shape`, with the hints of the options
// that might read its section, the best evidence first: the workbook's definition (--sections
// workbook, looked up in the workbook's section tables through `host`, which is only read),
// the units the run's warnings name, a rectangle where it stands (--dimensions-anywhere), a
// circle (--circles, for a plausible diameter). A shape that did not come from the text as a
// rectangle was read by an option already, so only the workbook's definitions and the units
// are hinted then.
Failure withSectionHints(const Failure& failure, const Text& section, const SectionShape& shape,
                         const SummaryOptions& options, const HostReading& host,
                         const NumberLocale& locale, const CircleEvidence& circles);

}  // namespace cs
