#include "workbook/xlsx_write/column_width.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "workbook/xlsx_write/worksheet_xml.h"

namespace cs {
namespace {

// Advance widths of the characters U+0020 to U+007E in Calibri and Calibri Bold, in font units
// (2048 to the em); a digit is 1038.
constexpr int kDigitAdvance = 1038;
constexpr int kRegular[95] = {
    463,  667,  821,  1020, 1038, 1464, 1397, 452,  621,  621,  1020, 1020, 511,  627,  517,  791,
    1038, 1038, 1038, 1038, 1038, 1038, 1038, 1038, 1038, 1038, 548,  548,  1020, 1020, 1020, 949,
    1831, 1185, 1114, 1092, 1260, 1000, 941,  1292, 1276, 516,  653,  1064, 861,  1751, 1322, 1356,
    1058, 1378, 1112, 941,  998,  1314, 1162, 1822, 1063, 998,  959,  628,  791,  628,  1020, 1020,
    596,  981,  1076, 866,  1076, 1019, 625,  964,  1076, 470,  490,  931,  470,  1636, 1076, 1080,
    1076, 1076, 714,  801,  686,  1076, 925,  1464, 887,  927,  809,  644,  943,  644,  1020,
};
constexpr int kBold[95] = {
    463,  667,  898,  1020, 1038, 1493, 1443, 478,  638,  638,  1020, 1020, 528,  627,  547,  880,
    1038, 1038, 1038, 1038, 1038, 1038, 1038, 1038, 1038, 1038, 565,  565,  1020, 1020, 1020, 949,
    1840, 1241, 1148, 1084, 1291, 999,  940,  1305, 1292, 546,  678,  1120, 866,  1790, 1349, 1385,
    1090, 1405, 1153, 968,  1014, 1337, 1211, 1856, 1128, 1064, 979,  665,  880,  665,  1020, 1020,
    615,  1011, 1099, 857,  1099, 1031, 648,  971,  1099, 503,  523,  983,  503,  1666, 1099, 1101,
    1099, 1099, 728,  817,  710,  1099, 969,  1526, 941,  970,  814,  704,  973,  704,  1020,
};

// East Asian wide and fullwidth characters: Hangul Jamo, CJK and Yi, Hangul syllables, CJK
// compatibility, fullwidth forms.
bool isWide(char16_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

template <typename Unit>
double widthInDigits(const Unit* units, std::size_t size, bool bold) {
    const int* advances = bold ? kBold : kRegular;
    double width = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<char16_t>(units[i]);
        if (c >= 0x20 && c <= 0x7E) {
            width += static_cast<double>(advances[c - 0x20]) / kDigitAdvance;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            // The second half of a pair: the first half counted the character.
        } else if (isWide(c) || (c >= 0xD800 && c <= 0xDBFF)) {
            width += 2;
        } else if (c >= 0x20) {
            width += 1;
        }
    }
    return width;
}

}  // namespace

double textWidthInDigits(const Text& text, bool bold) {
    return widthInDigits(text.data(), text.size(), bold);
}

double asciiWidthInDigits(std::string_view text, bool bold) {
    return widthInDigits(reinterpret_cast<const unsigned char*>(text.data()), text.size(), bold);
}

std::string shownNumberText(double number) {
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e11)
        return std::to_string(static_cast<long long>(number));
    return numberXml(number).substr(0, 11);
}

Text shownText(const CellValue& value) {
    switch (value.kind) {
        case CellValue::Kind::Number:
            return asciiText(shownNumberText(value.number));
        case CellValue::Kind::Boolean:
            return value.boolean ? u"TRUE" : u"FALSE";
        case CellValue::Kind::Text:
        case CellValue::Kind::Error:
            return value.text;
        case CellValue::Kind::Empty:
            break;
    }
    return Text();
}

double fittedColumnWidth(double digits) {
    constexpr double kDigitPixels = 7, kPaddingPixels = 5, kMaxWidth = 255;
    const double characters = std::ceil(digits * 100 - 1e-9) / 100;
    const double width =
        std::floor((characters * kDigitPixels + kPaddingPixels) / kDigitPixels * 256) / 256;
    return std::min(width, kMaxWidth);
}

}  // namespace cs
