#pragma once

#include "base/text.h"

namespace cs {

// Spreadsheet text escapes a UTF-16 code unit that XML cannot carry (a control character, a
// lone surrogate) as "_xHHHH_" with four hexadecimal digits; "_x005F_" is the escape of the
// underscore itself, so that a literal "_x0041_" is written "_x005F_x0041_". Decodes every
// escape in `text` in place, left to right; an underscore that does not start a complete
// escape stays as it is.
void decodeEscapedText(Text& text);

}  // namespace cs
