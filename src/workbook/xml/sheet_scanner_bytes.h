#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The byte-level helpers of the sheet scanner: byte classes, UTF-8 and character checks.

namespace cs {
namespace scanner_bytes {

inline constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
inline constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// What a byte means in character data.
enum : std::uint8_t {
    kPlain,      // itself
    kLess,       // markup starts
    kAmpersand,  // a reference starts
    kGreater,    // itself, unless it ends "]]>"
    kCr,         // a line end to normalise
    kSpace,      // in an attribute value: TAB, LF or CR, which become a space
    kQuote,      // in an attribute value: may end it
    kInvalid,    // not allowed in XML
    kMultibyte,  // starts a UTF-8 sequence to check
};

struct ByteClasses {
    std::uint8_t text[256];
    std::uint8_t value[256];
    std::uint8_t name[256];
    // What the usual cell may hold without a closer look: printable ASCII except markup,
    // references and quotes.
    bool usual[256];
};

// name[] bits.
inline constexpr std::uint8_t kNameStart = 1;
inline constexpr std::uint8_t kNameChar = 2;

constexpr ByteClasses makeByteClasses() {
    ByteClasses classes{};
    for (int c = 0; c < 256; ++c) {
        std::uint8_t kind = kPlain;
        if (c >= 0x80) {
            kind = kMultibyte;
        } else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            kind = kInvalid;
        }
        classes.text[c] = kind;
        classes.value[c] = kind;
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
        classes.name[c] = static_cast<std::uint8_t>((letter ? kNameStart | kNameChar : 0) |
                                                    (other ? kNameChar : 0));
    }
    classes.text[static_cast<unsigned char>('<')] = kLess;
    classes.text[static_cast<unsigned char>('&')] = kAmpersand;
    classes.text[static_cast<unsigned char>('>')] = kGreater;
    classes.text[static_cast<unsigned char>('\r')] = kCr;
    classes.value[static_cast<unsigned char>('<')] = kInvalid;
    classes.value[static_cast<unsigned char>('&')] = kAmpersand;
    classes.value[static_cast<unsigned char>('\t')] = kSpace;
    classes.value[static_cast<unsigned char>('\n')] = kSpace;
    classes.value[static_cast<unsigned char>('\r')] = kSpace;
    classes.value[static_cast<unsigned char>('"')] = kQuote;
    classes.value[static_cast<unsigned char>('\'')] = kQuote;
    for (int c = 0x20; c < 0x7F; ++c) {
        classes.usual[c] = c != '<' && c != '>' && c != '&' && c != '"' && c != '\'';
    }
    return classes;
}

inline constexpr ByteClasses kClasses = makeByteClasses();

inline unsigned char byteAt(const char* p) {
    return static_cast<unsigned char>(*p);
}

inline bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// The length of the UTF-8 sequence at p when it is one character that XML allows (2 to 4);
// 0 when it is not; -1 when the bytes end inside it.
inline int utf8Length(const char* p, const char* end) {
    const unsigned char lead = byteAt(p);
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (end - p < length) return -1;
    if (byteAt(p + 1) < low || byteAt(p + 1) > high) return 0;
    for (int i = 2; i < length; ++i) {
        if ((byteAt(p + i) & 0xC0) != 0x80) return 0;
    }
    // U+FFFE and U+FFFF are not characters.
    if (lead == 0xEF && byteAt(p + 1) == 0xBF && byteAt(p + 2) >= 0xBE) return 0;
    return length;
}

inline bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

inline int encodeUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

inline int digitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// 1 when the bytes at p start with `s`, 0 when they do not, -1 when they end first and what
// there is matches.
inline int startsWith(const char* p, const char* end, std::string_view s) {
    const auto available = static_cast<std::size_t>(end - p);
    const std::size_t n = std::min(available, s.size());
    if (std::memcmp(p, s.data(), n) != 0) return 0;
    return n == s.size() ? 1 : -1;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

inline std::string_view viewOf(const char* begin, const char* end) {
    return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

}  // namespace scanner_bytes
}  // namespace cs
