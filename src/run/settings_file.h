#pragma once

#include <string>

namespace cs {

// Makes option `name` (as the option table names it) a default of every later run by writing
// `name = value` into the user's settings file; a switch's value is "yes".
void rememberSetting(const std::string& name, const std::string& value);

}  // namespace cs
