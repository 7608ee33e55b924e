#include "workbook/sheet_scanner.h"

#include <algorithm>
#include <cstring>

#include "workbook/limits.h"
#include "workbook/shared_strings_walk.h"
#include "workbook/worksheet_walk.h"

namespace cs {
namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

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
constexpr std::uint8_t kNameStart = 1;
constexpr std::uint8_t kNameChar = 2;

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

constexpr ByteClasses kClasses = makeByteClasses();

inline unsigned char byteAt(const char* p) {
    return static_cast<unsigned char>(*p);
}

inline bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// The length of the UTF-8 sequence at p when it is one character that XML allows (2 to 4);
// 0 when it is not; -1 when the bytes end inside it.
int utf8Length(const char* p, const char* end) {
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

bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

int encodeUtf8(char32_t c, char* out) {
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

int digitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// 1 when the bytes at p start with `s`, 0 when they do not, -1 when they end first and what
// there is matches.
int startsWith(const char* p, const char* end, std::string_view s) {
    const auto available = static_cast<std::size_t>(end - p);
    const std::size_t n = std::min(available, s.size());
    if (std::memcmp(p, s.data(), n) != 0) return 0;
    return n == s.size() ? 1 : -1;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view viewOf(const char* begin, const char* end) {
    return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

}  // namespace

template <class Walk>
XmlScanner<Walk>::XmlScanner(Walk& walk)
    : walk_(walk),
      open_(new Open[static_cast<std::size_t>(kMaxXmlDepth)]),
      names_(new char[static_cast<std::size_t>(kMaxXmlDepth) * kMaxName]) {}

template <class Walk>
bool XmlScanner<Walk>::stop() {
    unsupported_ = true;
    carry_.clear();
    carry_.shrink_to_fit();
    return false;
}

template <class Walk>
bool XmlScanner<Walk>::feed(const char* data, std::size_t size) {
    if (unsupported_) return false;
    const char* p = data;
    const char* const end = data + size;
    while (!carry_.empty() && p < end) {
        // Complete the broken token: up to a '>', and at least as many bytes as are carried.
        // A try that fails is repeated only once the carry has doubled, so that a token cut
        // into many small chunks still costs time in proportion to its length.
        const auto available = static_cast<std::size_t>(end - p);
        const std::size_t skip = std::min(carry_.size() - 1, available);
        const void* gt = skip < available ? std::memchr(p + skip, '>', available - skip) : nullptr;
        const char* upTo = gt != nullptr ? static_cast<const char*>(gt) + 1 : end;
        carry_.append(p, upTo);
        p = upTo;
        if (carry_.size() > kMaxToken) return stop();
        if (carry_.size() < 2 * carryTried_) continue;
        if (!scanCarry()) return false;
    }
    if (p == end) return true;
    const char* rest = scan(p, end);
    if (rest == nullptr) return stop();
    carry_.assign(rest, end);
    carryTried_ = 0;
    if (carry_.size() > kMaxToken) return stop();
    return true;
}

// Scans what is carried; false when the part is left to expat.
template <class Walk>
bool XmlScanner<Walk>::scanCarry() {
    const char* rest = scan(carry_.data(), carry_.data() + carry_.size());
    if (rest == nullptr) return stop();
    const auto consumed = static_cast<std::size_t>(rest - carry_.data());
    carry_.erase(0, consumed);
    carryTried_ = consumed == 0 ? carry_.size() : 0;
    return true;
}

template <class Walk>
bool XmlScanner<Walk>::finish() {
    if (unsupported_) return false;
    if (!carry_.empty() && !scanCarry()) return false;
    // A token cut off at the end, no root, or an element left open: expat says which.
    if (!carry_.empty() || stage_ != Stage::Epilog) return stop();
    return true;
}

// Scans whole tokens from p; returns where the first one that the bytes cut off starts (end
// when none is), or nullptr when the part is left to expat.
template <class Walk>
const char* XmlScanner<Walk>::scan(const char* p, const char* end) {
    bufferStart_ = p;
    if (stage_ == Stage::Start) {
        const char* q = scanStart(p, end);
        if (q == nullptr) return unsupported_ ? nullptr : p;
        p = q;
    }
    while (p < end) {
        if (*p == '<') {
            pendingCr_ = false;
            if (end - p < 2) return p;
            const char next = p[1];
            const char* q = nullptr;
            if (next == 'c' && stage_ == Stage::Root) {
                q = scanUsualCell(p, end);
                if (q != nullptr) {
                    p = q;
                    continue;
                }
            }
            if (next == '/') {
                q = stage_ == Stage::Root ? scanEndTag(p, end) : unsupported();
            } else if (next == '!' || next == '?' || stage_ == Stage::Epilog) {
                // Comments, CDATA, a DTD, processing instructions (none in the parts this
                // scanner reads), or a second root.
                q = unsupported();
            } else {
                q = scanStartTag(p, end);
            }
            if (q == nullptr) return unsupported_ ? nullptr : p;
            p = q;
            continue;
        }
        if (stage_ == Stage::Root) {
            p = scanText(p, end);
            if (p == nullptr) return nullptr;
        } else {
            // Outside the root only white space may stand.
            while (p < end && isSpace(*p)) ++p;
        }
        // Text stops at markup, at the end, or before a character or reference cut off.
        if (p < end && *p != '<') return stage_ == Stage::Root ? p : unsupported();
    }
    return p;
}

// The very start of the part: a UTF-8 byte order mark, then perhaps the XML declaration.
template <class Walk>
const char* XmlScanner<Walk>::scanStart(const char* p, const char* end) {
    const int bom = startsWith(p, end, "\xEF\xBB\xBF");
    if (bom < 0) return incomplete();
    if (bom > 0) p += 3;
    const int declaration = startsWith(p, end, "<?xml");
    if (declaration < 0) return incomplete();
    if (declaration > 0) {
        if (end - p < 6) return incomplete();
        // "<?xml-stylesheet" and the like are processing instructions, left to expat later.
        if (isSpace(p[5])) {
            p = scanDeclaration(p, end);
            if (p == nullptr) return nullptr;
        }
    }
    stage_ = Stage::Prolog;
    return p;
}

// <?xml version="1.0" encoding="UTF-8" standalone="yes"?>, as every writer puts it; another
// version or encoding is left to expat.
template <class Walk>
const char* XmlScanner<Walk>::scanDeclaration(const char* p, const char* end) {
    constexpr std::ptrdiff_t kLongest = 512;
    const char* limit = end - p > kLongest ? p + kLongest : end;
    const char* close = p + 5;
    while (close + 1 < limit && !(close[0] == '?' && close[1] == '>')) ++close;
    if (close + 1 >= limit) return limit == end ? incomplete() : unsupported();

    const char* s = p + 5;
    auto spaces = [&]() {
        const char* from = s;
        while (s < close && isSpace(*s)) ++s;
        return s > from;
    };
    auto pseudoAttribute = [&](std::string_view name, std::string_view& value) {
        if (static_cast<std::size_t>(close - s) < name.size() ||
            std::string_view(s, name.size()) != name) {
            return false;
        }
        s += name.size();
        spaces();
        if (s == close || *s != '=') return false;
        ++s;
        spaces();
        if (s == close || (*s != '"' && *s != '\'')) return false;
        const char quote = *s++;
        const char* begin = s;
        while (s < close && *s != quote) ++s;
        if (s == close) return false;
        value = viewOf(begin, s);
        ++s;
        return true;
    };
    std::string_view value;
    if (!spaces() || !pseudoAttribute("version", value) || value != "1.0") return unsupported();
    bool space = spaces();
    if (space && s < close && *s == 'e') {
        if (!pseudoAttribute("encoding", value) || !equalsIgnoringAsciiCase(value, "UTF-8")) {
            return unsupported();
        }
        space = spaces();
    }
    if (space && s < close && *s == 's') {
        if (!pseudoAttribute("standalone", value) || (value != "yes" && value != "no")) {
            return unsupported();
        }
        spaces();
    }
    if (s != close) return unsupported();
    return close + 2;
}

// Character data inside the root, up to the next markup; what the walk wants goes to it.
template <class Walk>
const char* XmlScanner<Walk>::scanText(const char* p, const char* end) {
    const bool deliver = walk_.wantsText();
    if (pendingCr_) {
        pendingCr_ = false;
        if (*p == '\n') ++p;
    }
    const char* run = p;  // the text not yet handed on
    while (p < end) {
        const std::uint8_t kind = kClasses.text[byteAt(p)];
        if (kind == kPlain) {
            ++p;
            continue;
        }
        if (kind == kLess) break;
        if (kind == kGreater) {
            // "]]>" may not stand in text; when the bytes before are not at hand, expat
            // decides.
            if (p - bufferStart_ < 2 || (p[-1] == ']' && p[-2] == ']')) return unsupported();
            ++p;
            continue;
        }
        if (kind == kMultibyte) {
            const int length = utf8Length(p, end);
            if (length == 0) return unsupported();
            if (length < 0) break;
            p += length;
            continue;
        }
        if (kind == kInvalid) return unsupported();
        // A reference or a line end: the text before it goes out as it is.
        if (deliver && p > run) walk_.text(run, static_cast<std::size_t>(p - run));
        if (kind == kAmpersand) {
            char32_t character = 0;
            const char* next = reference(p, end, character);
            if (next == nullptr) return unsupported_ ? nullptr : p;
            if (deliver) {
                char utf8[4];
                walk_.text(utf8, static_cast<std::size_t>(encodeUtf8(character, utf8)));
            }
            p = run = next;
            continue;
        }
        // CR LF and a lone CR are each one LF.
        if (deliver) walk_.text("\n", 1);
        ++p;
        if (p == end) {
            pendingCr_ = true;
        } else if (*p == '\n') {
            ++p;
        }
        run = p;
    }
    if (deliver && p > run) walk_.text(run, static_cast<std::size_t>(p - run));
    return p;
}

// A reference at p ('&'): the predefined entities and character references; anything else
// (an entity a DTD would declare) is left to expat. Returns the position after the ';'.
template <class Walk>
const char* XmlScanner<Walk>::reference(const char* p, const char* end, char32_t& character) {
    constexpr std::ptrdiff_t kLongest = 32;  // "&#x10FFFF;" and leading zeros
    const char* limit = end - p > kLongest ? p + kLongest : end;
    const auto* semicolon =
        static_cast<const char*>(std::memchr(p + 1, ';', static_cast<std::size_t>(limit - p - 1)));
    if (semicolon == nullptr) return limit == end ? incomplete() : unsupported();
    const std::string_view name = viewOf(p + 1, semicolon);
    if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        std::size_t i = hex ? 2 : 1;
        if (i == name.size()) return unsupported();
        char32_t value = 0;
        for (; i < name.size(); ++i) {
            const int digit = digitValue(name[i], hex);
            if (digit < 0) return unsupported();
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
            if (value > 0x10FFFF) return unsupported();
        }
        if (!isXmlChar(value)) return unsupported();
        character = value;
    } else if (name == "lt") {
        character = '<';
    } else if (name == "gt") {
        character = '>';
    } else if (name == "amp") {
        character = '&';
    } else if (name == "quot") {
        character = '"';
    } else if (name == "apos") {
        character = '\'';
    } else {
        return unsupported();
    }
    return semicolon + 1;
}

// The rest of a name whose first character is at name.begin: ASCII name characters, at most
// one colon with a name on each side.
template <class Walk>
const char* XmlScanner<Walk>::scanNameRest(const char* p, const char* end, Name& name) {
    for (;;) {
        if (p == end) return incomplete();
        if ((kClasses.name[byteAt(p)] & kNameChar) != 0) {
            ++p;
            continue;
        }
        if (*p != ':') break;
        if (name.colon != nullptr) return unsupported();
        if (p + 1 == end) return incomplete();
        if ((kClasses.name[byteAt(p + 1)] & kNameStart) == 0) return unsupported();
        name.colon = p;
        p += 2;
    }
    if (p - name.begin > kMaxName) return unsupported();
    name.end = p;
    return p;
}

// An attribute value from its opening quote; returns the position after the closing one.
template <class Walk>
const char* XmlScanner<Walk>::scanValue(const char* p, const char* end, Attribute& attribute) {
    const char quote = *p++;
    attribute.value = p;
    attribute.plain = true;
    for (;;) {
        while (p < end && kClasses.value[byteAt(p)] == kPlain) ++p;
        if (p == end) return incomplete();
        switch (kClasses.value[byteAt(p)]) {
            case kQuote:
                if (*p == quote) {
                    attribute.valueEnd = p;
                    return p + 1;
                }
                ++p;
                break;
            case kSpace:
                attribute.plain = false;
                ++p;
                break;
            case kAmpersand: {
                char32_t character = 0;
                p = reference(p, end, character);
                if (p == nullptr) return nullptr;
                attribute.plain = false;
                break;
            }
            case kMultibyte: {
                const int length = utf8Length(p, end);
                if (length < 0) return incomplete();
                if (length == 0) return unsupported();
                p += length;
                break;
            }
            default:
                return unsupported();
        }
    }
}

// Nearly every byte of a sheet is in cells written one way, <c r="K7" s="1" t="s"><v>12</v></c>
// or <c r="K7" s="1"/>: such a cell is read here at once and reported in one call, which the
// walk takes as the general path's report of it token by token. Anything else (another attribute,
// other spacing, a formula, an inline string, a reference, the bytes running out) returns nullptr,
// having done nothing, and the general path reads it.
template <class Walk>
const char* XmlScanner<Walk>::scanUsualCell(const char* p, const char* end) {
    if (depth_ + 2 > static_cast<std::size_t>(kMaxXmlDepth)) return nullptr;
    const char* q = p + 2;
    std::string_view r, t;
    unsigned seen = 0;  // r, s, t
    bool empty = false;
    for (;;) {
        if (q == end) return nullptr;
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/') {
            if (end - q < 2 || q[1] != '>') return nullptr;
            q += 2;
            empty = true;
            break;
        }
        if (*q != ' ' || end - q < 4 || q[2] != '=' || q[3] != '"') return nullptr;
        const char name = q[1];
        const unsigned bit = name == 'r' ? 1u : name == 's' ? 2u : name == 't' ? 4u : 0u;
        if (bit == 0 || (seen & bit) != 0) return nullptr;
        seen |= bit;
        q += 4;
        const char* value = q;
        while (q < end && kClasses.usual[byteAt(q)]) ++q;
        if (q == end || *q != '"') return nullptr;
        if (name == 'r') r = viewOf(value, q);
        if (name == 't') t = viewOf(value, q);
        ++q;
    }
    const char* text = q;
    const char* textEnd = q;
    if (!empty) {
        if (end - q < 3 || q[0] != '<' || q[1] != 'v' || q[2] != '>') return nullptr;
        q += 3;
        text = q;
        while (q < end && kClasses.usual[byteAt(q)]) ++q;
        textEnd = q;
        constexpr std::string_view kClose = "</v></c>";
        if (static_cast<std::size_t>(end - q) < kClose.size() ||
            std::memcmp(q, kClose.data(), kClose.size()) != 0) {
            return nullptr;
        }
        q += kClose.size();
    }
    // Neither element is prefixed or declares a namespace: both are in the default one.
    const ElementNamespace ns = depth_ == 0 ? ElementNamespace::None : open_[depth_ - 1].defaultNs;
    walk_.usualCell(ns, r, t, !empty, text, static_cast<std::size_t>(textEnd - text));
    return q;
}

// A start tag. The usual one, an unprefixed name with unprefixed attributes, is read here in
// one pass; one with a colon or a namespace declaration anywhere goes to scanPrefixedTag.
template <class Walk>
const char* XmlScanner<Walk>::scanStartTag(const char* p, const char* end) {
    // The caller saw '<' and one more byte.
    const char* q = p + 1;
    const char* const nameBegin = q;
    if ((kClasses.name[byteAt(q)] & kNameStart) == 0) return unsupported();
    do {
        ++q;
    } while (q < end && (kClasses.name[byteAt(q)] & kNameChar) != 0);
    if (q == end) return incomplete();
    if (*q == ':') return scanPrefixedTag(p, end);
    if (q - nameBegin > kMaxName) return unsupported();
    const Name element{nameBegin, nullptr, q};
    std::size_t count = 0;
    bool empty = false;
    for (;;) {
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/') {
            if (q + 1 == end) return incomplete();
            if (q[1] != '>') return unsupported();
            q += 2;
            empty = true;
            break;
        }
        // Attributes stand apart from the name and from each other.
        if (!isSpace(*q)) return unsupported();
        do {
            if (++q == end) return incomplete();
        } while (isSpace(*q));
        if (*q == '>' || *q == '/') continue;
        if ((kClasses.name[byteAt(q)] & kNameStart) == 0) return unsupported();
        const char* attributeName = q;
        do {
            ++q;
        } while (q < end && (kClasses.name[byteAt(q)] & kNameChar) != 0);
        if (q == end) return incomplete();
        const std::ptrdiff_t length = q - attributeName;
        if (*q == ':' || (length == 5 && std::memcmp(attributeName, "xmlns", 5) == 0)) {
            return scanPrefixedTag(p, end);
        }
        if (length > kMaxName || count == kMaxAttributes) return unsupported();
        Attribute& attribute = attributes_[count++];
        attribute.name = Name{attributeName, nullptr, q};
        while (isSpace(*q)) {
            if (++q == end) return incomplete();
        }
        if (*q != '=') return unsupported();
        do {
            if (++q == end) return incomplete();
        } while (isSpace(*q));
        if (*q != '"' && *q != '\'') return unsupported();
        q = scanValue(q, end, attribute);
        if (q == nullptr) return nullptr;
        if (q == end) return incomplete();
    }
    if (!commitStartTag(element, count, empty, false)) return unsupported();
    return q;
}

// A start tag with a prefix or a namespace declaration somewhere in it.
template <class Walk>
const char* XmlScanner<Walk>::scanPrefixedTag(const char* p, const char* end) {
    const char* q = p + 1;
    Name element{q, nullptr, nullptr};
    q = scanNameRest(q + 1, end, element);
    if (q == nullptr) return nullptr;
    std::size_t count = 0;
    bool empty = false;
    for (;;) {
        if (q == end) return incomplete();
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/') {
            if (q + 1 == end) return incomplete();
            if (q[1] != '>') return unsupported();
            q += 2;
            empty = true;
            break;
        }
        if (!isSpace(*q)) return unsupported();
        do {
            if (++q == end) return incomplete();
        } while (isSpace(*q));
        if (*q == '>' || *q == '/') continue;
        if (count == kMaxAttributes) return unsupported();
        if ((kClasses.name[byteAt(q)] & kNameStart) == 0) return unsupported();
        Attribute& attribute = attributes_[count];
        attribute.name = Name{q, nullptr, nullptr};
        q = scanNameRest(q + 1, end, attribute.name);
        if (q == nullptr) return nullptr;
        while (isSpace(*q)) {
            if (++q == end) return incomplete();
        }
        if (*q != '=') return unsupported();
        do {
            if (++q == end) return incomplete();
        } while (isSpace(*q));
        if (*q != '"' && *q != '\'') return unsupported();
        q = scanValue(q, end, attribute);
        if (q == nullptr) return nullptr;
        ++count;
    }
    if (!commitStartTag(element, count, empty, true)) return unsupported();
    return q;
}

