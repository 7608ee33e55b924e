#include "output/drawing/drawing_scale.h"

namespace cs {

const std::vector<int>& drawingScales() {
    static const std::vector<int> scales = {10, 20, 25, 50};
    return scales;
}

int drawingScale(double largestMm, double boxMm) {
    for (int scale : drawingScales()) {
        if (largestMm / scale <= boxMm) return scale;
    }
    return drawingScales().back();
}

}  // namespace cs
