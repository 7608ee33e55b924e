#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace cs {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens a workbook file for reading in binary mode: a missing file is error 53, one that cannot
// be read 70, a folder 1004; every report begins with `file "<path>"`.
InputFile openInputFile(const std::string& path);

}  // namespace cs
