#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/environment/user_number_locale.h"

namespace cs {
namespace {

// The locale the C library takes for LC_NUMERIC: the first of LC_ALL, LC_NUMERIC and LANG
// that is set and not empty, else "C".
std::string numericLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "C";
}

}  // namespace

NumberLocale userNumberLocale() {
    NumberLocale locale;
    locale.name = numericLocaleName();
    // Query the environment's numeric conventions without leaving the process in that locale:
    // every other conversion (XML numbers, the leading-number parse) relies on the C locale.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "") != nullptr) {
        const std::lconv* conv = std::localeconv();
        if (conv && conv->decimal_point && conv->decimal_point[0] != '\0' &&
            conv->decimal_point[1] == '\0') {
            locale.decimalSeparator = conv->decimal_point[0];
        }
    } else {
        // The C library then keeps the C conventions, whatever the environment asks for.
        locale.name += " (not installed, so C)";
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    return locale;
}

}  // namespace cs
