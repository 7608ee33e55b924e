#pragma once

#include <string_view>

namespace cs {

// The characters after which a path's last name starts. Windows takes '\' and '/' between
// folders, and ':' after a drive letter ("C:export" is in drive C's current folder); here
// only '/' separates, and '\' or ':' are characters of a name.
constexpr std::string_view kPosixPathSeparators = "/";
constexpr std::string_view kWindowsPathSeparators = "\\/:";

// The separators of the system the program runs on.
std::string_view pathSeparators();

}  // namespace cs
