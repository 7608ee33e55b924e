// The settings window on Windows: a dialog built in code, so that the rows follow the option
// table, with the dialog manager's keys (Return is OK, Escape Cancel, Tab the next control).
#include "platform/desktop/dialog_frame_win.h"
// clang-format off: after windows.h, which the frame's header brings.
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <new>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/files/windows_text.h"

namespace cs {
namespace {

constexpr const wchar_t* kSettingsTitle = L"column-summary settings";
// Each row's control has this id plus the row's number; OK and Cancel are IDOK and IDCANCEL.
constexpr int kFirstControl = 100;
// The text of a line no option reads has this id plus the row's number, to be greyed out.
constexpr int kFirstLineText = 5000;
// The dialog's answer when the memory for its values could not be had.
constexpr INT_PTR kOutOfMemory = -2;

// The settings window's layout, in dialog units: rows of the name or check box, the entry of a
// value, and the explanation, under a line naming the file.
constexpr int kMargin = 7;
constexpr int kRowHeight = 14;
constexpr int kNameWidth = 150;
constexpr int kEntryWidth = 80;
constexpr int kExplanationWidth = 300;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kWidth = kMargin * 4 + kNameWidth + kEntryWidth + kExplanationWidth;

struct SettingsDialog {
    const std::string* file;
    const std::vector<SettingField>* fields;
    const std::function<std::string(const std::vector<std::string>&)>* check;
    std::vector<std::string> values;
    OwnedFont bold;  // the tasks' headings
    // The pane of the tasks and their rows, between the line naming the file and OK and
    // Cancel; it scrolls when the screen's work area cannot show it whole.
    HWND rows = nullptr;
    int rowsHeight = 0;   // all the rows, in pixels
    int shownHeight = 0;  // what the pane shows of them
    int scrolledBy = 0;   // how far down it shows them
};

// A rectangle in dialog units as the dialog's pixels.
RECT inPixels(HWND dialog, int x, int y, int width, int height) {
    RECT rect = {x, y, x + width, y + height};
    MapDialogRect(dialog, &rect);
    return rect;
}

HFONT dialogFont(HWND dialog) {
    return reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
}

// A control placed in dialog units, in the dialog's font; an entry with the sunken edge.
HWND addControl(HWND dialog, const wchar_t* type, const std::wstring& text, DWORD style, int id,
                int x, int y, int width, int height) {
    const DWORD extended = type == std::wstring(L"EDIT") ? WS_EX_CLIENTEDGE : 0;
    return cs::addControl(dialog, type, text, style, id, inPixels(dialog, x, y, width, height),
                          dialogFont(dialog), extended);
}

// A tooltip over each row's control naming the option as the settings file and the command
// line know it, as the label names only the task.
void addTooltips(HWND dialog, HWND rows, const std::vector<SettingField>& fields) {
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    HWND tips =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, nullptr, nullptr);
    if (tips == nullptr) return;  // the rows still say the same beside them
    SendMessageW(tips, TTM_SETMAXTIPWIDTH, 0, 400);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        HWND control = GetDlgItem(rows, kFirstControl + static_cast<int>(i));
        // A line no option reads has no option to name.
        if (control == nullptr || fields[i].name.empty()) continue;
        std::wstring text = widen(fields[i].name + ": " + fields[i].explanation);
        TTTOOLINFOW tool{};
        // The size every version of the common controls takes, with or without a manifest.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = dialog;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = text.data();  // copied by the tooltip
        SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// The path as lines that break only after its separators, each at most `width` pixels wide
// in the dialog's font where a folder's name allows, so that no name is cut in two.
std::wstring wrappedAtSeparators(HWND dialog, const std::wstring& text, int width) {
    std::wstring wrapped, line, piece;
    auto place = [&] {
        if (!line.empty() && lineWidth(dialog, dialogFont(dialog), line + piece) > width) {
            wrapped += line + L"\r\n";
            line.clear();
        }
        line += piece;
        piece.clear();
    };
    for (wchar_t c : text) {
        piece += c;
        if (c == L'\\' || c == L'/' || c == L' ') place();
    }
    place();
    wrapped += line;
    return wrapped;
}

// The rows' tasks in the order they first come.
std::vector<std::string> groupsOf(const std::vector<SettingField>& fields) {
    std::vector<std::string> groups;
    for (const SettingField& field : fields) {
        if (std::find(groups.begin(), groups.end(), field.group) == groups.end())
            groups.push_back(field.group);
    }
    return groups;
}

// Shows the rows from `position` (pixels from their top) down, moving their controls.
void scrollRowsTo(SettingsDialog& state, int position) {
    position = std::max(0, std::min(position, state.rowsHeight - state.shownHeight));
    if (position == state.scrolledBy) return;
    ScrollWindowEx(state.rows, 0, state.scrolledBy - position, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    state.scrolledBy = position;
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_POS;
    bar.nPos = position;
    SetScrollInfo(state.rows, SB_VERT, &bar, TRUE);
}

// The control with the focus, when it is a row's, scrolled into view whole.
void scrollFocusIntoView(SettingsDialog& state) {
    HWND focus = GetFocus();
    if (focus == nullptr || !IsChild(state.rows, focus)) return;
    RECT at{};
    GetWindowRect(focus, &at);
    MapWindowPoints(HWND_DESKTOP, state.rows, reinterpret_cast<POINT*>(&at), 2);
    const RECT gap = inPixels(state.rows, 0, 0, 0, 2);
    if (at.top < gap.bottom) {
        scrollRowsTo(state, state.scrolledBy + at.top - gap.bottom);
    } else if (at.bottom > state.shownHeight - gap.bottom) {
        scrollRowsTo(state, state.scrolledBy + at.bottom - state.shownHeight + gap.bottom);
    }
}

// The pane of the rows: its controls' notifications go on to the dialog, the focus moving
// among them brings the one that has it into view, and its scroll bar and the mouse wheel
// scroll it.
INT_PTR CALLBACK rowsProcedure(HWND rows, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<SettingsDialog*>(GetWindowLongPtrW(rows, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrW(rows, DWLP_USER, lParam);
            return FALSE;  // the dialog sets the focus
        case WM_COMMAND:
            if (state != nullptr) scrollFocusIntoView(*state);
            SendMessageW(GetParent(rows), WM_COMMAND, wParam, lParam);
            return TRUE;
        case WM_VSCROLL: {
            if (state == nullptr) return FALSE;
            const RECT line = inPixels(rows, 0, 0, 0, kRowHeight);
            int position = state->scrolledBy;
            switch (LOWORD(wParam)) {
                case SB_LINEUP:
                    position -= line.bottom;
                    break;
                case SB_LINEDOWN:
                    position += line.bottom;
                    break;
                case SB_PAGEUP:
                    position -= state->shownHeight - line.bottom;
                    break;
                case SB_PAGEDOWN:
                    position += state->shownHeight - line.bottom;
                    break;
                case SB_TOP:
                    position = 0;
                    break;
                case SB_BOTTOM:
                    position = state->rowsHeight;
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: {
                    SCROLLINFO bar{};
                    bar.cbSize = sizeof bar;
                    bar.fMask = SIF_TRACKPOS;
                    GetScrollInfo(rows, SB_VERT, &bar);
                    position = bar.nTrackPos;
                    break;
                }
                default:
                    return TRUE;
            }
            scrollRowsTo(*state, position);
            return TRUE;
        }
        case WM_MOUSEWHEEL: {
            if (state == nullptr) return FALSE;
            const RECT lines = inPixels(rows, 0, 0, 0, 3 * kRowHeight);
            scrollRowsTo(*state, state->scrolledBy -
                                     GET_WHEEL_DELTA_WPARAM(wParam) * lines.bottom / WHEEL_DELTA);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

// The rows of the tasks in `rows`, from its top; returns their height in dialog units.
int addRows(HWND rows, SettingsDialog& state) {
    const std::vector<SettingField>& fields = *state.fields;
    // The explanations' column, in which a long one wraps.
    const RECT column = inPixels(rows, 0, 0, kExplanationWidth, 0);
    const HFONT font = dialogFont(rows);
    const LONG lineHeight = wrappedTextSize(rows, font, L"X", column.right).cy;
    int y = 0;
    for (const std::string& group : groupsOf(fields)) {
        HWND heading = addControl(rows, L"STATIC", widen(group), SS_LEFT | SS_NOPREFIX, -1, kMargin,
                                  y, kWidth - 2 * kMargin, 10);
        SendMessageW(heading, WM_SETFONT, reinterpret_cast<WPARAM>(state.bold.get()), FALSE);
        y += 12;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const SettingField& field = fields[i];
            if (field.group != group) continue;
            const int id = kFirstControl + static_cast<int>(i);
            const int indent = kMargin + 6;
            // BS_NOTIFY: a button that takes the focus says so, to be scrolled into view.
            if (!field.unreadableLine.empty()) {
                // The line as the file has it, and a button that removes it from what OK saves.
                addControl(rows, L"STATIC", widen(field.label), SS_LEFT | SS_NOPREFIX,
                           kFirstLineText + static_cast<int>(i), indent, y + 2,
                           kNameWidth + kMargin - 6, 10);
                addControl(rows, L"BUTTON", L"&Remove", BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP, id,
                           kMargin * 2 + kNameWidth, y, kButtonWidth, 12);
            } else if (field.isSwitch) {
                addControl(rows, L"BUTTON", widen(field.label),
                           BS_AUTOCHECKBOX | BS_NOTIFY | WS_TABSTOP, id, indent, y,
                           kNameWidth + kMargin + kEntryWidth - 6, 12);
                CheckDlgButton(rows, id, field.value == "yes" ? BST_CHECKED : BST_UNCHECKED);
            } else {
                addControl(rows, L"STATIC", widen(field.label), SS_LEFT | SS_NOPREFIX, -1, indent,
                           y + 2, kNameWidth - 6, 10);
                if (!field.choices.empty()) {
                    // The height takes the list that drops down.
                    HWND list = addControl(rows, L"COMBOBOX", L"",
                                           CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, id,
                                           kMargin * 2 + kNameWidth, y, kEntryWidth, 90);
                    LRESULT chosen = 0;
                    for (std::size_t k = 0; k < field.choices.size(); ++k) {
                        const std::wstring shown =
                            k == 0 ? std::wstring(L"(default)") : widen(field.choices[k]);
                        SendMessageW(list, CB_ADDSTRING, 0,
                                     reinterpret_cast<LPARAM>(shown.c_str()));
                        if (field.choices[k] == field.value) chosen = static_cast<LRESULT>(k);
                    }
                    if (!field.value.empty() &&
                        std::find(field.choices.begin(), field.choices.end(), field.value) ==
                            field.choices.end()) {
                        // A value the list lacks, as the file has it: OK keeps it or says why not.
                        const std::wstring shown = widen(field.value);
                        chosen = SendMessageW(list, CB_ADDSTRING, 0,
                                              reinterpret_cast<LPARAM>(shown.c_str()));
                    }
                    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
                } else {
                    addControl(rows, L"EDIT", widen(field.value), ES_AUTOHSCROLL | WS_TABSTOP, id,
                               kMargin * 2 + kNameWidth, y, kEntryWidth, 12);
                }
            }
            // An explanation longer than its column wraps, and its row grows by the lines it
            // takes, so that no line is cut off.
            const std::wstring explanation =
                widen((field.name.empty() ? "" : field.name + ": ") + field.explanation);
            const LONG height = wrappedTextSize(rows, font, explanation, column.right).cy;
            const int extraLines =
                lineHeight > 0 ? static_cast<int>((height + lineHeight - 1) / lineHeight) - 1 : 0;
            addControl(rows, L"STATIC", explanation, SS_LEFT | SS_NOPREFIX, -1,
                       kMargin * 3 + kNameWidth + kEntryWidth, y + 2, kExplanationWidth,
                       10 + 8 * std::max(0, extraLines));
            y += kRowHeight + 8 * std::max(0, extraLines);
        }
    }
    return y;
}

void buildSettingsDialog(HWND dialog, SettingsDialog& state) {
    const std::vector<SettingField>& fields = *state.fields;
    const RECT introWidth = inPixels(dialog, 0, 0, kWidth - 2 * kMargin, 0);
    const std::wstring intro = wrappedAtSeparators(
        dialog, L"Every run starts from these settings. Kept in " + widen(*state.file),
        introWidth.right - introWidth.left);
    const int introLines = 1 + static_cast<int>(std::count(intro.begin(), intro.end(), L'\n'));
    addControl(dialog, L"STATIC", intro, SS_LEFT | SS_NOPREFIX, -1, kMargin, kMargin,
               kWidth - 2 * kMargin, 9 * introLines);
    state.bold = boldFontLike(dialogFont(dialog));

    // The rows in a pane of their own, in the dialog's font, so that its dialog units are the
    // dialog's; Tab goes from its last row on to OK.
    const std::vector<DWORD> pane = emptyPaneTemplate();
    state.rows = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(pane.data()), dialog,
        rowsProcedure, reinterpret_cast<LPARAM>(&state));
    if (state.rows == nullptr) {
        EndDialog(dialog, -1);  // the window cannot be shown
        return;
    }
    const RECT rowsHeight = inPixels(dialog, 0, 0, 0, addRows(state.rows, state));
    addTooltips(dialog, state.rows, fields);

    // In pixels from here: the pane below the line naming the file, OK and Cancel below it,
    // the window as tall as the work area lets it be; then the rows scroll.
    const RECT top = inPixels(dialog, 0, 0, kWidth, kMargin + 9 * introLines + 6);
    const RECT gap = inPixels(dialog, 0, 0, 0, 6);
    const RECT buttons = inPixels(dialog, 0, 0, kButtonWidth, kButtonHeight + kMargin);
    const RECT button = inPixels(dialog, 0, 0, kMargin + kButtonWidth, kButtonHeight);
    const RECT leastShown = inPixels(dialog, 0, 0, 0, 3 * kRowHeight);
    const RECT work = workArea();
    const int frameHeight = frameSizeFor(dialog, top.right, 0).cy;
    const int room =
        work.bottom - work.top - frameHeight - top.bottom - gap.bottom - buttons.bottom;
    state.rowsHeight = rowsHeight.bottom;
    state.shownHeight = std::min<int>(state.rowsHeight, std::max<int>(room, leastShown.bottom));
    int width = top.right;
    if (state.shownHeight < state.rowsHeight) {
        width += GetSystemMetrics(SM_CXVSCROLL);
        SCROLLINFO bar{};
        bar.cbSize = sizeof bar;
        bar.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        bar.nMin = 0;
        bar.nMax = state.rowsHeight - 1;
        bar.nPage = static_cast<UINT>(state.shownHeight);
        bar.nPos = 0;
        SetScrollInfo(state.rows, SB_VERT, &bar, FALSE);
    }
    SetWindowPos(state.rows, nullptr, 0, top.bottom, width, state.shownHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // OK and Cancel at the bottom right, always shown.
    const int buttonsTop = top.bottom + state.shownHeight + gap.bottom;
    const RECT ok = {width - 2 * button.right, buttonsTop, width - 2 * button.right + buttons.right,
                     buttonsTop + button.bottom};
    const RECT cancel = {width - button.right, buttonsTop, width - button.right + buttons.right,
                         buttonsTop + button.bottom};
    cs::addControl(dialog, L"BUTTON", L"&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, ok,
                   dialogFont(dialog));
    cs::addControl(dialog, L"BUTTON", L"&Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, cancel,
                   dialogFont(dialog));
    // The window to its contents, at the middle of the screen's work area.
    placeInWorkArea(dialog, width, buttonsTop + buttons.bottom);
    // The first row of the first task has the focus: the tasks come in the rows' order.
    if (!fields.empty()) SetFocus(GetDlgItem(state.rows, kFirstControl));
}

std::vector<std::string> shownValues(HWND rows, const std::vector<SettingField>& fields) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int id = kFirstControl + static_cast<int>(i);
        if (!fields[i].unreadableLine.empty()) {
            // Pressed, the Remove button is disabled.
            values.push_back(IsWindowEnabled(GetDlgItem(rows, id)) ? "no" : "yes");
        } else if (fields[i].isSwitch) {
            values.push_back(IsDlgButtonChecked(rows, id) == BST_CHECKED ? "yes" : "no");
        } else if (!fields[i].choices.empty()) {
            const LRESULT chosen = SendMessageW(GetDlgItem(rows, id), CB_GETCURSEL, 0, 0);
            if (chosen >= 0 && static_cast<std::size_t>(chosen) < fields[i].choices.size()) {
                values.push_back(fields[i].choices[static_cast<std::size_t>(chosen)]);
            } else {
                values.push_back(chosen >= 0 ? fields[i].value : "");  // the value it lacked
            }
        } else {
            HWND entry = GetDlgItem(rows, id);
            std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(entry)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(
                GetWindowTextW(entry, text.data(), static_cast<int>(text.size()))));
            values.push_back(narrow(text));
        }
    }
    return values;
}

// A Remove button pressed: the line's text greyed out and the button with it, so that the row
// shows the line will not be saved; the focus, if the button had it, goes on to the next control.
void removeLine(HWND dialog, HWND rows, int row) {
    HWND button = GetDlgItem(rows, kFirstControl + row);
    if (GetFocus() == button) SendMessageW(dialog, WM_NEXTDLGCTL, 0, FALSE);
    EnableWindow(button, FALSE);
    EnableWindow(GetDlgItem(rows, kFirstLineText + row), FALSE);
}

INT_PTR CALLBACK settingsDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<SettingsDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    try {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            buildSettingsDialog(dialog, *reinterpret_cast<SettingsDialog*>(lParam));
            return FALSE;  // the focus is set
        }
        if (message != WM_COMMAND || state == nullptr) return FALSE;
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        const int row = static_cast<int>(LOWORD(wParam)) - kFirstControl;
        if (row >= 0 && static_cast<std::size_t>(row) < state->fields->size() &&
            !(*state->fields)[static_cast<std::size_t>(row)].unreadableLine.empty() &&
            HIWORD(wParam) == BN_CLICKED) {
            removeLine(dialog, state->rows, row);
            return TRUE;
        }
        if (LOWORD(wParam) != IDOK) return FALSE;
        std::vector<std::string> values = shownValues(state->rows, *state->fields);
        const std::string problem = (*state->check)(values);
        if (!problem.empty()) {
            MessageBoxW(dialog, widen(problem).c_str(), kSettingsTitle, MB_OK | MB_ICONERROR);
            return TRUE;
        }
        state->values = std::move(values);
        EndDialog(dialog, IDOK);
        return TRUE;
    } catch (const std::bad_alloc&) {
        // Not through the window manager's frames.
        EndDialog(dialog, kOutOfMemory);
        return TRUE;
    }
}

}  // namespace

std::optional<std::vector<std::string>> editSettingsOnDesktop(
    const std::string& file, const std::vector<SettingField>& fields,
    const std::function<std::string(const std::vector<std::string>&)>& check) {
    SettingsDialog state{&file, &fields, &check, {}, nullptr};
    // The controls are made when it starts, as many as the settings, in the dialog font.
    const INT_PTR answer = runDialog(emptyDialogTemplate(kSettingsTitle, true),
                                     settingsDialogProcedure, &state, "the settings window");
    if (answer == kOutOfMemory) throw std::bad_alloc();
    if (answer != IDOK) return std::nullopt;
    return state.values;
}

}  // namespace cs
