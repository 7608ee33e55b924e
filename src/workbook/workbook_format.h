#pragma once

#include <string>

#include "workbook/refused_formats.h"

namespace cs {

// The workbook formats the program reads.
enum class WorkbookFormat {
    Xlsx,   // a zip package: .xlsx, .xlsm (read by openXlsxWorkbook)
    Biff8,  // a compound file with a Workbook stream: Excel 97-2003 .xls (read by
            // readBiff8Workbook)
};

// Recognises the workbook at `path` by its content, never by its name: a zip package is Xlsx, a
// compound file holding a Workbook stream is Biff8. Everything else is error 1004 saying what the
// file is (an encrypted .xlsx, an Excel 5/95 or older workbook, not a workbook at all), each
// report beginning with `file "<path>": `. A missing file is error 53, an unreadable one 70.
WorkbookFormat detectWorkbookFormat(const std::string& path);

}  // namespace cs
