#include "schedule/bar_sizes.h"

#include <algorithm>

#include "base/ascii_text.h"
#include "base/pi.h"

namespace cs {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMm2PerHundredthIn2 = 6.4516;  // 645.16 mm² per in²
constexpr int kLargestDiameterMm = 100;

// The ASTM A615 sizes: the number, the nominal diameter in inches and the area in hundredths
// of in².
struct UsBar {
    int number;
    double diameterIn;
    std::int64_t areaHundredths;
};
constexpr UsBar kUsBars[] = {
    {3, 0.375, 11},   {4, 0.500, 20},   {5, 0.625, 31},   {6, 0.750, 44},
    {7, 0.875, 60},   {8, 1.000, 79},   {9, 1.128, 100},  {10, 1.270, 127},
    {11, 1.410, 156}, {14, 1.693, 225}, {18, 2.257, 400},
};

// Digits only, at most three of them (so no overflow), as a number.
bool smallNumber(const std::string& s, int& out) {
    if (s.empty() || s.size() > 3) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

std::optional<BarSize> usBar(int number) {
    for (const UsBar& bar : kUsBars) {
        if (bar.number != number) continue;
        BarSize size;
        size.mark = asciiText("#" + std::to_string(number));
        size.diameterMm = bar.diameterIn * kMmPerInch;
        size.areaKey = bar.areaHundredths;
        size.areaMm2 = static_cast<double>(bar.areaHundredths) * kMm2PerHundredthIn2;
        return size;
    }
    return std::nullopt;
}

BarSize metricBar(int diameter) {
    BarSize size;
    size.mark = Text(u"\u00D8") + asciiText(std::to_string(diameter));
    size.diameterMm = diameter;
    size.areaKey = static_cast<std::int64_t>(diameter) * diameter;
    size.areaMm2 = kPi * diameter * diameter / 4;
    return size;
}

}  // namespace

std::optional<BarSet> parseBarSizes(const std::string& text, std::string& problem) {
    const std::string usage =
        "option --bars takes bar diameters in mm (e.g. 12,16,20,25,32) or US sizes (e.g. "
        "#5,#6,#8), not \"" +
        text + "\"";
    BarSet set;
    bool metric = false, us = false;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string item = trimmed(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        int number = 0;
        if (!item.empty() && item[0] == '#') {
            std::optional<BarSize> bar;
            if (smallNumber(item.substr(1), number)) bar = usBar(number);
            if (!bar) {
                problem =
                    "option --bars: \"" + item + "\" is not a US bar size (#3 to #11, #14, #18)";
                return std::nullopt;
            }
            us = true;
            set.sizes.push_back(*bar);
        } else if (smallNumber(item, number)) {
            if (number < 1 || number > kLargestDiameterMm) {
                problem = "option --bars: a diameter is 1 to 100 mm, not " + item;
                return std::nullopt;
            }
            metric = true;
            set.sizes.push_back(metricBar(number));
        } else {
            problem = usage;
            return std::nullopt;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (metric && us) {
        problem =
            "option --bars takes either diameters in mm or US sizes, not both: \"" + text + "\"";
        return std::nullopt;
    }
    set.system = us ? BarSystem::US : BarSystem::Metric;
    std::sort(set.sizes.begin(), set.sizes.end(),
              [](const BarSize& a, const BarSize& b) { return a.areaKey < b.areaKey; });
    set.sizes.erase(
        std::unique(set.sizes.begin(), set.sizes.end(),
                    [](const BarSize& a, const BarSize& b) { return a.areaKey == b.areaKey; }),
        set.sizes.end());
    return set;
}

std::string barSizesText(const BarSet& set) {
    std::string out;
    for (const BarSize& size : set.sizes) {
        if (!out.empty()) out += ',';
        // "Ø20" is written back as the diameter alone, "#8" as it is.
        out += set.system == BarSystem::Metric ? std::to_string(static_cast<int>(size.diameterMm))
                                               : textToUtf8(size.mark);
    }
    return out;
}

}  // namespace cs
