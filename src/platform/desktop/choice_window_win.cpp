// The choice window on Windows: a dialog made in code, since a message box cannot have buttons
// of its own texts nor a check box, and a task dialog needs version 6 of the common controls,
// which only a manifest brings. It is laid out as a message box is: the icon, the texts to
// its right, the check box below them and the buttons in a row at the bottom right.

#include <algorithm>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/desktop/dialog_frame_win.h"
#include "platform/files/windows_text.h"

namespace cs {
namespace {

constexpr int kMargin = 11;
constexpr int kGap = 7;
constexpr int kIconSize = 32;
constexpr int kButtonHeight = 23;
constexpr int kButtonMinWidth = 75;
constexpr int kFirstButtonId = 100;
constexpr int kAlwaysId = 90;
constexpr int kDetailsId = 91;
// The most of the details shown at once; more scroll.
constexpr int kDetailsMaxHeight = 200;

// A button's text as the dialog manager marks access keys: '&' before the letter, for the
// '_' the window gives ("__" is a '_' itself).
std::wstring withAccessKey(const std::string& text) {
    std::wstring marked;
    const std::wstring wide = widen(text);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] == L'&') {
            marked += L"&&";
        } else if (wide[i] == L'_' && i + 1 < wide.size()) {
            marked += wide[i + 1] == L'_' ? L'_' : L'&';
            if (wide[i + 1] == L'_') ++i;
        } else {
            marked += wide[i];
        }
    }
    return marked;
}

// What the check box keeps when `button` is pressed; empty: nothing.
std::string alwaysLabelOf(const ChoiceWindow& window, std::size_t button) {
    return button < window.alwaysLabels.size() ? window.alwaysLabels[button] : std::string();
}

// The check box follows the button that has the focus: it says what that button would keep,
// and is unavailable while one that keeps nothing has it ("Summarise as it is"); the cancel
// button leaves it as it was, to be reached and ticked.
void followFocus(HWND check, const ChoiceWindow& window, std::size_t button) {
    if (check == nullptr || button == window.cancelButton) return;
    const std::string label = alwaysLabelOf(window, button);
    if (label.empty()) {
        EnableWindow(check, FALSE);
        return;
    }
    SetWindowTextW(check, withAccessKey(label).c_str());
    EnableWindow(check, TRUE);
}

// What the dialog procedure works from, and what it answers.
struct Dialog {
    const ChoiceWindow* window = nullptr;
    HFONT font = nullptr;
    HFONT bold = nullptr;
    HWND always = nullptr;
    HWND details = nullptr;  // the exact lines, hidden until "Details" is pressed
    int detailsHeight = 0;   // what the window grows by to show them
    ChoiceAnswer answer;
};

// A control whose place is set once the dialog's size is known.
HWND addControl(HWND dialog, const wchar_t* kind, const std::wstring& text, DWORD style, int id,
                HFONT font) {
    return cs::addControl(dialog, kind, text, style, id, RECT{}, font);
}

