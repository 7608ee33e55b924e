// Reads a message box as a screen reader would, so that a test can check what it shows:
//
//   message_box_text.exe TITLE
//
// finds the shown top-level window titled TITLE and prints, in UTF-8:
//   icon: error | warning | information | question | none | other
//   button: TEXT          (one line per button)
//   text: TEXT            (the message, as it stands, in a label or a read-only edit control;
//                          it may hold line ends)
//   tooltips: N           (how many controls have a tooltip; only when some have)
// Status 1 when no such window is shown.
//
//   message_box_text.exe TITLE --focus
//
// prints instead the one line "focus: CLASS TEXT, in view" (or "out of view") for the control
// with the keyboard focus: in view when the whole of it is shown, inside its parents and the
// screen's work area.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tool_text.h"

namespace {

// Another process's controls: their text comes through WM_GETTEXT, which the system carries
// across, never from our own copy of the window.
std::wstring controlText(HWND control) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) {
        return std::wstring();
    }
    std::vector<wchar_t> text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    return std::wstring(text.data(), copied);
}

std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

struct Contents {
    std::string icon = "none";
    std::vector<std::string> buttons;
    std::vector<std::string> texts;
};

// The pixels of `area` of the screen as 32-bit BGRA.
std::vector<std::uint32_t> screenPixels(const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    SelectObject(memory, previous);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    GetDIBits(memory, bitmap, 0, height, pixels.data(), &format, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

// `icon` drawn as the static control draws it, over the dialog's face colour.
std::vector<std::uint32_t> drawnIcon(HICON icon, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    RECT all = {0, 0, width, height};
    FillRect(memory, &all, GetSysColorBrush(COLOR_3DFACE));
    DrawIconEx(memory, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    GdiFlush();
    const auto* drawn = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = drawn[i] & 0xFFFFFF;
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Which system icon the control shows, told by its pixels on the screen: the icon's handle
// belongs to the other process and cannot be looked into from here.
std::string iconName(HWND control) {
    RECT area{};
    GetWindowRect(control, &area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return "none";
    const std::vector<std::uint32_t> shown = screenPixels(area);
    const struct {
        LPCWSTR id;
        const char* name;
    } icons[] = {{IDI_ERROR, "error"},
                 {IDI_WARNING, "warning"},
                 {IDI_INFORMATION, "information"},
                 {IDI_QUESTION, "question"}};
    std::string best = "other";
    std::size_t fewest = shown.size() / 20 + 1;  // a close match: at most 5 % of pixels differ
    for (const auto& icon : icons) {
        const std::vector<std::uint32_t> drawn =
            drawnIcon(LoadIconW(nullptr, icon.id), width, height);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != drawn[i];
        if (differing < fewest) {
            fewest = differing;
            best = icon.name;
        }
    }
    return best;
}

BOOL CALLBACK readChild(HWND child, LPARAM context) {
    Contents& contents = *reinterpret_cast<Contents*>(context);
    if (!IsWindowVisible(child)) return TRUE;
    const std::wstring kind = className(child);
    if (lstrcmpiW(kind.c_str(), L"Button") == 0) {
        contents.buttons.push_back(cs::tools::utf8(controlText(child)));
    } else if (lstrcmpiW(kind.c_str(), L"Edit") == 0) {
        // A report that can be selected and copied: its line ends as the other texts have them.
        std::wstring text;
        for (wchar_t c : controlText(child)) {
            if (c != L'\r') text += c;
        }
        if (!text.empty()) contents.texts.push_back(cs::tools::utf8(text));
    } else if (lstrcmpiW(kind.c_str(), L"Static") == 0) {
        DWORD_PTR icon = 0;
        SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 5000, &icon);
        if (icon != 0) {
            contents.icon = iconName(child);
        } else {
            std::wstring text = controlText(child);
            if (!text.empty()) contents.texts.push_back(cs::tools::utf8(text));
        }
    }
    return TRUE;
}

// The tooltip windows the window owns: top-level windows of their own, not its children.
struct Tooltips {
    HWND owner;
    LRESULT tools = 0;
};

BOOL CALLBACK countTools(HWND window, LPARAM context) {
    Tooltips& tips = *reinterpret_cast<Tooltips*>(context);
    if (GetWindow(window, GW_OWNER) != tips.owner) return TRUE;
    if (lstrcmpiW(className(window).c_str(), L"tooltips_class32") != 0) return TRUE;
    DWORD_PTR count = 0;
    // TTM_GETTOOLCOUNT, which carries no pointer and so crosses processes.
    SendMessageTimeoutW(window, WM_USER + 13, 0, 0, SMTO_ABORTIFHUNG, 5000, &count);
    tips.tools += static_cast<LRESULT>(count);
    return TRUE;
}

// Whether the whole of `control` is shown: inside each window that holds it, up to `box`, and
// `box` inside the work area.
bool inView(HWND control, HWND box) {
    RECT shown{};
    GetWindowRect(control, &shown);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT boxFrame{};
    GetWindowRect(box, &boxFrame);
    RECT inside{};
    if (!IntersectRect(&inside, &boxFrame, &work) || !EqualRect(&inside, &boxFrame)) return false;
    for (HWND holder = GetParent(control); holder != nullptr; holder = GetParent(holder)) {
        RECT client{};
        GetClientRect(holder, &client);
        MapWindowPoints(holder, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
        if (!IntersectRect(&inside, &shown, &client) || !EqualRect(&inside, &shown)) return false;
        if (holder == box) break;
    }
    return true;
}

std::string focusLine(HWND box) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &thread) ||
        thread.hwndFocus == nullptr) {
        return "focus: none\n";
    }
    return "focus: " + cs::tools::utf8(className(thread.hwndFocus)) + " " +
           cs::tools::utf8(controlText(thread.hwndFocus)) + ", " +
           (inView(thread.hwndFocus, box) ? "in view" : "out of view") + "\n";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool focus = argc == 3 && lstrcmpW(argv[2], L"--focus") == 0;
    if (argc != 2 && !focus) {
        cs::tools::printError("usage: message_box_text.exe TITLE [--focus]");
        return 2;
    }
    HWND box = FindWindowW(nullptr, argv[1]);
    if (box == nullptr || !IsWindowVisible(box)) {
        cs::tools::printError("message_box_text: no window \"" + cs::tools::utf8(argv[1]) +
                              "\" is shown");
        return 1;
    }
    if (focus) {
        cs::tools::writeOut(GetStdHandle(STD_OUTPUT_HANDLE), focusLine(box));
        return 0;
    }
    Contents contents;
    EnumChildWindows(box, readChild, reinterpret_cast<LPARAM>(&contents));
    std::string out = "icon: " + contents.icon + "\n";
    for (const std::string& button : contents.buttons) out += "button: " + button + "\n";
    for (const std::string& text : contents.texts) out += "text: " + text + "\n";
    Tooltips tips{box};
    EnumWindows(countTools, reinterpret_cast<LPARAM>(&tips));
    if (tips.tools > 0) out += "tooltips: " + std::to_string(tips.tools) + "\n";
    cs::tools::writeOut(GetStdHandle(STD_OUTPUT_HANDLE), out);
    return 0;
}
