// clang-format off: windows.h must come first, the other Windows headers need it.
#include <windows.h>
// clang-format on

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/environment/process.h"
#include "platform/files/windows_text.h"

namespace cs {
namespace {

bool usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

ProcessSetup::ProcessSetup(int, char**) {
    // The desktop build has no console of its own: when started from cmd or PowerShell it
    // writes to theirs, unless its streams are redirected already.
    if (!usable(GetStdHandle(STD_ERROR_HANDLE)) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!usable(GetStdHandle(STD_OUTPUT_HANDLE))) std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
    // Paths and reports are UTF-8 throughout; the console shows them as such while we run,
    // and what it showed before afterwards, for the programs that run in it next.
    consoleCodePage_ = GetConsoleOutputCP();
    if (consoleCodePage_ != 0) SetConsoleOutputCP(CP_UTF8);
    // The arguments in UTF-16, as Windows holds them: the narrow argv has lost every character
    // outside the ANSI code page.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return;
    for (int i = 1; i < count; ++i) arguments_.push_back(narrow(wide[i]));
    LocalFree(wide);
}

ProcessSetup::~ProcessSetup() {
    std::fflush(stdout);
    std::fflush(stderr);
    if (consoleCodePage_ != 0) SetConsoleOutputCP(consoleCodePage_);
}

bool hasConsole() {
    return usable(GetStdHandle(STD_ERROR_HANDLE));
}

}  // namespace cs
