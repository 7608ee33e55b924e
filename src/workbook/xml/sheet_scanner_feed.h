#pragma once

// XmlScanner's driver: chunks as they come, the token a chunk boundary cut, the dispatch
// by markup, the prolog, and stopping so that the reader hands the part to expat.
// Included by sheet_scanner_impl.h only.

#include <algorithm>
#include <cstring>

#include "workbook/limits.h"
#include "workbook/xml/sheet_scanner.h"
#include "workbook/xml/sheet_scanner_bytes.h"

namespace cs {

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
            while (p < end && scanner_bytes::isSpace(*p)) ++p;
        }
        // Text stops at markup, at the end, or before a character or reference cut off.
        if (p < end && *p != '<') return stage_ == Stage::Root ? p : unsupported();
    }
    return p;
}

// The very start of the part: a UTF-8 byte order mark, then perhaps the XML declaration.
template <class Walk>
const char* XmlScanner<Walk>::scanStart(const char* p, const char* end) {
    const int bom = scanner_bytes::startsWith(p, end, "\xEF\xBB\xBF");
    if (bom < 0) return incomplete();
    if (bom > 0) p += 3;
    const int declaration = scanner_bytes::startsWith(p, end, "<?xml");
    if (declaration < 0) return incomplete();
    if (declaration > 0) {
        if (end - p < 6) return incomplete();
        // "<?xml-stylesheet" and the like are processing instructions, left to expat later.
        if (scanner_bytes::isSpace(p[5])) {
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
        while (s < close && scanner_bytes::isSpace(*s)) ++s;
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
        value = scanner_bytes::viewOf(begin, s);
        ++s;
        return true;
    };
    std::string_view value;
    if (!spaces() || !pseudoAttribute("version", value) || value != "1.0") return unsupported();
    bool space = spaces();
    if (space && s < close && *s == 'e') {
        if (!pseudoAttribute("encoding", value) ||
            !scanner_bytes::equalsIgnoringAsciiCase(value, "UTF-8")) {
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

}  // namespace cs
