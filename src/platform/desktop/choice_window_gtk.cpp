// The window of the desktop module that asks how to go on after warnings or a failure, or says
// where a result was saved: askInWindow (desktop.h) comes here through the module's entry point.
#include <string>
#include <vector>

#include "platform/desktop/desktop_dialog_gtk.h"
#include "platform/desktop/desktop_module.h"

namespace cs {
namespace {

GtkWidget* newLabel(const std::string& text) {
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
    // Wide enough for a report to wrap in few lines, never wider than a small screen.
    gtk_label_set_width_chars(GTK_LABEL(label), 60);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 90);
    return label;
}

// The icon's name in the theme, after the window's kind.
const char* iconName(int icon) {
    return icon == 1 ? "dialog-error" : icon == 2 ? "dialog-information" : "dialog-warning";
}

// What the focus handler needs: the check box, the buttons, and the label each gives it.
struct AlwaysBox {
    GtkWidget* check = nullptr;
    std::vector<GtkWidget*> buttons;  // every button of the window
    std::vector<std::string> labels;  // for each button; empty: nothing to keep
    int cancelButton = 0;
};

// The check box follows the button that has the focus: it says what that button would keep,
// and is unavailable while one that keeps nothing has it ("Summarise as it is"). The focus on
// the cancel button, the check box or the report leaves it as it was, to be reached and ticked.
void followFocus(GtkWindow*, GtkWidget* focus, gpointer data) {
    auto* box = static_cast<AlwaysBox*>(data);
    for (std::size_t i = 0; i < box->buttons.size(); ++i) {
        if (box->buttons[i] != focus || static_cast<int>(i) == box->cancelButton) continue;
        if (box->labels[i].empty()) {
            gtk_widget_set_sensitive(box->check, FALSE);
        } else {
            gtk_button_set_label(GTK_BUTTON(box->check), box->labels[i].c_str());
            gtk_widget_set_sensitive(box->check, TRUE);
        }
    }
}

}  // namespace
}  // namespace cs

CS_DESKTOP_ENTRY int column_summary_desktop_ask(const column_summary_choice_window* entry,
                                                int* always) {
    GtkWidget* dialog = gtk_dialog_new();
    gtk_window_set_title(GTK_WINDOW(dialog), "column-summary");
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    // No parent window to centre on; without this a desktop with no window manager puts it in
    // the corner.
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);

    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(row), 12);
    GtkWidget* icon = gtk_image_new_from_icon_name(cs::iconName(entry->icon), GTK_ICON_SIZE_DIALOG);
    gtk_widget_set_valign(icon, GTK_ALIGN_START);
    gtk_box_pack_start(GTK_BOX(row), icon, FALSE, FALSE, 0);
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    gtk_box_pack_start(GTK_BOX(row), column, TRUE, TRUE, 0);

    GtkWidget* heading = cs::newLabel("");
    gchar* escaped = g_markup_escape_text(cs::shownReport(entry->heading).c_str(), -1);
    gchar* markup = g_strdup_printf("<b>%s</b>", escaped);
    gtk_label_set_markup(GTK_LABEL(heading), markup);
    g_free(markup);
    g_free(escaped);
    gtk_box_pack_start(GTK_BOX(column), heading, FALSE, FALSE, 0);
    // The one text the user may want to copy, to paste it into a message or a search; the
    // other labels take no focus, so that Shift+Tab from the buttons comes to it.
    GtkWidget* text = cs::newLabel(cs::shownReport(entry->text));
    gtk_label_set_selectable(GTK_LABEL(text), TRUE);
    gtk_box_pack_start(GTK_BOX(column), text, FALSE, FALSE, 0);
    if (entry->remarks[0] != '\0') {
        gtk_box_pack_start(GTK_BOX(column), cs::newLabel(cs::shownReport(entry->remarks)), FALSE,
                           FALSE, 0);
    }
    if (entry->details[0] != '\0') {
        // The exact lines, as standard error has them, to be copied and passed on.
        GtkWidget* expander = gtk_expander_new_with_mnemonic("_Details");
        GtkWidget* lines = cs::newLabel(cs::shownReport(entry->details));
        gtk_label_set_selectable(GTK_LABEL(lines), TRUE);
        gtk_container_add(GTK_CONTAINER(expander), lines);
        gtk_box_pack_start(GTK_BOX(column), expander, FALSE, FALSE, 0);
    }
    cs::AlwaysBox box;
    box.cancelButton = entry->cancelButton;
    std::string firstLabel;
    for (int i = 0; i < entry->buttonCount; ++i) {
        box.labels.emplace_back(entry->alwaysLabels != nullptr ? entry->alwaysLabels[i] : "");
        if (firstLabel.empty()) firstLabel = box.labels.back();
    }
    if (!firstLabel.empty()) {
        box.check = gtk_check_button_new_with_mnemonic(firstLabel.c_str());
        gtk_box_pack_start(GTK_BOX(column), box.check, FALSE, FALSE, 0);
    }
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), row, TRUE, TRUE,
                       0);

    // Responses 1 and up are the buttons, each with its access key.
    GtkWidget* defaultButton = nullptr;
    for (int i = 0; i < entry->buttonCount; ++i) {
        GtkWidget* button = gtk_button_new_with_mnemonic(entry->buttons[i]);
        gtk_widget_set_can_default(button, TRUE);
        gtk_dialog_add_action_widget(GTK_DIALOG(dialog), button, i + 1);
        box.buttons.push_back(button);
        if (i == entry->defaultButton) {
            defaultButton = button;
            // Drawn as the default, as Return presses it.
            gtk_style_context_add_class(gtk_widget_get_style_context(button), "suggested-action");
        }
    }
    // Each button as wide as its own words: a remedy's plain words would otherwise make every
    // button as wide as the longest, and the window wider than a screen.
    for (GtkWidget* button : box.buttons) {
        GtkWidget* buttonRow = gtk_widget_get_parent(button);
        if (GTK_IS_BUTTON_BOX(buttonRow)) {
            gtk_button_box_set_child_non_homogeneous(GTK_BUTTON_BOX(buttonRow), button, TRUE);
        }
    }
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), entry->defaultButton + 1);
    if (box.check != nullptr) {
        g_signal_connect_after(dialog, "set-focus", G_CALLBACK(cs::followFocus), &box);
    }
    gtk_widget_show_all(dialog);
    if (defaultButton != nullptr) {
        gtk_widget_grab_focus(defaultButton);
        if (box.check != nullptr) cs::followFocus(GTK_WINDOW(dialog), defaultButton, &box);
    }
    // A second workbook's window (Send To with two) comes to the front with the focus too.
    gtk_window_present(GTK_WINDOW(dialog));

    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    const int chosen =
        response >= 1 && response <= entry->buttonCount ? response - 1 : entry->cancelButton;
    const bool keeps = !box.labels[static_cast<std::size_t>(chosen)].empty();
    *always =
        box.check != nullptr && keeps && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(box.check))
            ? 1
            : 0;
    gtk_widget_destroy(dialog);
    cs::settle();
    return chosen;
}
