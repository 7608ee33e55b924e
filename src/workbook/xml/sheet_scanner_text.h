#pragma once

// XmlScanner's character data and references: text checked and reported, entities and
// character references decoded, attribute values normalised.
// Included by sheet_scanner_impl.h only.

#include <algorithm>
#include <cstring>

#include "workbook/limits.h"
#include "workbook/xml/sheet_scanner.h"
#include "workbook/xml/sheet_scanner_bytes.h"

namespace cs {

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
        const std::uint8_t kind = scanner_bytes::kClasses.text[scanner_bytes::byteAt(p)];
        if (kind == scanner_bytes::kPlain) {
            ++p;
            continue;
        }
        if (kind == scanner_bytes::kLess) break;
        if (kind == scanner_bytes::kGreater) {
            // "]]>" may not stand in text; when the bytes before are not at hand, expat
            // decides.
            if (p - bufferStart_ < 2 || (p[-1] == ']' && p[-2] == ']')) return unsupported();
            ++p;
            continue;
        }
        if (kind == scanner_bytes::kMultibyte) {
            const int length = scanner_bytes::utf8Length(p, end);
            if (length == 0) return unsupported();
            if (length < 0) break;
            p += length;
            continue;
        }
        if (kind == scanner_bytes::kInvalid) return unsupported();
        // A reference or a line end: the text before it goes out as it is.
        if (deliver && p > run) walk_.text(run, static_cast<std::size_t>(p - run));
        if (kind == scanner_bytes::kAmpersand) {
            char32_t character = 0;
            const char* next = reference(p, end, character);
            if (next == nullptr) return unsupported_ ? nullptr : p;
            if (deliver) {
                char utf8[4];
                walk_.text(utf8,
                           static_cast<std::size_t>(scanner_bytes::encodeUtf8(character, utf8)));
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
    const std::string_view name = scanner_bytes::viewOf(p + 1, semicolon);
    if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        std::size_t i = hex ? 2 : 1;
        if (i == name.size()) return unsupported();
        char32_t value = 0;
        for (; i < name.size(); ++i) {
            const int digit = scanner_bytes::digitValue(name[i], hex);
            if (digit < 0) return unsupported();
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
            if (value > 0x10FFFF) return unsupported();
        }
        if (!scanner_bytes::isXmlChar(value)) return unsupported();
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
            decoded.append(utf8,
                           static_cast<std::size_t>(scanner_bytes::encodeUtf8(character, utf8)));
            continue;
        }
        if (c == '\r' && p + 1 < end && p[1] == '\n') ++p;
        decoded.push_back(c == '\t' || c == '\n' || c == '\r' ? ' ' : c);
        ++p;
    }
    return decoded;
}

}  // namespace cs
