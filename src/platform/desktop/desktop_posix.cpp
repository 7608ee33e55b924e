// The desktop functions for the rest of the program: they load the desktop module, which holds
// everything that needs GTK, the first time a window is wanted. When the module is missing,
// cannot be loaded (GTK not installed) or is of another build, the program goes on as one
// built without GTK: the terminal prompt serves and failures go to standard error only.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/desktop/desktop_module.h"

namespace cs {
namespace {

struct DesktopModule {
    decltype(&column_summary_desktop_start) start = nullptr;
    decltype(&column_summary_desktop_choose_workbook) chooseWorkbook = nullptr;
    decltype(&column_summary_desktop_show_error) showError = nullptr;
    decltype(&column_summary_desktop_ask) ask = nullptr;
    decltype(&column_summary_desktop_edit_settings) editSettings = nullptr;
};

// The folder holding the running program, through the kernel's link rather than argv[0] or
// the environment, which whoever starts the program chooses. Empty when it cannot be read.
std::string programFolder() {
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return "";
        if (static_cast<std::size_t>(length) < buffer.size()) {
            std::string path(buffer.data(), static_cast<std::size_t>(length));
            std::size_t slash = path.rfind('/');
            return slash == std::string::npos ? "" : path.substr(0, slash + 1);
        }
        buffer.resize(buffer.size() * 2);
    }
}

template <typename Function>
bool lookUp(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

// Places fixed relative to the program, tried in order: beside it, as in the build folder,
// then where the install rule puts the module. Both are as well guarded as the program itself.
std::optional<DesktopModule> loadModule() {
    if (std::string(COLUMN_SUMMARY_DESKTOP_MODULE).empty()) return std::nullopt;  // no GTK
    const std::string folder = programFolder();
    if (folder.empty()) return std::nullopt;
    for (const char* relative : {"", COLUMN_SUMMARY_DESKTOP_MODULE_INSTALLED "/"}) {
        const std::string path = folder + relative + COLUMN_SUMMARY_DESKTOP_MODULE;
        if (access(path.c_str(), F_OK) != 0) continue;
        // Global, as when GTK is linked to the program: GtkBuilder finds the types its dialog
        // descriptions name by looking up their functions in the program's global symbols.
        // Never closed: GTK cannot be unloaded once started.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (handle == nullptr) return std::nullopt;
        decltype(&column_summary_desktop_interface) interface = nullptr;
        DesktopModule module;
        if (lookUp(handle, "column_summary_desktop_interface", interface) &&
            interface() == kDesktopModuleInterface &&
            lookUp(handle, "column_summary_desktop_start", module.start) &&
            lookUp(handle, "column_summary_desktop_choose_workbook", module.chooseWorkbook) &&
            lookUp(handle, "column_summary_desktop_show_error", module.showError) &&
            lookUp(handle, "column_summary_desktop_ask", module.ask) &&
            lookUp(handle, "column_summary_desktop_edit_settings", module.editSettings)) {
            return module;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// Loaded on the first call only, then kept unchanged for the life of the process.
const std::optional<DesktopModule>& desktopModule() {
    static const std::optional<DesktopModule> module = loadModule();
    return module;
}

bool environmentNamesDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return true;
    }
    return false;
}

}  // namespace

bool desktopAvailable() {
    // With no display named there is nothing to show a window on, so GTK is not even loaded;
    // and GTK's Wayland backend would still try the default socket.
    if (!environmentNamesDisplay()) return false;
    const std::optional<DesktopModule>& module = desktopModule();
    return module && module->start() != 0;
}

std::optional<std::string> chooseWorkbookOnDesktop(const std::string& folder) {
    if (!desktopAvailable()) return std::nullopt;
    std::unique_ptr<char, decltype(&std::free)> chosen(
        desktopModule()->chooseWorkbook(folder.c_str()), &std::free);
    if (chosen == nullptr) throw std::bad_alloc();
    return std::string(chosen.get());
}

void showErrorWindow(const std::string& report) {
    if (!desktopAvailable()) return;
    desktopModule()->showError(report.data(), report.size());
}

std::optional<ChoiceAnswer> askInWindow(const ChoiceWindow& window) {
    if (!desktopAvailable()) return std::nullopt;
    std::vector<const char*> buttons;
    for (const std::string& button : window.buttons) buttons.push_back(button.c_str());
    column_summary_choice_window entry{};
    entry.icon = window.icon == ChoiceWindow::Icon::Error         ? 1
                 : window.icon == ChoiceWindow::Icon::Information ? 2
                                                                  : 0;
    entry.heading = window.heading.c_str();
    entry.text = window.text.c_str();
    entry.remarks = window.remarks.c_str();
    entry.details = window.details.c_str();
    entry.buttons = buttons.data();
    entry.buttonCount = static_cast<int>(buttons.size());
    entry.defaultButton = static_cast<int>(window.defaultButton);
    entry.cancelButton = static_cast<int>(window.cancelButton);
    std::vector<const char*> alwaysLabels;
    for (std::size_t i = 0; i < window.buttons.size(); ++i) {
        alwaysLabels.push_back(i < window.alwaysLabels.size() ? window.alwaysLabels[i].c_str()
                                                              : "");
    }
    entry.alwaysLabels = alwaysLabels.data();
    int always = 0;
    const int chosen = desktopModule()->ask(&entry, &always);
    ChoiceAnswer answer;
    answer.button = chosen >= 0 && static_cast<std::size_t>(chosen) < window.buttons.size()
                        ? static_cast<std::size_t>(chosen)
                        : window.cancelButton;
    answer.always = always != 0;
    return answer;
}

namespace {

using SettingsCheck = std::function<std::string(const std::vector<std::string>&)>;

// The module's call back into `check`, with its answer copied for the module to free.
char* checkSettings(void* context, const char* const* values) {
    const auto& [check, count] =
        *static_cast<std::pair<const SettingsCheck*, std::size_t>*>(context);
    std::string problem;
    try {
        problem = (*check)(std::vector<std::string>(values, values + count));
    } catch (const std::bad_alloc&) {
        // Not through GTK's frames: the window says so and stays.
        problem = "out of memory";
    }
    if (problem.empty()) return nullptr;
    return mallocCopy(problem);
}

}  // namespace

std::optional<std::vector<std::string>> editSettingsOnDesktop(
    const std::string& file, const std::vector<SettingField>& fields, const SettingsCheck& check) {
    std::vector<std::string> choices;
    for (const SettingField& field : fields) {
        std::string joined;
        for (std::size_t i = 1; i < field.choices.size(); ++i) joined += "|" + field.choices[i];
        choices.push_back(joined);
    }
    std::vector<column_summary_setting_field> rows;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const SettingField& field = fields[i];
        rows.push_back({field.name.c_str(), field.explanation.c_str(), field.isSwitch ? 1 : 0,
                        field.value.c_str(), field.label.c_str(), field.group.c_str(),
                        choices[i].c_str(), field.unreadableLine.empty() ? 0 : 1});
    }
    std::pair<const SettingsCheck*, std::size_t> context{&check, fields.size()};
    std::vector<char*> chosen(fields.size(), nullptr);
    const int answer = desktopModule()->editSettings(file.c_str(), rows.data(), rows.size(),
                                                     checkSettings, &context, chosen.data());
    std::vector<std::string> values;
    bool complete = true;
    for (char* value : chosen) {
        complete = complete && value != nullptr;
        values.emplace_back(value != nullptr ? value : "");
        std::free(value);
    }
    if (answer < 0 || (answer > 0 && !complete)) throw std::bad_alloc();
    if (answer == 0) return std::nullopt;
    return values;
}

}  // namespace cs
