#include <windows.h>

#include "platform/user_number_locale.h"

namespace cs {

NumberLocale userNumberLocale() {
    NumberLocale locale;
    // The decimal separator of the user's regional setting, as the spreadsheet application
    // shows numbers; one ASCII character is all the conversions take.
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) == 2 &&
        separator[0] > 0x20 && separator[0] < 0x7F) {
        locale.decimalSeparator = static_cast<char>(separator[0]);
    }
    return locale;
}

}  // namespace cs