template <class Walk>
bool XmlScanner<Walk>::resolve(std::string_view prefix, const Binding*& binding) const {
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
        if (it->prefix == prefix) {
            binding = &*it;
            return true;
        }
    }
    return false;
}

// An attribute's value with references replaced and TAB, LF, CR and CR LF each made a space.
template <class Walk>
std::string_view XmlScanner<Walk>::decodedValue(const Attribute& attribute, std::string& decoded) {
    decoded.clear();
    const char* p = attribute.value;
    const char* const end = attribute.valueEnd;
    while (p < end) {
        const char c = *p;
        if (c == '&') {
            char32_t character = 0;
            p = reference(p, end, character);
            char utf8[4];
            decoded.append(utf8, static_cast<std::size_t>(encodeUtf8(character, utf8)));
            continue;
        }
        if (c == '\r' && p + 1 < end && p[1] == '\n') ++p;
        decoded.push_back(c == '\t' || c == '\n' || c == '\r' ? ' ' : c);
        ++p;
    }
    return decoded;
}

// The namespace declarations of a tag, then its prefixes: every one bound, no two attributes
// with the same namespace and local name. False leaves the part to expat.
template <class Walk>
bool XmlScanner<Walk>::resolveNamespaces(const Name& element, std::size_t count,
                                         ElementNamespace& defaultNs, ElementNamespace& ns) {
    std::size_t prefixed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Attribute& attribute = attributes_[i];
        const Name& name = attribute.name;
        std::string_view declared;
        if (name.colon == nullptr) {
            if (viewOf(name.begin, name.end) != "xmlns") continue;
        } else {
            if (viewOf(name.begin, name.colon) != "xmlns") {
                ++prefixed;
                continue;
            }
            declared = viewOf(name.colon + 1, name.end);
        }
        const std::string_view uri = valueOf(attribute, scratch_);
        // The reserved prefixes and names, and undeclaring a prefix, are expat's to judge.
        if (declared == "xml" || declared == "xmlns" || uri == kXmlNamespace ||
            uri == kXmlnsNamespace || (!declared.empty() && uri.empty()) ||
            bindings_.size() >= kMaxBindings) {
            return false;
        }
        const ElementNamespace kind = elementNamespace(uri);
        bindings_.push_back(Binding{std::string(declared), std::string(uri), kind});
        if (declared.empty()) defaultNs = kind;
    }

    if (prefixed != 0) {
        std::string_view uris[kMaxAttributes];
        std::string_view locals[kMaxAttributes];
        std::size_t n = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Name& name = attributes_[i].name;
            if (name.colon == nullptr) continue;
            const std::string_view prefix = viewOf(name.begin, name.colon);
            if (prefix == "xmlns") continue;
            std::string_view uri = kXmlNamespace;
            if (prefix != "xml") {
                const Binding* binding = nullptr;
                if (!resolve(prefix, binding)) return false;
                uri = binding->uri;
            }
            const std::string_view local = viewOf(name.colon + 1, name.end);
            for (std::size_t j = 0; j < n; ++j) {
                if (uris[j] == uri && locals[j] == local) return false;
            }
            uris[n] = uri;
            locals[n] = local;
            ++n;
        }
    }

    ns = defaultNs;
    if (element.colon != nullptr) {
        const std::string_view prefix = viewOf(element.begin, element.colon);
        if (prefix == "xmlns") return false;
        if (prefix == "xml") {
            ns = ElementNamespace::Other;
        } else {
            const Binding* binding = nullptr;
            if (!resolve(prefix, binding)) return false;
            ns = binding->ns;
        }
    }
    return true;
}

