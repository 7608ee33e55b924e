#include "schedule/design_code.h"

#include <algorithm>

#include "base/ascii_text.h"

namespace cs {
namespace {

struct CodeRow {
    DesignCode code;
    const char* option;
    const char* title;
    double minPercent, maxPercent;
    int leastRectangle, leastCircle;
};

// The ratio bounds and least bar counts each code sets for a column (EC2's recommended values).
constexpr CodeRow kCodes[] = {
    {DesignCode::Aci318, "aci318", "ACI 318", 1, 8, 4, 6},
    {DesignCode::Ec2, "ec2", "EC2", 0.2, 4, 4, 4},
    {DesignCode::Is456, "is456", "IS 456", 0.8, 4, 4, 6},
    {DesignCode::Bs8110, "bs8110", "BS 8110", 0.4, 6, 4, 6},
};

const CodeRow* rowOf(DesignCode code) {
    for (const CodeRow& row : kCodes) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

}  // namespace

CodeLimits codeLimits(DesignCode code) {
    CodeLimits limits;
    const CodeRow* row = rowOf(code);
    if (row == nullptr) return limits;
    limits.minPercent = row->minPercent;
    limits.maxPercent = row->maxPercent;
    limits.leastBarsRectangle = row->leastRectangle;
    limits.leastBarsCircle = row->leastCircle;
    limits.aciSpacing = code == DesignCode::Aci318;
    return limits;
}

double leastClearSpacing(const CodeLimits& limits, double diameterMm) {
    return limits.aciSpacing ? std::max(1.5 * diameterMm, 40.0) : std::max(diameterMm, 25.0);
}

std::optional<DesignCode> parseDesignCode(const std::string& name) {
    const std::string code = lowered(name);
    if (code == "none") return DesignCode::None;
    for (const CodeRow& row : kCodes) {
        if (code == row.option) return row.code;
    }
    return std::nullopt;
}

std::string codeOptionName(DesignCode code) {
    const CodeRow* row = rowOf(code);
    return row != nullptr ? row->option : "none";
}

std::string codeTitle(DesignCode code) {
    const CodeRow* row = rowOf(code);
    return row != nullptr ? row->title : "no design code";
}

}  // namespace cs
