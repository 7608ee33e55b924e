#include "intake/cell_conversion.h"

#include <cmath>

#include "base/failure.h"
#include "base/one_line.h"

namespace cs {
namespace {

std::string quoted(const Text& text) {
    return "\"" + textToUtf8(text) + "\"";
}

std::string separatorName(char separator) {
    if (separator == '.') return "a period";
    if (separator == ',') return "a comma";
    return std::string("'") + separator + "'";
}

// Error 13 for a text that is not a number; when it would be one with the other decimal
// separator (an export written under another locale), a hint says which each one uses.
Failure notANumber(const Text& text, const NumberLocale& locale) {
    Failure failure(ErrorNumber::TypeMismatch, "holds " + quoted(text) + ", which is not a number");
    NumberLocale other = locale;
    other.decimalSeparator = locale.decimalSeparator == '.' ? ',' : '.';
    double ignored = 0;
    if (!parseLocaleNumber(text, other, ignored)) return failure;
    const std::string localeName = locale.name.empty() ? "the locale" : "the locale " + locale.name;
    return failure.withHint("the text uses " + separatorName(other.decimalSeparator) +
                            " as its decimal separator, " + localeName + " " +
                            separatorName(locale.decimalSeparator));
}

// The number a cell holds, before any rounding.
double numberIn(const CellValue& value, const NumberLocale& locale) {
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
                throw notANumber(value.text, locale);
            }
            break;
    }
    return number;
}

}  // namespace

std::int32_t cellToInteger(const CellValue& value, const NumberLocale& locale,
                           const ValueRange& range) {
    return cellToRoundedNumber(value, locale, range).rounded;
}

RoundedCellNumber cellToRoundedNumber(const CellValue& value, const NumberLocale& locale,
                                      const ValueRange& range) {
    const double number = numberIn(value, locale);
    try {
        // A number in the range is finite, so it is the one cellToNumber gives too.
        return {roundToRange(number, range), number};
    } catch (const Failure&) {
        // Described only when it fails: formatting every value would cost a tenth of the run.
        std::string shown = value.kind == CellValue::Kind::Text ? quoted(value.text)
                                                                : generalNumberText(number, locale);
        throw Failure(ErrorNumber::Overflow, "holds " + shown + ", which is outside " +
                                                 std::to_string(range.min) + " to " +
                                                 std::to_string(range.max))
            .ofLimit();
    }
}

double cellToNumber(const CellValue& value, const NumberLocale& locale) {
    const double number = numberIn(value, locale);
    if (!std::isfinite(number)) {
        std::string shown = value.kind == CellValue::Kind::Text ? quoted(value.text)
                                                                : generalNumberText(number, locale);
        throw Failure(ErrorNumber::Overflow, "holds " + shown + ", which is too large a number");
    }
    return number;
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

std::string quotedOnOneLine(const Text& text) {
    return "\"" + onOneLine(textToUtf8(text)) + "\"";
}

bool isOverstressedMark(const CellValue& value) {
    return value.kind == CellValue::Kind::Text && value.text.compare(0, 3, u"O/S") == 0;
}

}  // namespace cs
