#pragma once

#include <string>

#include "schedule/column_schedule.h"

namespace cs {

// The texts of a storey's reinforcement that the drawing and the Schedule sheet both write,
// so that the two read alike.

// "Ø10 @ 200, 3 × 2 legs": a storey's ties, the legs across each face of length b, then h; a
// circle's without legs.
std::string tiesText(const Ties& ties);

// "5 × 6": a rectangle's bars along each face of length b, then h, corners included.
std::string perFaceText(const Arrangement& arrangement);

}  // namespace cs
