#pragma once

#include "base/text.h"

namespace cs {

// The blanks a heading cell's name or unit may stand between: blank, tab, the line ends and
// the no-break space.
inline bool isHeadingBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00A0';
}

// An ASCII capital made small, so that headings match without regard to letter case.
inline char16_t foldedHeadingLetter(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

}  // namespace cs
