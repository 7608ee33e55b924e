#pragma once

#include "base/number_text.h"

namespace cs {

// The user's number conventions as the desktop sets them: here, LC_NUMERIC (or LANG).
NumberLocale userNumberLocale();

}  // namespace cs
