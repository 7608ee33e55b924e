#pragma once

#include <string>

namespace cs {

// Today's date on this computer's clock and time zone, as "2027-01-02".
std::string localDate();

}  // namespace cs
