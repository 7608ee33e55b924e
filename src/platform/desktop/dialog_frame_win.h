#pragma once

// The frame of the dialogs the program builds in code on Windows (the choice window, the
// settings window), for the *_win.cpp files only: a template with no controls, since they are
// made when the dialog starts, as many as it needs; its controls, fonts and measured texts; the
// frame sized around its client area inside the screen's work area; and the modal run, whose
// window that cannot be shown is a Failure.

// clang-format off: windows.h must come first, the other Windows headers need it.
#include <windows.h>
// clang-format on

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace cs {

// The template of a modal dialog titled `title`, with a caption and a close box, that takes the
// foreground, with no controls. With `shellFont` in 8-point "MS Shell Dlg", whose dialog units
// then measure its controls (MapDialogRect); else in the system font, for a dialog that gives
// each control its font itself.
std::vector<DWORD> emptyDialogTemplate(const std::wstring& title, bool shellFont);

// The template of a pane inside such a dialog, in its shell font, with no controls: a child
// dialog (CreateDialogIndirectParamW) whose own controls the dialog's keys reach (Tab, access
// keys, Return and Escape); a vertical scroll bar comes with the range it is given
// (SetScrollInfo).
std::vector<DWORD> emptyPaneTemplate();

// Runs the dialog of `dialogTemplate` modally with `procedure`, which gets `state` with
// WM_INITDIALOG, and returns what it ended with (EndDialog). A dialog that cannot be made is a
// Failure naming `what` ("the settings window"): every Windows session has a desktop, so
// nothing goes on as if the user had seen it.
INT_PTR runDialog(const std::vector<DWORD>& dialogTemplate, DLGPROC procedure, void* state,
                  const std::string& what);

// A visible child control of `parent` of the window class `kind` at `at` (pixels of the
// parent's client area), in `font`.
HWND addControl(HWND parent, const wchar_t* kind, const std::wstring& text, DWORD style, int id,
                const RECT& at, HFONT font, DWORD extendedStyle = 0);

// A font the dialog made, deleted with it.
struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using OwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// `font` in bold, for headings.
OwnedFont boldFontLike(HFONT font);

// The size of `text` in `font` when it wraps at `width` pixels, breaking inside a word that is
// longer than a line (a path) as an edit control does.
SIZE wrappedTextSize(HWND window, HFONT font, const std::wstring& text, int width);

// The width of `text` in `font` on one line, in pixels.
int lineWidth(HWND window, HFONT font, const std::wstring& text);

// `text` with "\r\n" for each '\n', as an edit control breaks lines at "\r\n" only.
std::wstring withWindowsLineEnds(const std::wstring& text);

// The part of the screen a window may take: the primary monitor's, less the taskbar.
RECT workArea();

// The frame's size (pixels) for a client area of `clientWidth` x `clientHeight`.
SIZE frameSizeFor(HWND dialog, int clientWidth, int clientHeight);

// Sizes the dialog to a client area of `clientWidth` x `clientHeight` pixels and puts it at the
// middle of the work area, its top left corner never off it.
void placeInWorkArea(HWND dialog, int clientWidth, int clientHeight);

// Brings the dialog to the front with the keyboard focus, over the window that has it, even
// when that is another program's (the spreadsheet application that the result of a workbook
// before was opened in), which Windows' own rules would keep in front of a program the user
// has not touched since.
void bringToFront(HWND dialog);

}  // namespace cs
