/*
 * Formats the local calendar day with strftime, or gives an empty string when localtime_r fails.
 */
#include <time.h>

#include "platform/environment/local_date.h"

namespace cs {

std::string localDate() {
    const time_t now = time(nullptr);
    struct tm local {};
    char text[16] = "";
    if (localtime_r(&now, &local) != nullptr) strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace cs
