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
#include "platform/windows_text.h"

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
void addTooltips(HWND dialog, const std::vector<SettingField>& fields) {
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    HWND tips =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, nullptr, nullptr);
    if (tips == nullptr) return;  // the rows still say the same beside them
    SendMessageW(tips, TTM_SETMAXTIPWIDTH, 0, 400);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        HWND control = GetDlgItem(dialog, kFirstControl + static_cast<int>(i));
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

void buildSettingsDialog(HWND dialog, SettingsDialog& state) {
    const std::vector<SettingField>& fields = *state.fields;
    const RECT introWidth = inPixels(dialog, 0, 0, kWidth - 2 * kMargin, 0);
    const std::wstring intro = wrappedAtSeparators(
        dialog, L"Every run starts from these settings. Kept in " + widen(*state.file),
        introWidth.right - introWidth.left);
    const int introLines = 1 + static_cast<int>(std::count(intro.begin(), intro.end(), L'\n'));
    addControl(dialog, L"STATIC", intro, SS_LEFT | SS_NOPREFIX, -1, kMargin, kMargin,
               kWidth - 2 * kMargin, 9 * introLines);
    int y = kMargin + 9 * introLines + 6;
    state.bold = boldFontLike(dialogFont(dialog));
    for (const std::string& group : groupsOf(fields)) {
        HWND heading = addControl(dialog, L"STATIC", widen(group), SS_LEFT | SS_NOPREFIX, -1,
                                  kMargin, y, kWidth - 2 * kMargin, 10);
        SendMessageW(heading, WM_SETFONT, reinterpret_cast<WPARAM>(state.bold.get()), FALSE);
        y += 12;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const SettingField& field = fields[i];
            if (field.group != group) continue;
            const int id = kFirstControl + static_cast<int>(i);
            const int indent = kMargin + 6;
            if (!field.unreadableLine.empty()) {
                // The line as the file has it, and a button that removes it from what OK saves.
                addControl(dialog, L"STATIC", widen(field.label), SS_LEFT | SS_NOPREFIX,
                           kFirstLineText + static_cast<int>(i), indent, y + 2,
                           kNameWidth + kMargin - 6, 10);
                addControl(dialog, L"BUTTON", L"&Remove", BS_PUSHBUTTON | WS_TABSTOP, id,
                           kMargin * 2 + kNameWidth, y, kButtonWidth, 12);
            } else if (field.isSwitch) {
                addControl(dialog, L"BUTTON", widen(field.label), BS_AUTOCHECKBOX | WS_TABSTOP, id,
                           indent, y, kNameWidth + kMargin + kEntryWidth - 6, 12);
                CheckDlgButton(dialog, id, field.value == "yes" ? BST_CHECKED : BST_UNCHECKED);
            } else {
                addControl(dialog, L"STATIC", widen(field.label), SS_LEFT | SS_NOPREFIX, -1, indent,
                           y + 2, kNameWidth - 6, 10);
                if (!field.choices.empty()) {
                    // The height takes the list that drops down.
                    addControl(dialog, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                               id, kMargin * 2 + kNameWidth, y, kEntryWidth, 90);
                    HWND list = GetDlgItem(dialog, id);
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
                    addControl(dialog, L"EDIT", widen(field.value), ES_AUTOHSCROLL | WS_TABSTOP, id,
                               kMargin * 2 + kNameWidth, y, kEntryWidth, 12);
                }
            }
            addControl(dialog, L"STATIC",
                       widen((field.name.empty() ? "" : field.name + ": ") + field.explanation),
                       SS_LEFT | SS_NOPREFIX, -1, kMargin * 3 + kNameWidth + kEntryWidth, y + 2,
                       kExplanationWidth, 10);
            y += kRowHeight;
        }
    }
    addTooltips(dialog, fields);
    y += 6;
    addControl(dialog, L"BUTTON", L"&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK,
               kWidth - 2 * (kMargin + kButtonWidth), y, kButtonWidth, kButtonHeight);
    addControl(dialog, L"BUTTON", L"&Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL,
               kWidth - kMargin - kButtonWidth, y, kButtonWidth, kButtonHeight);
    // The window to its contents, at the middle of the screen's work area.
    const RECT client = inPixels(dialog, 0, 0, kWidth, y + kButtonHeight + kMargin);
    placeInWorkArea(dialog, client.right, client.bottom);
    // The first row of the first task has the focus.
    for (const std::string& group : groupsOf(fields)) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].group == group) {
                SetFocus(GetDlgItem(dialog, kFirstControl + static_cast<int>(i)));
                return;
            }
        }
    }
}

std::vector<std::string> shownValues(HWND dialog, const std::vector<SettingField>& fields) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int id = kFirstControl + static_cast<int>(i);
        if (!fields[i].unreadableLine.empty()) {
            // Pressed, the Remove button is disabled.
            values.push_back(IsWindowEnabled(GetDlgItem(dialog, id)) ? "no" : "yes");
        } else if (fields[i].isSwitch) {
            values.push_back(IsDlgButtonChecked(dialog, id) == BST_CHECKED ? "yes" : "no");
        } else if (!fields[i].choices.empty()) {
            const LRESULT chosen = SendMessageW(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0);
            if (chosen >= 0 && static_cast<std::size_t>(chosen) < fields[i].choices.size()) {
                values.push_back(fields[i].choices[static_cast<std::size_t>(chosen)]);
            } else {
                values.push_back(chosen >= 0 ? fields[i].value : "");  // the value it lacked
            }
        } else {
            HWND entry = GetDlgItem(dialog, id);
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
void removeLine(HWND dialog, int row) {
    HWND button = GetDlgItem(dialog, kFirstControl + row);
    if (GetFocus() == button) SendMessageW(dialog, WM_NEXTDLGCTL, 0, FALSE);
    EnableWindow(button, FALSE);
    EnableWindow(GetDlgItem(dialog, kFirstLineText + row), FALSE);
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
            removeLine(dialog, row);
            return TRUE;
        }
        if (LOWORD(wParam) != IDOK) return FALSE;
        std::vector<std::string> values = shownValues(dialog, *state->fields);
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
