#include <clocale>
#include <string>

#include "platform/user_number_locale.h"

namespace cs {

NumberLocale userNumberLocale() {
    NumberLocale locale;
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
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    return locale;
}

}  // namespace cs