// The tag is whole: check what needs all of it, then report it. False leaves the part to
// expat.
// The tag is whole: check what needs all of it, then report it. False leaves the part to
// expat.
template <class Walk>
bool XmlScanner<Walk>::commitStartTag(const Name& element, std::size_t count, bool empty,
                                      bool namespaces) {
    if (depth_ >= static_cast<std::size_t>(kMaxXmlDepth)) return false;
    std::string_view r, t;
    for (std::size_t i = 0; i < count; ++i) {
        const Attribute& attribute = attributes_[i];
        const Name& name = attribute.name;
        const std::ptrdiff_t length = name.end - name.begin;
        for (std::size_t j = 0; j < i; ++j) {
            const Name& other = attributes_[j].name;
            if (other.end - other.begin == length && *other.begin == *name.begin &&
                std::memcmp(other.begin, name.begin, static_cast<std::size_t>(length)) == 0) {
                return false;
            }
        }
        if (length == 1) {
            if (*name.begin == 'r') r = valueOf(attribute, rValue_);
            if (*name.begin == 't') t = valueOf(attribute, tValue_);
        }
    }
    const auto bindings = static_cast<std::uint32_t>(bindings_.size());
    ElementNamespace defaultNs = depth_ == 0 ? ElementNamespace::None : open_[depth_ - 1].defaultNs;
    ElementNamespace ns = defaultNs;
    std::string_view local = viewOf(element.begin, element.end);
    if (namespaces) {
        if (!resolveNamespaces(element, count, defaultNs, ns)) return false;
        if (element.colon != nullptr) local = viewOf(element.colon + 1, element.end);
    }

    Open& open = open_[depth_++];
    open.nameBegin = namesSize_;
    open.bindings = bindings;
    open.ns = ns;
    open.defaultNs = defaultNs;
    // Names are short: a loop beats a call.
    char* to = names_.get() + namesSize_;
    for (const char* from = element.begin; from < element.end; ++from) *to++ = *from;
    namesSize_ = static_cast<std::uint32_t>(to - names_.get());
    stage_ = Stage::Root;
    walk_.start(ns, local, r, t);
    if (empty) endElement();
    return true;
}

