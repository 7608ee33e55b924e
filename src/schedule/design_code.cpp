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
    return limits;
}

CodeDetailing codeDetailing(DesignCode code) {
    CodeDetailing rules;
    const CodeLimits limits = codeLimits(code);
    rules.minPercent = limits.minPercent;
    rules.leastBarsRectangle = limits.leastBarsRectangle;
    rules.leastBarsCircle = limits.leastBarsCircle;
    switch (code) {
        case DesignCode::None:
            break;
        case DesignCode::Aci318:
            rules.lappedMaxPercent = 4;
            rules.couplersMaxPercent = 8;
            break;
        case DesignCode::Ec2:
            rules.leastBarMm = 8;
            rules.lappedMaxPercent = 4;
            rules.couplersMaxPercent = 4;
            rules.walls = true;
            break;
        case DesignCode::Is456:
            rules.leastBarMm = 12;
            rules.lappedMaxPercent = 4;
            rules.couplersMaxPercent = 6;
            rules.codeMaxCentreMm = 300;
            break;
        case DesignCode::Bs8110:
            rules.leastBarMm = 12;
            rules.lappedMaxPercent = 5;
            rules.couplersMaxPercent = 6;
            break;
    }
    return rules;
}

double leastClearSpacingMm(DesignCode code, double diameterMm, double aggregateMm, bool usBar) {
    switch (code) {
        case DesignCode::Aci318:
            return std::max({1.5 * diameterMm, usBar ? 38.1 : 40.0, aggregateMm * 4 / 3});
        case DesignCode::Ec2:
            return std::max({diameterMm, aggregateMm + 5, 20.0});
        case DesignCode::None:
        case DesignCode::Is456:
        case DesignCode::Bs8110:
            break;
    }
    return std::max(diameterMm, aggregateMm + 5);
}

double codeTieMm(DesignCode code, double diameterMm) {
    switch (code) {
        case DesignCode::None:
            return 0;
        case DesignCode::Aci318:
            // #3 up to #10 (32.26 mm) and 32 mm bars, #4 above.
            return diameterMm <= 32.5 ? 10 : 13;
        case DesignCode::Ec2:
        case DesignCode::Is456:
        case DesignCode::Bs8110:
            break;
    }
    return std::max(6.0, diameterMm / 4);
}

double codeTieSpacingMm(DesignCode code, double barMm, double tieMm, double leastDimensionMm) {
    switch (code) {
        case DesignCode::Aci318:
            return std::min({16 * barMm, 48 * tieMm, leastDimensionMm});
        case DesignCode::Ec2:
            return std::min({20 * barMm, leastDimensionMm, 400.0});
        case DesignCode::Is456:
            return std::min({leastDimensionMm, 16 * barMm, 300.0});
        case DesignCode::Bs8110:
            return 12 * barMm;
        case DesignCode::None:
            break;
    }
    return std::min(16 * barMm, leastDimensionMm);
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
