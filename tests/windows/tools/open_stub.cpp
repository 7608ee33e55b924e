// Stands in for the spreadsheet application that is registered for .xlsx files: appends one
// line to RECORD for each start, holding the arguments it was given after RECORD, in UTF-8,
// separated by tabs. Built as a desktop program (no console), as that application is. With
// COLUMN_SUMMARY_TEST_STUB_WINDOW set it then shows a window titled "spreadsheet", as the
// application shows the workbook it opened, and ends when that is closed.
//
//   open_stub.exe RECORD [ARGUMENT...]

#include <windows.h>

#include <string>

#include "tool_text.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        cs::tools::printError("usage: open_stub.exe RECORD [ARGUMENT...]");
        return 2;
    }
    std::wstring line;
    for (int i = 2; i < argc; ++i) line += (i > 2 ? L"\t" : L"") + std::wstring(argv[i]);
    const std::string bytes = cs::tools::utf8(line) + "\n";
    // Appended in one write, so that a reader sees whole lines from each start.
    HANDLE record = CreateFileW(argv[1], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (record == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const bool complete =
        WriteFile(record, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    CloseHandle(record);
    if (GetEnvironmentVariableW(L"COLUMN_SUMMARY_TEST_STUB_WINDOW", nullptr, 0) > 0) {
        MessageBoxW(nullptr, line.c_str(), L"spreadsheet", MB_OK);
    }
    return complete ? 0 : 1;
}
