#pragma once

#include "base/text.h"

namespace cs {

// The blanks a heading cell's name or unit may stand between: blank, tab, the line ends and
// the no-break space.
inline bool isHeadingBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00A0';
}

}  // namespace cs
