#pragma once

#include <string>
#include <vector>

namespace cs {

// The file name of `path`: what follows its last folder separator.
std::string fileNameOf(const std::string& path);

// The folder of `path`: what stands before its last folder separator (the separator itself for
// a file at the root); empty for a name without a folder.
std::string folderOf(const std::string& path);

// How the reports of one call name each of its workbooks: by file name, or by the path as it
// was given when another workbook of the call has the same file name (every export of the
// analysis program has the same sheet names, so a report that names no workbook cannot be
// told apart from another's).
std::vector<std::string> workbookNames(const std::vector<std::string>& paths);

}  // namespace cs