template <class Walk>
void XmlScanner<Walk>::endElement() {
    const Open& top = open_[--depth_];
    namesSize_ = top.nameBegin;
    if (bindings_.size() != top.bindings) bindings_.resize(top.bindings);
    if (depth_ == 0) stage_ = Stage::Epilog;
    walk_.end(top.ns);
}

// </name>, which must close the element open last.
template <class Walk>
const char* XmlScanner<Walk>::scanEndTag(const char* p, const char* end) {
    const Open& top = open_[depth_ - 1];
    const char* expected = names_.get() + top.nameBegin;
    const std::size_t length = namesSize_ - top.nameBegin;
    const char* q = p + 2;
    const auto available = static_cast<std::size_t>(end - q);
    const std::size_t compared = std::min(available, length);
    for (std::size_t i = 0; i < compared; ++i) {
        if (q[i] != expected[i]) return unsupported();
    }
    if (compared < length) return incomplete();
    q += length;
    for (;;) {
        if (q == end) return incomplete();
        if (*q == '>') break;
        // A longer name ("</cc>" for <c>) is a mismatch too.
        if (!isSpace(*q)) return unsupported();
        ++q;
    }
    endElement();
    return q + 1;
}

template class XmlScanner<WorksheetWalk>;
template class XmlScanner<SharedStringsWalk>;

}  // namespace cs
