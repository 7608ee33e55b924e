#include "intake/cell_conversion.h"

#include "base/failure.h"

namespace cs {
namespace {

std::string quoted(const Text& text) {
    return "\"" + textToUtf8(text) + "\"";
}

}  // namespace

int16 cellToInt16(const CellValue& value, const NumberLocale& locale) {
    double number = 0;
    switch (value.kind) {
        case CellValue::Kind::Empty:
            return 0;
        case CellValue::Kind::Boolean:
            return value.boolean ? 1 : 0;
        case CellValue::Kind::Error:
            throw Failure(
                ErrorNumber::TypeMismatch,
                "holds the error value " + textToUtf8(value.text) + ", which is not a number");
        case CellValue::Kind::Number:
            number = value.number;
            break;
        case CellValue::Kind::Text:
            if (!parseLocaleNumber(value.text, locale, number)) {
                throw Failure(ErrorNumber::TypeMismatch,
                              "holds " + quoted(value.text) + ", which is not a number");
            }
            break;
    }
    try {
        return roundToInt16(number);
    } catch (const Failure&) {
        // Described only when it fails: formatting every value would cost a tenth of the run.
        std::string shown = value.kind == CellValue::Kind::Text ? quoted(value.text)
                                                                : generalNumberText(number, locale);
        throw Failure(ErrorNumber::Overflow,
                      "holds " + shown + ", which is outside -32768 to 32767");
    }
}

Text cellToText(const CellValue& value, const NumberLocale& locale) {
    switch (value.kind) {
        case CellValue::Kind::Empty:
            return Text();
        case CellValue::Kind::Text:
            return value.text;
        case CellValue::Kind::Number:
            return asciiText(generalNumberText(value.number, locale));
        case CellValue::Kind::Boolean:
            return value.boolean ? Text(u"TRUE") : Text(u"FALSE");
        case CellValue::Kind::Error:
            break;
    }
    throw Failure(ErrorNumber::TypeMismatch,
                  "holds the error value " + textToUtf8(value.text) + ", which is not a text");
}

}  // namespace cs
