#pragma once

#include <string>

namespace cs {

// Whether two paths name the same existing file (hard links and other spellings included).
bool sameFile(const std::string& a, const std::string& b);

}  // namespace cs
