// Holds a workbook open as the spreadsheet application does while it shows it (for reading and
// writing, letting others only read), and runs a program while it holds it:
//
//   hold_open.exe FILE PROGRAM [ARGUMENT...]
//
// Ends with the program's status, or 3 when the hold cannot be taken or keeps out less than
// the application's does. The program shares this one's standard streams.

#include <windows.h>

#include <string>

#include "tool_text.h"

namespace {

// Whether an open asking for `access` and allowing `sharing` is refused for sharing while the
// hold stands.
bool refusedForSharing(const wchar_t* file, DWORD access, DWORD sharing) {
    HANDLE other = CreateFileW(file, access, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    if (other != INVALID_HANDLE_VALUE) {
        CloseHandle(other);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        cs::tools::printError("usage: hold_open.exe FILE PROGRAM [ARGUMENT...]");
        return 3;
    }
    HANDLE held = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        cs::tools::printError("hold_open: cannot open " + cs::tools::utf8(argv[1]) + ": error " +
                              std::to_string(GetLastError()));
        return 3;
    }
    // The hold must keep out what the application keeps out: any writer, and any reader that
    // does not let others write. Otherwise a program that opens its input that way would pass.
    const DWORD everyone = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    if (!refusedForSharing(argv[1], GENERIC_WRITE, everyone) ||
        !refusedForSharing(argv[1], GENERIC_READ, FILE_SHARE_READ)) {
        cs::tools::printError(
            "hold_open: the hold does not keep out writers and readers that "
            "refuse to share writing");
        CloseHandle(held);
        return 3;
    }

    std::wstring commandLine;
    for (int i = 2; i < argc; ++i) {
        commandLine += (i > 2 ? L" " : L"") + cs::tools::quoteArgument(argv[i]);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        cs::tools::printError("hold_open: cannot start " + cs::tools::utf8(argv[2]) + ": error " +
                              std::to_string(GetLastError()));
        CloseHandle(held);
        return 3;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 3;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(held);
    return static_cast<int>(status);
}
