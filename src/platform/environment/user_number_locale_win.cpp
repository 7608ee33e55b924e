#include <windows.h>

#include "platform/environment/user_number_locale.h"
#include "platform/files/windows_text.h"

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
    // Its name, such as de-DE, for reports that say which separator it uses.
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0) locale.name = narrow(name);
    return locale;
}

}  // namespace cs
