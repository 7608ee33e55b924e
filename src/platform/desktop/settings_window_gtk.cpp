// The settings window of the desktop module: a row for each setting, OK and Cancel.
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/desktop/desktop_dialog_gtk.h"
#include "platform/desktop/desktop_module.h"

namespace cs {
namespace {

// A row's control: a check button for a switch, an entry for a value.
struct SettingControl {
    GtkWidget* widget;
    bool isSwitch;
};

std::string valid(const char* text) {
    gchar* made = g_utf8_make_valid(text, -1);
    std::string out = made;
    g_free(made);
    return out;
}

// Return means OK wherever the focus is, as in a dialog of the other desktops, except on the
// Cancel button, which Return presses; a check button would otherwise take it as a toggle.
gboolean returnIsOk(GtkWidget* window, GdkEventKey* event, gpointer) {
    if (event->keyval != GDK_KEY_Return && event->keyval != GDK_KEY_KP_Enter) return FALSE;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    if (focus != nullptr && GTK_IS_BUTTON(focus) && !GTK_IS_CHECK_BUTTON(focus)) return FALSE;
    gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
    return TRUE;
}

GtkWidget* newWindow(const char* file) {
    GtkWidget* window =
        gtk_dialog_new_with_buttons("column-summary settings", nullptr, GTK_DIALOG_MODAL, "_Cancel",
                                    GTK_RESPONSE_CANCEL, "_OK", GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    g_signal_connect(window, "key-press-event", G_CALLBACK(returnIsOk), nullptr);
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(window));
    gtk_container_set_border_width(GTK_CONTAINER(content), 12);
    gtk_box_set_spacing(GTK_BOX(content), 12);
    const std::string intro =
        "Every run starts from these settings; an option given on the "
        "command line comes first. Kept in " +
        valid(file);
    GtkWidget* label = gtk_label_new(intro.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 70);
    gtk_label_set_selectable(GTK_LABEL(label), TRUE);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_box_pack_start(GTK_BOX(content), label, FALSE, FALSE, 0);
    return window;
}

// The rows, in a grid of three columns: the name (a check button's label for a switch), the
// entry of a value, and the explanation.
std::vector<SettingControl> addRows(GtkWidget* window, const column_summary_setting_field* fields,
                                    std::size_t count) {
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 6);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 12);
    std::vector<SettingControl> controls;
    for (std::size_t i = 0; i < count; ++i) {
        const int row = static_cast<int>(i);
        const std::string name = valid(fields[i].name);
        GtkWidget* control = nullptr;
        if (fields[i].is_switch) {
            control = gtk_check_button_new_with_label(name.c_str());
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(control),
                                         std::strcmp(fields[i].value, "yes") == 0);
            gtk_grid_attach(GTK_GRID(grid), control, 0, row, 2, 1);
        } else {
            GtkWidget* label = gtk_label_new(name.c_str());
            gtk_label_set_xalign(GTK_LABEL(label), 0);
            gtk_grid_attach(GTK_GRID(grid), label, 0, row, 1, 1);
            control = gtk_entry_new();
            gtk_entry_set_text(GTK_ENTRY(control), valid(fields[i].value).c_str());
            gtk_entry_set_width_chars(GTK_ENTRY(control), 14);
            gtk_entry_set_activates_default(GTK_ENTRY(control), TRUE);
            gtk_label_set_mnemonic_widget(GTK_LABEL(label), control);
            gtk_grid_attach(GTK_GRID(grid), control, 1, row, 1, 1);
        }
        GtkWidget* explanation = gtk_label_new(valid(fields[i].explanation).c_str());
        gtk_label_set_xalign(GTK_LABEL(explanation), 0);
        gtk_style_context_add_class(gtk_widget_get_style_context(explanation), "dim-label");
        gtk_grid_attach(GTK_GRID(grid), explanation, 2, row, 1, 1);
        controls.push_back({control, fields[i].is_switch != 0});
    }
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(window));
    gtk_box_pack_start(GTK_BOX(content), grid, FALSE, FALSE, 0);
    return controls;
}

std::vector<std::string> shownValues(const std::vector<SettingControl>& controls) {
    std::vector<std::string> values;
    for (const SettingControl& control : controls) {
        if (control.isSwitch) {
            values.push_back(
                gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(control.widget)) ? "yes" : "no");
        } else {
            values.push_back(gtk_entry_get_text(GTK_ENTRY(control.widget)));
        }
    }
    return values;
}

void showProblem(GtkWidget* window, const char* problem) {
    GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(window), GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                            GTK_BUTTONS_CLOSE, "%s", valid(problem).c_str());
    gtk_window_set_title(GTK_WINDOW(box), "column-summary settings");
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
}

}  // namespace
}  // namespace cs

CS_DESKTOP_ENTRY int column_summary_desktop_edit_settings(
    const char* file, const column_summary_setting_field* fields, std::size_t count,
    column_summary_settings_check check, void* context, char** chosen) {
    GtkWidget* window = cs::newWindow(file);
    const std::vector<cs::SettingControl> controls = cs::addRows(window, fields, count);
    gtk_widget_show_all(window);
    int answer = 0;
    while (gtk_dialog_run(GTK_DIALOG(window)) == GTK_RESPONSE_OK) {
        const std::vector<std::string> values = cs::shownValues(controls);
        std::vector<const char*> pointers;
        for (const std::string& value : values) pointers.push_back(value.c_str());
        if (char* problem = check(context, pointers.data())) {
            cs::showProblem(window, problem);
            std::free(problem);
            continue;
        }
        answer = 1;
        for (std::size_t i = 0; i < count; ++i) {
            chosen[i] = cs::mallocCopy(values[i]);
            if (chosen[i] == nullptr) answer = -1;
        }
        break;
    }
    gtk_widget_destroy(window);
    cs::settle();
    return answer;
}
