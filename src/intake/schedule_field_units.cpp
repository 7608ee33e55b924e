#include "intake/schedule_field_units.h"

#include <string>

#include "intake/cell_conversion.h"

namespace cs {
namespace {

std::optional<double> millimetresPer(const std::string& unit) {
    std::optional<LengthUnit> length = parseLengthUnit(unit);
    if (!length) return std::nullopt;
    return millimetresIn(*length);
}

}  // namespace

std::optional<double> millimetresPerLengthText(const Text& text) {
    std::optional<std::string> s = foldedUnitText(text);
    if (!s) return std::nullopt;
    return millimetresPer(*s);
}

std::optional<double> areaPerLengthText(const Text& text) {
    std::optional<std::string> s = foldedUnitText(text);
    if (!s) return std::nullopt;
    const std::size_t slash = s->find('/');
    if (slash == std::string::npos) return std::nullopt;
    std::optional<AreaUnit> areaUnit = parseFoldedAreaUnit(s->substr(0, slash));
    std::optional<double> perLength = millimetresPer(s->substr(slash + 1));
    if (!areaUnit || !perLength) return std::nullopt;
    return squareMillimetresIn(*areaUnit) / *perLength;
}

ScheduleFieldUnits readScheduleFieldUnits(const HostReading& host,
                                          const ScheduleFieldColumns& columns,
                                          LengthUnit sectionLengths,
                                          std::vector<Notice>& warnings) {
    ScheduleFieldUnits units;
    auto unitText = [&](std::int32_t column) {
        const CellValue cell = host.readCell(kUnitRow, column);
        return cell.kind == CellValue::Kind::Text ? cell.text : Text();
    };
    if (columns.station != 0) {
        const Text text = unitText(columns.station);
        units.mmPerStation =
            text.empty() ? millimetresIn(sectionLengths) : millimetresPerLengthText(text);
        if (!units.mmPerStation) {
            warnings.push_back(
                {Notice::Kind::Warning,
                 host.cellPlace(kUnitRow, columns.station) + " gives the station the unit " +
                     quotedOnOneLine(text) +
                     ", which is not mm, cm, m, in or ft: the schedule weighs its storeys "
                     "equally, not by their heights",
                 std::nullopt});
        }
    }
    auto shearUnit = [&](std::int32_t column, std::optional<double>& out) {
        if (column == 0) return;
        const Text text = unitText(column);
        out = areaPerLengthText(text);
        if (out) return;
        warnings.push_back(
            {Notice::Kind::Warning,
             host.cellPlace(kUnitRow, column) + " gives the shear reinforcement " +
                 (text.empty() ? std::string("no unit") : "the unit " + quotedOnOneLine(text)) +
                 ", not an area per length such as mm²/m: the schedule's ties do "
                 "not follow it",
             std::nullopt});
    };
    shearUnit(columns.shearMajor, units.shearMajorMm2PerMm);
    shearUnit(columns.shearMinor, units.shearMinorMm2PerMm);
    return units;
}

}  // namespace cs
