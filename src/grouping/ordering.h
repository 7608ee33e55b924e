#pragma once

#include "grouping/group_table.h"
#include "intake/element_table.h"

namespace cs {

// Orders the elements by section, then label, keeping reading order among equals (in place);
// gathers each run of equal labels into a group; orders the groups of each section by
// critical value, keeping label order among equals. A 31st member or a 3334th group is error 9.
GroupTable orderAndGroup(ElementTable& elements);

}  // namespace cs
