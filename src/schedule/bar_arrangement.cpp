#include "schedule/bar_arrangement.h"

#include <cmath>

#include "base/pi.h"

namespace cs {

double ColumnShape::grossAreaMm2() const {
    return kind == Kind::Circle ? kPi * d * d / 4 : b * h;
}

double faceClearSpacing(double faceMm, std::int64_t k, double d, const Detailing& detailing) {
    const double inner = faceMm - 2 * (detailing.coverMm + detailing.tieMm);
    return (inner - static_cast<double>(k) * d) / static_cast<double>(k - 1);
}

double circleClearSpacing(double columnMm, std::int64_t n, double d, const Detailing& detailing) {
    const double centres = columnMm - 2 * (detailing.coverMm + detailing.tieMm) - d;
    return centres * std::sin(kPi / static_cast<double>(n)) - d;
}

Text arrangementText(const Arrangement& arrangement, const BarSet& bars) {
    return asciiText(std::to_string(arrangement.count) + " ") + bars.sizes[arrangement.bar].mark;
}

}  // namespace cs
