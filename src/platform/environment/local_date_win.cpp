/*
 * Formats the local calendar day from the fields GetLocalTime fills.
 */
#include <windows.h>

#include <cstdio>

#include "platform/environment/local_date.h"

namespace cs {

std::string localDate() {
    SYSTEMTIME local;
    GetLocalTime(&local);
    char text[16];
    // Zero padding keeps months and days two digits wide: 5 March 2027 gives "2027-03-05".
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", static_cast<unsigned>(local.wYear),
                  static_cast<unsigned>(local.wMonth), static_cast<unsigned>(local.wDay));
    return text;
}

}  // namespace cs
