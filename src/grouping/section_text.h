#pragma once

#include <cstddef>

#include "base/text.h"

namespace cs {

// An ASCII digit, the only digits a section text's numbers are written with.
inline bool isSectionDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The blanks a section text's leading number ignores: blank, tab and line feed.
inline bool isSectionBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Reads a number at `at` (digits, then optionally a period and digits); moves `at` past it.
// False, leaving `at`, when no digit stands there.
bool readSectionNumber(const Text& text, std::size_t& at, double& value);

}  // namespace cs
