#include "workbook/xml/escaped_text.h"

namespace cs {
namespace {

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The code unit of the escape at text[at], or -1 when there is none there.
int escapeAt(const Text& text, std::size_t at) {
    if (at + 7 > text.size() || text[at] != u'_' || text[at + 1] != u'x' || text[at + 6] != u'_') {
        return -1;
    }
    int value = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        int digit = hexDigit(text[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

void decodeEscapedText(Text& text) {
    std::size_t first = text.find(u"_x");
    if (first == Text::npos) return;
    // Decoding only shrinks the text, so it is written over itself.
    std::size_t out = first;
    for (std::size_t in = first; in < text.size();) {
        int unit = text[in] == u'_' ? escapeAt(text, in) : -1;
        if (unit >= 0) {
            text[out++] = static_cast<char16_t>(unit);
            in += 7;
        } else {
            text[out++] = text[in++];
        }
    }
    text.resize(out);
}

}  // namespace cs
