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
};

CodeLimits codeLimits(DesignCode code);

// A code's detailing rules for a column's bars and ties, as the schedule keeps them. The clauses
// (ACI 318-19, EN 1992-1-1, IS 456:2000, BS 8110-1:1997):
//
//   rule                  ACI 318            EC2                 IS 456             BS 8110
//   least bar             none               8 mm   9.5.2(1)     12 mm 26.5.3.1(d)  12 mm 3.12.5.4
//   least bars, rect/circ 4 / 6 (6 as with  4 / 4  9.5.2(4)     4 / 6 26.5.3.1(c)  4 / 6 (practice)
//                         spirals) 10.7.3.1
//   least ratio           1 %   10.6.1.1     0.2 %  9.5.2(2)     0.8 % 26.5.3.1(a)  0.4 % 3.12.5.3
//   greatest, lapped      4 %   R10.6.1.1    4 %    9.5.2(3)     4 %   26.5.3.1(a)  5 % 3.12.6.2
//                                                                                   (10 at laps)
//   greatest, couplers    8 %   10.6.1.1     4 %    9.5.2(3)     6 %   26.5.3.1(a)  6 %   3.12.6.2
//   least clear spacing   max(1.5 d, 40 mm   max(d, agg + 5,     max(d, agg + 5)    max(d, agg + 5)
//                         or 1.5 in, 4/3     20 mm) 8.2(2)       26.3.2             3.12.11.1
//                         agg) 25.2.3
//   greatest centres      office             wall (9.6.1: long   300 mm             office
//                                            ≥ 4 × short): min(  26.5.3.1(g)
//                                            3 t, 400) 9.6.2(3);
//                                            else office
//   tie diameter          #3 (10 mm) to #10  max(6, d / 4)       max(6, d / 4)      max(6, d / 4)
//                         (32 mm), #4 (13)   9.5.3(1)            26.5.3.2(c)        3.12.7.1
//                         above 25.7.2.2
//   tie spacing           min(16 d, 48 t,    min(20 d, least     min(least dim,     12 d 3.12.7.1
//                         least dim)         dim, 400), × 0.6    16 d, 300)
//                         25.7.2.1           near beams, laps    26.5.3.2(c)
//                                            9.5.3(3), (4)
//   restrained bars       every corner and alternate bar, none more than 150 mm clear from a
//                         restrained one: 25.7.2.3, EC2 9.5.3(6), IS 456 26.5.3.2(b), 3.12.7.2
//   never lapped          #14, #18 25.5.1.1
//   offset bars           bent 1 in 6, dowels where a face steps 75 mm or more: 10.7.4.1, 10.7.4.2
//
// Without a code: no least bar, ratio or code spacing; clear spacing max(d, agg + 5); ties at
// --ties and min(16 d, the least dimension).
struct CodeDetailing {
    double leastBarMm = 0;
    int leastBarsRectangle = 4;
    int leastBarsCircle = 6;
    std::optional<double> minPercent;
    // The greatest ratio where the bars are lapped, and with couplers (at least the first).
    std::optional<double> lappedMaxPercent;
    std::optional<double> couplersMaxPercent;
    // The code's own greatest centre spacing between neighbouring bars (IS 456: 300 mm).
    std::optional<double> codeMaxCentreMm;
    bool walls = false;  // EC2 9.6.1: a member whose long side is ≥ 4 × its short side
};

CodeDetailing codeDetailing(DesignCode code);

// The least clear spacing between neighbouring bars of diameter `diameterMm` under `code`, with
// aggregate of `aggregateMm`; `usBar` takes ACI's 1.5 in in place of 40 mm.
double leastClearSpacingMm(DesignCode code, double diameterMm, double aggregateMm, bool usBar);

// The least tie diameter `code` asks for bars of `diameterMm`; 0 without a code.
double codeTieMm(DesignCode code, double diameterMm);

// The greatest tie spacing `code` allows, before rounding: bars of `barMm`, ties of `tieMm`, the
// section's least dimension `leastDimensionMm`.
double codeTieSpacingMm(DesignCode code, double barMm, double tieMm, double leastDimensionMm);

// "aci318", "ec2", "is456", "bs8110" or "none", letter case aside; nullopt for anything else.
std::optional<DesignCode> parseDesignCode(const std::string& name);

// As --code takes it ("aci318") and as a report names it ("ACI 318").
std::string codeOptionName(DesignCode code);
std::string codeTitle(DesignCode code);

}  // namespace cs
