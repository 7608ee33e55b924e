#include "platform/desktop/dialog_frame_win.h"

#include <algorithm>
#include <cstring>

#include "base/failure.h"
#include "platform/files/windows_text.h"

namespace cs {

namespace {

// DLGTEMPLATE, no menu, the standard class, the title, then with a font its size and name;
// each part on a 16-bit boundary, the whole on a 32-bit one.
std::vector<DWORD> templateOf(DWORD style, DWORD extendedStyle, const std::wstring& title,
                              bool shellFont) {
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    DLGTEMPLATE header{};
    header.style = style | (shellFont ? DS_SETFONT | DS_SHELLFONT : 0);
    header.dwExtendedStyle = extendedStyle;
    header.cdit = 0;
    std::memcpy(words.data(), &header, sizeof header);
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    for (wchar_t c : title) words.push_back(c);
    words.push_back(0);
    if (shellFont) {
        words.push_back(8);  // points
        for (const wchar_t* c = L"MS Shell Dlg"; *c != L'\0'; ++c) words.push_back(*c);
        words.push_back(0);
    }
    std::vector<DWORD> aligned((words.size() + 1) / 2, 0);
    std::memcpy(aligned.data(), words.data(), words.size() * sizeof(WORD));
    return aligned;
}

}  // namespace

std::vector<DWORD> emptyDialogTemplate(const std::wstring& title, bool shellFont) {
    return templateOf(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND,
                      WS_EX_DLGMODALFRAME, title, shellFont);
}

std::vector<DWORD> emptyPaneTemplate() {
    return templateOf(WS_CHILD | WS_VISIBLE | DS_CONTROL, WS_EX_CONTROLPARENT, std::wstring(),
                      true);
}

INT_PTR runDialog(const std::vector<DWORD>& dialogTemplate, DLGPROC procedure, void* state,
                  const std::string& what) {
    const INT_PTR done = DialogBoxIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
        nullptr, procedure, reinterpret_cast<LPARAM>(state));
    // 0 and -1 are the dialog manager's own answers: no window was made.
    if (done == 0 || done == -1) {
        throw Failure(ErrorNumber::PermissionDenied,
                      what + " cannot be shown: " + systemMessage(GetLastError()));
    }
    return done;
}

HWND addControl(HWND parent, const wchar_t* kind, const std::wstring& text, DWORD style, int id,
                const RECT& at, HFONT font, DWORD extendedStyle) {
    HWND control = CreateWindowExW(extendedStyle, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                                   at.left, at.top, at.right - at.left, at.bottom - at.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

OwnedFont boldFontLike(HFONT font) {
    LOGFONTW description{};
    GetObjectW(font, sizeof description, &description);
    description.lfWeight = FW_BOLD;
    return OwnedFont(CreateFontIndirectW(&description));
}

SIZE wrappedTextSize(HWND window, HFONT font, const std::wstring& text, int width) {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT area = {0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return {area.right - area.left, area.bottom - area.top};
}

int lineWidth(HWND window, HFONT font, const std::wstring& text) {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return static_cast<int>(size.cx);
}

std::wstring withWindowsLineEnds(const std::wstring& text) {
    std::wstring lines;
    for (wchar_t c : text) lines += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
    return lines;
}

RECT workArea() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

SIZE frameSizeFor(HWND dialog, int clientWidth, int clientHeight) {
    RECT frame = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void placeInWorkArea(HWND dialog, int clientWidth, int clientHeight) {
    const SIZE frame = frameSizeFor(dialog, clientWidth, clientHeight);
    const RECT work = workArea();
    SetWindowPos(dialog, nullptr, work.left + std::max(0L, (work.right - work.left - frame.cx) / 2),
                 work.top + std::max(0L, (work.bottom - work.top - frame.cy) / 2), frame.cx,
                 frame.cy, SWP_NOZORDER);
}

void bringToFront(HWND dialog) {
    SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(dialog, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Windows lets the thread that shares its input with the foreground window's take the
    // foreground; shared for this call only.
    const DWORD ours = GetCurrentThreadId();
    HWND foreground = GetForegroundWindow();
    const DWORD theirs =
        foreground != nullptr ? GetWindowThreadProcessId(foreground, nullptr) : ours;
    const bool attached = theirs != ours && AttachThreadInput(ours, theirs, TRUE);
    SetForegroundWindow(dialog);
    if (attached) AttachThreadInput(ours, theirs, FALSE);
}

}  // namespace cs