// Creates the controls and sizes the dialog around them.
void build(HWND dialog, Dialog& state) {
    const ChoiceWindow& window = *state.window;
    // Texts wrap at about sixty average characters of the message font.
    TEXTMETRICW metrics{};
    HDC dc = GetDC(dialog);
    HGDIOBJ previous = SelectObject(dc, state.font);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    const int textWidth = std::max(300, static_cast<int>(metrics.tmAveCharWidth) * 64);

    HWND icon = addControl(dialog, L"STATIC", L"", SS_ICON, -1, state.font);
    // IDI_ERROR, IDI_WARNING and IDI_INFORMATION by number: their macros give the ANSI form
    // in this build.
    const WORD systemIcon = window.icon == ChoiceWindow::Icon::Error         ? 32513
                            : window.icon == ChoiceWindow::Icon::Information ? 32516
                                                                             : 32515;
    SendMessageW(icon, STM_SETICON,
                 reinterpret_cast<WPARAM>(LoadIconW(nullptr, MAKEINTRESOURCEW(systemIcon))), 0);
    MoveWindow(icon, kMargin, kMargin, kIconSize, kIconSize, FALSE);

    const int left = kMargin + kIconSize + kMargin;
    int top = kMargin;
    int widest = 0;
    // The report is a read-only edit control without a frame, so that it can be selected and
    // copied (Ctrl+C), to be pasted into a message to a colleague; the other texts are labels.
    auto addText = [&](const std::string& utf8, HFONT font, bool selectable) {
        if (utf8.empty()) return;
        const std::wstring text = widen(utf8);
        SIZE size = wrappedTextSize(dialog, font, text, textWidth);
        HWND label = nullptr;
        if (selectable) {
            label = addControl(dialog, L"EDIT", withWindowsLineEnds(text),
                               ES_MULTILINE | ES_READONLY | ES_LEFT | WS_TABSTOP, -1, font);
            size.cx += 8;  // the edit control's own margins
        } else {
            label = addControl(dialog, L"STATIC", text, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, -1,
                               font);
        }
        MoveWindow(label, left, top, size.cx, size.cy, FALSE);
        top += size.cy + kGap;
        widest = std::max<int>(widest, size.cx);
    };
    addText(window.heading, state.bold, false);
    addText(window.text, state.font, true);
    addText(window.remarks, state.font, false);
    // As wide as its longest label, since it changes with the focus.
    std::wstring first;
    SIZE size{0, 0};
    for (const std::string& label : window.alwaysLabels) {
        if (label.empty()) continue;
        const std::wstring text = withAccessKey(label);
        if (first.empty()) first = text;
        const SIZE labelSize = wrappedTextSize(dialog, state.font, text, textWidth);
        size.cx = std::max(size.cx, labelSize.cx);
        size.cy = std::max(size.cy, labelSize.cy);
    }
    if (!first.empty()) {
        state.always = addControl(dialog, L"BUTTON", first, BS_AUTOCHECKBOX | WS_TABSTOP, kAlwaysId,
                                  state.font);
        const int width = size.cx + GetSystemMetrics(SM_CXMENUCHECK) + 8;
        MoveWindow(state.always, left, top, width, size.cy + 4, FALSE);
        top += size.cy + 4 + kGap;
        widest = std::max(widest, width);
    }
    top = std::max(top, kMargin + kIconSize + kGap) + kGap;

    // The buttons from left to right, ending at the right margin, each as wide as its text.
    auto buttonWidth = [&](const std::wstring& text) {
        const SIZE size = wrappedTextSize(dialog, state.font, text, textWidth);
        return std::max(kButtonMinWidth, static_cast<int>(size.cx) + 2 * kMargin);
    };
    std::vector<int> widths;
    int row = 0;
    for (const std::string& button : window.buttons) {
        widths.push_back(buttonWidth(withAccessKey(button)));
        row += widths.back() + (widths.size() > 1 ? kGap : 0);
    }
    // "Details" stands apart at the left of the row.
    const std::wstring detailsText = L"&Details";
    const int detailsWidth = window.details.empty() ? 0 : buttonWidth(detailsText);
    const int clientWidth =
        std::max(left + widest + kMargin,
                 kMargin + (detailsWidth > 0 ? detailsWidth + 3 * kGap : 0) + row + kMargin);
    int x = clientWidth - kMargin - row;
    for (std::size_t i = 0; i < window.buttons.size(); ++i) {
        const bool isDefault = i == window.defaultButton;
        // BS_NOTIFY: the check box follows the focus among the buttons.
        HWND button =
            addControl(dialog, L"BUTTON", withAccessKey(window.buttons[i]),
                       (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | BS_NOTIFY,
                       kFirstButtonId + static_cast<int>(i), state.font);
        MoveWindow(button, x, top, widths[i], kButtonHeight, FALSE);
        x += widths[i] + kGap;
    }
    const int clientHeight = top + kButtonHeight + kMargin;
    if (!window.details.empty()) {
        HWND button = addControl(dialog, L"BUTTON", detailsText, BS_PUSHBUTTON | WS_TABSTOP,
                                 kDetailsId, state.font);
        MoveWindow(button, kMargin, top, detailsWidth, kButtonHeight, FALSE);
        // Below the buttons, in a read-only edit control that can be selected and copied.
        const int width = clientWidth - 2 * kMargin;
        const int height = std::min<int>(
            kDetailsMaxHeight,
            wrappedTextSize(dialog, state.font, widen(window.details), width - 24).cy + 8);
        state.details = addControl(dialog, L"EDIT", withWindowsLineEnds(widen(window.details)),
                                   ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                                   -1, state.font);
        MoveWindow(state.details, kMargin, clientHeight, width, height, FALSE);
        ShowWindow(state.details, SW_HIDE);
        state.detailsHeight = height + kMargin;
    }

    placeInWorkArea(dialog, clientWidth, clientHeight);

    // Return presses the default button, which has the focus as in a message box.
    SendMessageW(dialog, DM_SETDEFID, kFirstButtonId + window.defaultButton, 0);
    SetFocus(GetDlgItem(dialog, kFirstButtonId + static_cast<int>(window.defaultButton)));
    followFocus(state.always, window, window.defaultButton);
    // Started from Explorer, the program has no window yet that could hold the foreground; a
    // later window (a second workbook from Send To) comes over the application that opened
    // the first one's result.
    bringToFront(dialog);
}

INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<Dialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            build(dialog, *reinterpret_cast<Dialog*>(lParam));
            return FALSE;  // the focus was set
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const std::size_t count = state->window->buttons.size();
            if (HIWORD(wParam) == BN_SETFOCUS) {
                // The check box follows the focus among the buttons.
                if (id >= kFirstButtonId && static_cast<std::size_t>(id - kFirstButtonId) < count) {
                    followFocus(state->always, *state->window,
                                static_cast<std::size_t>(id - kFirstButtonId));
                }
                return FALSE;
            }
            if (HIWORD(wParam) != BN_CLICKED) return FALSE;
            if (id == kDetailsId && state->details != nullptr) {
                // The window grows to show the exact lines, once; the focus goes to them.
                if (!IsWindowVisible(state->details)) {
                    RECT frame{};
                    GetWindowRect(dialog, &frame);
                    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left,
                                 frame.bottom - frame.top + state->detailsHeight,
                                 SWP_NOMOVE | SWP_NOZORDER);
                    ShowWindow(state->details, SW_SHOW);
                }
                SetFocus(state->details);
                return TRUE;
            }
            std::size_t chosen = state->window->cancelButton;  // IDCANCEL: Escape, the close box
            if (id >= kFirstButtonId && static_cast<std::size_t>(id - kFirstButtonId) < count) {
                chosen = static_cast<std::size_t>(id - kFirstButtonId);
            } else if (id != IDCANCEL) {
                return FALSE;
            }
            state->answer.button = chosen;
            state->answer.always = state->always != nullptr &&
                                   !alwaysLabelOf(*state->window, chosen).empty() &&
                                   SendMessageW(state->always, BM_GETCHECK, 0, 0) == BST_CHECKED;
            EndDialog(dialog, 1);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

}  // namespace

std::optional<ChoiceAnswer> askInWindow(const ChoiceWindow& window) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const OwnedFont font(CreateFontIndirectW(&metrics.lfMessageFont));
    const OwnedFont bold = boldFontLike(font.get());
    Dialog state;
    state.window = &window;
    state.font = font.get();
    state.bold = bold.get();
    // The controls are made when it starts, each in the message font as a message box has them.
    runDialog(emptyDialogTemplate(L"column-summary", false), dialogProcedure, &state,
              "the window \"" + window.heading + "\"");
    return state.answer;
}

}  // namespace cs
