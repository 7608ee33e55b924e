#include "platform/desktop/desktop_dialog_gtk.h"

#include <clocale>
#include <string>

#include "platform/desktop/desktop_module.h"
#include "platform/desktop/open_file_filter.h"

namespace cs {
namespace {

// A report can carry a whole cell's text; past this many bytes the window shows the start and
// an ellipsis, since standard error has the whole report.
constexpr std::size_t kShownReportBytes = 2000;

std::string chosenPath(GtkFileChooser* chooser) {
    std::string path;
    if (gchar* filename = gtk_file_chooser_get_filename(chooser)) {
        path = filename;
        g_free(filename);
    } else if (gchar* uri = gtk_file_chooser_get_uri(chooser)) {
        // Not a local file: passed on as it is, and the run reports that it cannot be found.
        path = uri;
        g_free(uri);
    }
    return path;
}

// Lets the user select and copy the report, to paste it into a message or a search.
void makeLabelsSelectable(GtkWidget* widget, gpointer) {
    if (GTK_IS_LABEL(widget)) gtk_label_set_selectable(GTK_LABEL(widget), TRUE);
}

}  // namespace

void settle() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

std::string shownReport(const std::string& report) {
    gchar* valid = g_utf8_make_valid(report.c_str(), static_cast<gssize>(report.size()));
    std::string shown = valid;
    g_free(valid);
    if (shown.size() > kShownReportBytes) {
        const gchar* cut =
            g_utf8_find_prev_char(shown.c_str(), shown.c_str() + kShownReportBytes + 1);
        shown.resize(cut == nullptr ? 0 : static_cast<std::size_t>(cut - shown.c_str()));
        shown += "\xE2\x80\xA6";  // U+2026 HORIZONTAL ELLIPSIS
    }
    return shown;
}

std::vector<GtkFileFilter*> newWorkbookFileFilters() {
    std::vector<GtkFileFilter*> filters;
    for (const FileFilter& entry : parseFileFilter(kWorkbookFilterText)) {
        GtkFileFilter* filter = gtk_file_filter_new();
        g_object_ref_sink(filter);
        gtk_file_filter_set_name(filter, entry.name.c_str());
        for (const std::string& pattern : entry.patterns) {
            for (const std::string& glob : caseInsensitiveGlobs(pattern)) {
                gtk_file_filter_add_pattern(filter, glob.c_str());
            }
        }
        filters.push_back(filter);
    }
    return filters;
}

GtkFileChooserNative* newOpenDialog() {
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        "Open", nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    std::vector<GtkFileFilter*> filters = newWorkbookFileFilters();
    for (GtkFileFilter* filter : filters) gtk_file_chooser_add_filter(chooser, filter);
    if (!filters.empty()) gtk_file_chooser_set_filter(chooser, filters.front());
    for (GtkFileFilter* filter : filters) g_object_unref(filter);
    return dialog;
}

}  // namespace cs

CS_DESKTOP_ENTRY int column_summary_desktop_interface() {
    return cs::kDesktopModuleInterface;
}

CS_DESKTOP_ENTRY int column_summary_desktop_start() {
    // The desktop matches windows to the desktop entry by this name (their WM_CLASS).
    if (g_get_prgname() == nullptr) g_set_prgname("column-summary");
    const bool started = gtk_init_check(nullptr, nullptr);
    // GTK takes the user's locale for everything; the program's own numbers (reports, texts
    // written into the workbook and the drawings) keep the period whatever the user's
    // decimal separator, which the user's number locale reads from the environment instead.
    std::setlocale(LC_NUMERIC, "C");
    return started ? 1 : 0;
}

CS_DESKTOP_ENTRY char* column_summary_desktop_choose_workbook(const char* folder) {
    GtkFileChooserNative* dialog = cs::newOpenDialog();
    // The folder of the last workbook chosen, else Documents (else the home folder).
    const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    const char* start = folder[0] != '\0'                              ? folder
                        : documents != nullptr && documents[0] != '\0' ? documents
                                                                       : g_get_home_dir();
    if (!gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), start) && start != folder) {
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), g_get_home_dir());
    }
    std::string chosen;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        chosen = cs::chosenPath(GTK_FILE_CHOOSER(dialog));
    }
    g_object_unref(dialog);
    cs::settle();
    return cs::mallocCopy(chosen);
}

CS_DESKTOP_ENTRY void column_summary_desktop_show_error(const char* report, std::size_t size) {
    GtkWidget* window =
        gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE,
                               "%s", cs::shownReport(std::string(report, size)).c_str());
    gtk_window_set_title(GTK_WINDOW(window), "column-summary");
    // No parent window to centre on; without this a desktop with no window manager puts it in
    // the corner.
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_container_foreach(
        GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(window))),
        cs::makeLabelsSelectable, nullptr);
    gtk_dialog_run(GTK_DIALOG(window));
    gtk_widget_destroy(window);
    cs::settle();
}
