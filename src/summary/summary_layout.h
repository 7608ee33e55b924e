#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "grouping/group_table.h"
#include "grouping/section_shape.h"
#include "intake/level_list.h"
#include "summary/summary_options.h"

namespace cs {

// Where the summary puts things, which the schedule beside it repeats so that the two sheets
// line up.

// The place of a group in a report: group "C1" with section "300X600":
std::string groupPlace(const GroupRecord& group);

// How the summary's options read a section text: the workbook's tables, the circle prefixes,
// dimensions anywhere, decimal dimensions and the range.
SectionReading sectionReadingOf(const SummaryOptions& options);

// A group's section shape as the options read it (section_shape.h); a failure names the group.
SectionShape groupShape(const GroupRecord& group, const SummaryOptions& options);

// The column of a member: the first level with its key, or the one after the levels; the keys
// looked up in a table made once, in place of a search of the list for every member.
class LevelColumns {
  public:
    LevelColumns(const LevelList& levels, const ValueRange& range);
    std::int32_t of(const Text& key) const;

  private:
    std::unordered_map<Text, std::int32_t> first_;  // each key's first level
    std::int32_t count_;
    ValueRange range_;
};

}  // namespace cs
