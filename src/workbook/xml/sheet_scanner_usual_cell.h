#pragma once

// XmlScanner's one-step path for the usual cell, where nearly every byte of a sheet is.
// Included by sheet_scanner_impl.h only.

#include <algorithm>
#include <cstring>

#include "workbook/limits.h"
#include "workbook/xml/sheet_scanner.h"
#include "workbook/xml/sheet_scanner_bytes.h"

namespace cs {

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
        while (q < end && scanner_bytes::kClasses.usual[scanner_bytes::byteAt(q)]) ++q;
        if (q == end || *q != '"') return nullptr;
        if (name == 'r') r = scanner_bytes::viewOf(value, q);
        if (name == 't') t = scanner_bytes::viewOf(value, q);
        ++q;
    }
    const char* text = q;
    const char* textEnd = q;
    if (!empty) {
        if (end - q < 3 || q[0] != '<' || q[1] != 'v' || q[2] != '>') return nullptr;
        q += 3;
        text = q;
        while (q < end && scanner_bytes::kClasses.usual[scanner_bytes::byteAt(q)]) ++q;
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

}  // namespace cs
