#include "output/drawing/win_ansi.h"

#include "base/text.h"

namespace cs {
namespace {

// Windows-1252 from 0x80 to 0x9F; 0 where it has no character. From 0xA0 up it is Latin-1.
constexpr char16_t kHighRow[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

unsigned char winAnsiByte(char32_t character) {
    if (character >= 0x20 && character < 0x7F) return static_cast<unsigned char>(character);
    if (character >= 0xA0 && character <= 0xFF) return static_cast<unsigned char>(character);
    for (int i = 0; i < 32; ++i) {
        if (kHighRow[i] != 0 && kHighRow[i] == character)
            return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

std::string winAnsiText(const std::string& utf8, std::size_t* missing) {
    return winAnsiTextWith(utf8, [missing](char32_t) {
        if (missing != nullptr) ++*missing;
        return std::string(1, '?');
    });
}

std::string winAnsiTextWith(const std::string& utf8,
                            const std::function<std::string(char32_t)>& missing) {
    Text text;
    if (!utf8ToText(utf8, text)) text = Text(1, u'?');
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A pair of surrogates is one character, which WinAnsi lacks anyway.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        const unsigned char byte = winAnsiByte(c);
        if (byte != 0) {
            out += static_cast<char>(byte);
        } else {
            out += missing(c);
        }
    }
    return out;
}

}  // namespace cs
