#include "intake/units.h"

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
            break;
    }
    return LengthUnit::Inch;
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
            break;
    }
    return 25.4;
}

double squareMillimetresIn(AreaUnit unit) {
    // Whole for the metric units, and 25.4 × 25.4 is the double nearest 645.16.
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
            break;
    }
    return "in";
}

int decimalPlaces(AreaUnit unit) {
    switch (unit) {
        case AreaUnit::SquareMillimetre:
            return 0;
        case AreaUnit::SquareMetre:
            return 6;
        case AreaUnit::SquareCentimetre:
        case AreaUnit::SquareInch:
            break;
    }
    return 2;
}

LengthUnit defaultSectionUnit(AreaUnit unit) {
    return unit == AreaUnit::SquareInch ? LengthUnit::Inch : LengthUnit::Millimetre;
}

std::optional<AreaUnit> parseAreaUnit(const Text& text) {
    // Blanks and letter case aside, the superscript two as a plain one.
    std::string s;
    for (char16_t c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0') continue;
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
    for (LengthUnit side :
         {LengthUnit::Millimetre, LengthUnit::Centimetre, LengthUnit::Metre, LengthUnit::Inch}) {
        const std::string name = unitName(side);
        if (s == name + "2" || s == name + "^2" || s == "sq" + name || s == "sq." + name) {
            switch (side) {
                case LengthUnit::Millimetre:
                    return AreaUnit::SquareMillimetre;
                case LengthUnit::Centimetre:
                    return AreaUnit::SquareCentimetre;
                case LengthUnit::Metre:
                    return AreaUnit::SquareMetre;
                case LengthUnit::Inch:
                    return AreaUnit::SquareInch;
            }
        }
    }
    return std::nullopt;
}

std::optional<AreaUnit> areaUnitOf(const CellValue& cell) {
    if (cell.kind != CellValue::Kind::Text) return std::nullopt;
    return parseAreaUnit(cell.text);
}

std::optional<LengthUnit> parseLengthUnit(const std::string& text) {
    for (LengthUnit unit :
         {LengthUnit::Millimetre, LengthUnit::Centimetre, LengthUnit::Metre, LengthUnit::Inch}) {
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
