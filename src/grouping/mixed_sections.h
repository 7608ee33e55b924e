#pragma once

#include <vector>

#include "base/notices.h"
#include "grouping/group_table.h"

namespace cs {

// A warning for each group whose members stand in more than one section, in summary order:
// its percentage uses the area of the last member's section alone, which may be the larger
// one. A few lines at most, then one that counts the rest.
std::vector<Notice> mixedSectionWarnings(const GroupTable& groups);

}  // namespace cs
