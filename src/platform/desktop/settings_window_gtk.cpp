// The settings window of the desktop module: a row for each setting, OK and Cancel.
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/desktop/desktop_dialog_gtk.h"
#include "platform/desktop/desktop_module.h"

namespace cs {
namespace {

// A row's control: a check button for a switch, a list of a few values, an entry, or the
// Remove button of a line no option reads (pressed once it is made insensitive).
struct SettingControl {
    GtkWidget* widget;
    enum class Kind { Switch, List, Text, LineToRemove } kind;
    std::vector<std::string> choices;  // a list's values, "" (the default) first
};

std::string valid(const char* text) {
    gchar* made = g_utf8_make_valid(text, -1);
    std::string out = made;
    g_free(made);
    return out;
}

// A path that wraps at its separators only, not inside a folder's name: a zero-width space
// after each separator gives the line breaker those places.
std::string wrappedAtSeparators(const std::string& path) {
    std::string out;
    for (char c : path) {
        out += c;
        if (c == '/' || c == '\\') out += "\xE2\x80\x8B";  // U+200B ZERO WIDTH SPACE
    }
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
    // OK drawn as the default, as Return presses it.
    GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
    gtk_style_context_add_class(gtk_widget_get_style_context(ok), "suggested-action");
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    g_signal_connect(window, "key-press-event", G_CALLBACK(returnIsOk), nullptr);
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(window));
    gtk_container_set_border_width(GTK_CONTAINER(content), 12);
    gtk_box_set_spacing(GTK_BOX(content), 12);
    const std::string intro =
        "Every run starts from these settings. Kept in " + wrappedAtSeparators(valid(file));
    GtkWidget* label = gtk_label_new(intro.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 60);
    gtk_label_set_selectable(GTK_LABEL(label), TRUE);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_box_pack_start(GTK_BOX(content), label, FALSE, FALSE, 0);
    return window;
}

// A Remove button pressed: its line greyed out and the button with it, so that the row shows
// the line will not be saved.
void removeLine(GtkWidget* button, gpointer line) {
    gtk_widget_set_sensitive(GTK_WIDGET(line), FALSE);
    gtk_widget_set_sensitive(button, FALSE);
}

// The option's name and what it does, for the row's tooltip: the plain label names the task,
// the tooltip the setting the file and the command line know it by.
std::string tooltipOf(const column_summary_setting_field& field) {
    const std::string name = valid(field.name);
    return (name.empty() ? "" : name + ": ") + valid(field.explanation);
}

// The rows, grouped by task under a bold heading each, in the order the groups first come:
// a check button for a switch, else the label and an entry or a list of values.
std::vector<SettingControl> addRows(GtkWidget* window, const column_summary_setting_field* fields,
                                    std::size_t count) {
    std::vector<std::string> groups;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string group = valid(fields[i].group);
        bool known = false;
        for (const std::string& g : groups) known = known || g == group;
        if (!known) groups.push_back(group);
    }
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 6);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 12);
    std::vector<SettingControl> controls(count,
                                         SettingControl{nullptr, SettingControl::Kind::Text, {}});
    int row = 0;
    for (const std::string& group : groups) {
        GtkWidget* heading = gtk_label_new(nullptr);
        gchar* escaped = g_markup_escape_text(group.c_str(), -1);
        gchar* markup = g_strdup_printf("<b>%s</b>", escaped);
        gtk_label_set_markup(GTK_LABEL(heading), markup);
        g_free(markup);
        g_free(escaped);
        gtk_label_set_xalign(GTK_LABEL(heading), 0);
        if (row > 0) gtk_widget_set_margin_top(heading, 6);
        gtk_grid_attach(GTK_GRID(grid), heading, 0, row++, 2, 1);
        for (std::size_t i = 0; i < count; ++i) {
            if (valid(fields[i].group) != group) continue;
            const std::string label = valid(fields[i].label);
            const std::string tooltip = tooltipOf(fields[i]);
            const std::string choices = valid(fields[i].choices);
            SettingControl& control = controls[i];
            if (fields[i].is_line_to_remove) {
                control.kind = SettingControl::Kind::LineToRemove;
                // The line as the file has it and why it cannot be read, wrapped rather than cut.
                const std::string text = label + " (" + valid(fields[i].explanation) + ")";
                GtkWidget* line = gtk_label_new(text.c_str());
                gtk_label_set_xalign(GTK_LABEL(line), 0);
                gtk_label_set_line_wrap(GTK_LABEL(line), TRUE);
                gtk_label_set_line_wrap_mode(GTK_LABEL(line), PANGO_WRAP_WORD_CHAR);
                gtk_label_set_max_width_chars(GTK_LABEL(line), 40);
                gtk_widget_set_margin_start(line, 12);
                gtk_widget_set_tooltip_text(line, tooltip.c_str());
                gtk_grid_attach(GTK_GRID(grid), line, 0, row, 1, 1);
                control.widget = gtk_button_new_with_mnemonic("_Remove");
                gtk_widget_set_halign(control.widget, GTK_ALIGN_START);
                g_signal_connect(control.widget, "clicked", G_CALLBACK(removeLine), line);
                gtk_grid_attach(GTK_GRID(grid), control.widget, 1, row, 1, 1);
            } else if (fields[i].is_switch) {
                control.kind = SettingControl::Kind::Switch;
                control.widget = gtk_check_button_new_with_label(label.c_str());
                gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(control.widget),
                                             std::strcmp(fields[i].value, "yes") == 0);
                gtk_widget_set_margin_start(control.widget, 12);
                gtk_grid_attach(GTK_GRID(grid), control.widget, 0, row, 2, 1);
            } else {
                GtkWidget* name = gtk_label_new(label.c_str());
                gtk_label_set_xalign(GTK_LABEL(name), 0);
                gtk_widget_set_margin_start(name, 12);
                gtk_widget_set_tooltip_text(name, tooltip.c_str());
                gtk_grid_attach(GTK_GRID(grid), name, 0, row, 1, 1);
                const std::string value = valid(fields[i].value);
                if (!choices.empty()) {
                    control.kind = SettingControl::Kind::List;
                    control.choices.push_back("");
                    for (std::size_t start = 1; start <= choices.size();) {
                        const std::size_t bar = std::min(choices.find('|', start), choices.size());
                        control.choices.push_back(choices.substr(start, bar - start));
                        start = bar + 1;
                    }
                    control.widget = gtk_combo_box_text_new();
                    int active = -1;
                    for (std::size_t k = 0; k < control.choices.size(); ++k) {
                        gtk_combo_box_text_append_text(
                            GTK_COMBO_BOX_TEXT(control.widget),
                            k == 0 ? "(default)" : control.choices[k].c_str());
                        if (control.choices[k] == value) active = static_cast<int>(k);
                    }
                    if (active < 0) {
                        // A value the list lacks, as the file has it, so that OK keeps it or
                        // says why not.
                        control.choices.push_back(value);
                        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(control.widget),
                                                       value.c_str());
                        active = static_cast<int>(control.choices.size() - 1);
                    }
                    gtk_combo_box_set_active(GTK_COMBO_BOX(control.widget), active);
                } else {
                    control.widget = gtk_entry_new();
                    gtk_entry_set_text(GTK_ENTRY(control.widget), value.c_str());
                    gtk_entry_set_width_chars(GTK_ENTRY(control.widget), 16);
                    gtk_entry_set_activates_default(GTK_ENTRY(control.widget), TRUE);
                }
                gtk_label_set_mnemonic_widget(GTK_LABEL(name), control.widget);
                gtk_grid_attach(GTK_GRID(grid), control.widget, 1, row, 1, 1);
            }
            gtk_widget_set_tooltip_text(control.widget, tooltip.c_str());
            ++row;
        }
    }
    // Scrolls rather than grows past a small laptop's screen (1366 x 768).
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(scrolled), TRUE);
    gtk_scrolled_window_set_max_content_height(GTK_SCROLLED_WINDOW(scrolled), 560);
    gtk_scrolled_window_set_propagate_natural_width(GTK_SCROLLED_WINDOW(scrolled), TRUE);
    gtk_container_add(GTK_CONTAINER(scrolled), grid);
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(window));
    gtk_box_pack_start(GTK_BOX(content), scrolled, TRUE, TRUE, 0);
    return controls;
}

std::vector<std::string> shownValues(const std::vector<SettingControl>& controls) {
    std::vector<std::string> values;
    for (const SettingControl& control : controls) {
        switch (control.kind) {
            case SettingControl::Kind::Switch:
                values.push_back(
                    gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(control.widget)) ? "yes" : "no");
                break;
            case SettingControl::Kind::List: {
                const int active = gtk_combo_box_get_active(GTK_COMBO_BOX(control.widget));
                values.push_back(active >= 0 &&
                                         static_cast<std::size_t>(active) < control.choices.size()
                                     ? control.choices[static_cast<std::size_t>(active)]
                                     : "");
                break;
            }
            case SettingControl::Kind::Text:
                values.push_back(gtk_entry_get_text(GTK_ENTRY(control.widget)));
                break;
            case SettingControl::Kind::LineToRemove:
                values.push_back(gtk_widget_get_sensitive(control.widget) ? "no" : "yes");
                break;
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
