#include "intake/units.h"

#include <vector>

namespace cs {
namespace {

// The length whose square the area unit is.
LengthUnit sideOf(AreaUnit unit) {
    switch (unit) {
        case AreaUnit::SquareMillimetre:
            return LengthUnit::Millimetre;
        case AreaUnit::SquareCentimetre:
            return LengthUnit::Centimetre;
        case AreaUnit::SquareMetre:
            return LengthUnit::Metre;
        case AreaUnit::SquareInch:
            return LengthUnit::Inch;
        case AreaUnit::SquareFoot:
            break;
    }
    return LengthUnit::Foot;
}

AreaUnit squareOf(LengthUnit side) {
    switch (side) {
        case LengthUnit::Millimetre:
            return AreaUnit::SquareMillimetre;
        case LengthUnit::Centimetre:
            return AreaUnit::SquareCentimetre;
        case LengthUnit::Metre:
            return AreaUnit::SquareMetre;
        case LengthUnit::Inch:
            return AreaUnit::SquareInch;
        case LengthUnit::Foot:
            break;
    }
    return AreaUnit::SquareFoot;
}

// The other names a length unit's text may use: "inch" for in, "foot" and "feet" for ft.
std::vector<std::string> spellings(LengthUnit side) {
    std::vector<std::string> names = {unitName(side)};
    if (side == LengthUnit::Inch) names.push_back("inch");
    if (side == LengthUnit::Foot) {
        names.push_back("foot");
        names.push_back("feet");
    }
    return names;
}

}  // namespace

double millimetresIn(LengthUnit unit) {
    switch (unit) {
        case LengthUnit::Millimetre:
            return 1;
        case LengthUnit::Centimetre:
            return 10;
        case LengthUnit::Metre:
            return 1000;
        case LengthUnit::Inch:
            return 25.4;
        case LengthUnit::Foot:
            break;
    }
    return 304.8;
}

double squareMillimetresIn(AreaUnit unit) {
    // Whole for the metric units; 25.4 × 25.4 is the double nearest 645.16, and so on.
    const double side = millimetresIn(sideOf(unit));
    return side * side;
}

std::string unitName(AreaUnit unit) {
    return unitName(sideOf(unit)) + "\xC2\xB2";
}

std::string unitName(LengthUnit unit) {
    switch (unit) {
        case LengthUnit::Millimetre:
            return "mm";
        case LengthUnit::Centimetre:
            return "cm";
        case LengthUnit::Metre:
            return "m";
        case LengthUnit::Inch:
            return "in";
        case LengthUnit::Foot:
            break;
    }
    return "ft";
}

int decimalPlaces(AreaUnit unit) {
    switch (unit) {
        case AreaUnit::SquareMillimetre:
            return 0;
        case AreaUnit::SquareMetre:
        case AreaUnit::SquareFoot:
            return 6;
        case AreaUnit::SquareCentimetre:
        case AreaUnit::SquareInch:
            break;
    }
    return 2;
}

LengthUnit defaultSectionUnit(AreaUnit unit) {
    return isImperial(unit) ? LengthUnit::Inch : LengthUnit::Millimetre;
}

bool isImperial(AreaUnit unit) {
    return isImperial(sideOf(unit));
}

bool isImperial(LengthUnit unit) {
    return unit == LengthUnit::Inch || unit == LengthUnit::Foot;
}

std::optional<std::string> foldedUnitText(const Text& text) {
    std::string s;
    for (char16_t c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0' || c == u'.')
            continue;
        if (c == u'\u00B2') {
            s += '2';
        } else if (c >= u'A' && c <= u'Z') {
            s += static_cast<char>(c - u'A' + u'a');
        } else if (c < 0x80) {
            s += static_cast<char>(c);
        } else {
            return std::nullopt;
        }
    }
    return s;
}

std::optional<AreaUnit> parseAreaUnit(const Text& text) {
    const std::optional<std::string> folded = foldedUnitText(text);
    if (!folded) return std::nullopt;
    return parseFoldedAreaUnit(*folded);
}

std::optional<AreaUnit> parseFoldedAreaUnit(const std::string& s) {
    for (LengthUnit side : kLengthUnits) {
        for (const std::string& name : spellings(side)) {
            if (s == name + "2" || s == name + "^2" || s == "sq" + name) return squareOf(side);
        }
    }
    return std::nullopt;
}

std::optional<AreaUnit> areaUnitOf(const CellValue& cell) {
    if (cell.kind != CellValue::Kind::Text) return std::nullopt;
    return parseAreaUnit(cell.text);
}

std::optional<LengthUnit> parseLengthUnit(const std::string& text) {
    for (LengthUnit unit : kLengthUnits) {
        if (text == unitName(unit)) return unit;
    }
    return std::nullopt;
}

double sectionAreaIn(AreaUnit unit, double first, double second, LengthUnit lengths) {
    const double product = first * second;
    if (lengths == sideOf(unit)) return product;
    // Scaled by a factor of 1 or more, so that whole ratios (10, 1000) stay exact.
    const double lengthMm = millimetresIn(lengths);
    const double sideMm = millimetresIn(sideOf(unit));
    if (lengthMm >= sideMm) {
        const double scale = lengthMm / sideMm;
        return product * (scale * scale);
    }
    const double scale = sideMm / lengthMm;
    return product / (scale * scale);
}

}  // namespace cs
