#pragma once

// Text at the Windows boundary, for the *_win.cpp files (and the Windows compound-file reader)
// only: the program keeps paths and reports in UTF-8, Windows takes UTF-16.

#include <string>

namespace cs {

// UTF-8 to UTF-16, as Windows' wide functions take it (invalid bytes become U+FFFD).
std::wstring widen(const std::string& utf8);
// UTF-16 from Windows to UTF-8.
std::string narrow(const std::wstring& wide);

// A path for CreateFileW and its kin: absolute, with '/' as '\', and in the extended form
// (\\?\C:\... or \\?\UNC\server\share\...) that lifts the limit of 260 characters.
std::wstring extendedPath(const std::string& utf8Path);

// The system's message for an error code, in UTF-8 and on one line.
std::string systemMessage(unsigned long error);

}  // namespace cs
