#include "run/last_folder.h"

#include "base/failure.h"
#include "platform/environment/settings_storage.h"
#include "platform/files/path_separators.h"
#include "run/host/workbook_names.h"

namespace cs {
namespace {

std::string lastFolderFile() {
    const std::string settings = settingsFilePath();
    const std::size_t cut = settings.find_last_of(pathSeparators());
    if (settings.empty() || cut == std::string::npos) return "";
    return settings.substr(0, cut + 1) + "last-folder";
}

}  // namespace

std::string lastWorkbookFolder() {
    const std::string file = lastFolderFile();
    if (file.empty()) return "";
    try {
        std::string folder = readSettingsFile(file).value_or("");
        // One line; a line end an editor added is not part of it.
        const std::size_t end = folder.find_first_of("\r\n");
        if (end != std::string::npos) folder.resize(end);
        return folder;
    } catch (const Failure&) {
        return "";
    }
}

void rememberWorkbookFolder(const std::string& workbook) {
    const std::string file = lastFolderFile();
    const std::string folder = folderOf(workbook);
    if (file.empty() || folder.empty()) return;
    try {
        if (folder != lastWorkbookFolder()) writeSettingsFile(file, folder + "\n");
    } catch (const Failure&) {
    }
}

}  // namespace cs
