#pragma once

namespace cs {

// π to the double's precision, for the areas of circular sections and bars.
inline constexpr double kPi = 3.14159265358979323846;

}  // namespace cs
