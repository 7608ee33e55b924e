#pragma once

#include <optional>
#include <string>

namespace cs {

// --code: the design code whose limits the bar choice keeps.
enum class DesignCode { None, Aci318, Ec2, Is456, Bs8110 };

// A code's limits on a column's longitudinal bars.
struct CodeLimits {
    // The steel ratio's bounds in percent of the gross area; none without a code.
    std::optional<double> minPercent;
    std::optional<double> maxPercent;
    int leastBarsRectangle = 4;
    int leastBarsCircle = 6;
    // The least clear spacing between neighbouring bars: max(1.5 d, 40 mm) in ACI 318,
    // max(d, 25 mm) otherwise.
    bool aciSpacing = false;
};

CodeLimits codeLimits(DesignCode code);

// The least clear spacing between neighbouring bars of diameter `diameterMm`, in mm.
double leastClearSpacing(const CodeLimits& limits, double diameterMm);

// "aci318", "ec2", "is456", "bs8110" or "none", letter case aside; nullopt for anything else.
std::optional<DesignCode> parseDesignCode(const std::string& name);

// As --code takes it ("aci318") and as a report names it ("ACI 318").
std::string codeOptionName(DesignCode code);
std::string codeTitle(DesignCode code);

}  // namespace cs
