#pragma once

#include <string>
#include <vector>

#include "base/failure.h"

namespace cs {

// What happened to `workbook`, in plain words, as the failure window's heading says it.
std::string failureHeading(const Failure& failure, const std::string& workbook);

// The failure window's paragraphs: where it happened, as the report says it, and the problem
// of each remedy its hints name, in plain words made with their facts.
std::vector<std::string> failureProblems(const Failure& failure);

}  // namespace cs
