#include <fcntl.h>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/desktop/desktop.h"

namespace cs {
namespace {

bool environmentNamesDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return true;
    }
    return false;
}

std::string oneLine(std::string line) {
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return line;
}

// Launches `app` on `file` with its standard streams on /dev/null. Applications that are
// started over D-Bus ignore the streams; that is fine, they are not ours then.
bool launch(GAppInfo* app, GFile* file, GError** error) {
    GList files = {file, nullptr, nullptr};
    if (!G_IS_DESKTOP_APP_INFO(app)) return g_app_info_launch(app, &files, nullptr, error);

    int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing < 0) return g_app_info_launch(app, &files, nullptr, error);
    gchar* uri = g_file_get_uri(file);
    GList uris = {uri, nullptr, nullptr};
    // Without G_SPAWN_DO_NOT_REAP_CHILD GLib spawns through an intermediate child, so the
    // application outlives this program without becoming a zombie of it.
    gboolean started = g_desktop_app_info_launch_uris_as_manager_with_fds(
        G_DESKTOP_APP_INFO(app), &uris, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
        nullptr, nothing, nothing, nothing, error);
    g_free(uri);
    close(nothing);
    return started;
}

}  // namespace

std::string openInDefaultApplication(const std::string& path, bool /*windowFollows*/) {
    std::string notOpened = "\"" + path + "\" was not opened: ";
    if (!environmentNamesDisplay()) {
        return oneLine(notOpened + "there is no desktop (no DISPLAY or WAYLAND_DISPLAY)");
    }

    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    GAppInfo* app = g_file_query_default_handler(file, nullptr, &error);
    std::string problem;
    if (app == nullptr || !launch(app, file, &error)) {
        problem =
            oneLine(notOpened + (error != nullptr ? error->message : "no application was started"));
    }
    if (error != nullptr) g_error_free(error);
    if (app != nullptr) g_object_unref(app);
    g_object_unref(file);
    return problem;
}

std::string showInFolder(const std::string& path) {
    std::string notShown = "the folder of \"" + path + "\" was not shown: ";
    if (!environmentNamesDisplay()) {
        return oneLine(notShown + "there is no desktop (no DISPLAY or WAYLAND_DISPLAY)");
    }
    GFile* file = g_file_new_for_path(path.c_str());
    GFile* folder = g_file_get_parent(file);
    g_object_unref(file);
    if (folder == nullptr) return oneLine(notShown + "it has no folder");
    GError* error = nullptr;
    // The folder's own default handler: the file manager.
    GAppInfo* app = g_file_query_default_handler(folder, nullptr, &error);
    std::string problem;
    if (app == nullptr || !launch(app, folder, &error)) {
        problem =
            oneLine(notShown + (error != nullptr ? error->message : "no file manager was started"));
    }
    if (error != nullptr) g_error_free(error);
    if (app != nullptr) g_object_unref(app);
    g_object_unref(folder);
    return problem;
}

}  // namespace cs
