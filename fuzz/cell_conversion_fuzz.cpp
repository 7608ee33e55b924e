// The cell conversions (to a 16-bit integer, to the exact number and its places, to text, to a
// unit) on any cell value: every bit pattern of a number (NaN, infinities, subnormals) and any
// text, in a period and a comma locale.

#include <cstdint>
#include <cstring>

#include "base/failure.h"
#include "fuzz/fuzz_support.h"
#include "intake/cell_conversion.h"
#include "intake/units.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) return 0;
    cs::CellValue value;
    switch (data[0] % 5) {
        case 0:
            value.kind = cs::CellValue::Kind::Empty;
            break;
        case 1:
            value.kind = cs::CellValue::Kind::Number;
            break;
        case 2:
            value.kind = cs::CellValue::Kind::Text;
            break;
        case 3:
            value.kind = cs::CellValue::Kind::Boolean;
            break;
        default:
            value.kind = cs::CellValue::Kind::Error;
            break;
    }
    value.boolean = (data[1] & 1) != 0;
    std::memcpy(&value.number, data + 2, sizeof value.number);
    value.text.assign((size - 10) / 2, u'\0');
    if (!value.text.empty()) std::memcpy(&value.text[0], data + 10, value.text.size() * 2);
    for (char separator : {'.', ','}) {
        cs::NumberLocale locale;
        locale.decimalSeparator = separator;
        try {
            cs::cellToInteger(value, locale, cs::k16BitRange);
        } catch (const cs::Failure& failure) {
            cs::fuzz::reported(failure);
        }
        try {
            const double exact = cs::cellToNumber(value, locale);
            for (int places : {0, 2, 6}) {
                cs::roundedToPlaces(exact, places);
                cs::roundedOnDecimalText(exact, places);
            }
        } catch (const cs::Failure& failure) {
            cs::fuzz::reported(failure);
        }
        try {
            cs::cellToText(value, locale);
        } catch (const cs::Failure& failure) {
            cs::fuzz::reported(failure);
        }
    }
    cs::areaUnitOf(value);
    return 0;
}
