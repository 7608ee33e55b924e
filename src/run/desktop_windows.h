#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/remedy.h"

namespace cs {

// A remedy as a window offers it: the button's plain words, and what "Always do this" would
// keep when the remedy suits every workbook.
struct RemedyButton {
    Remedy remedy;
    std::string text;         // "Read As from column L (row 2 names it As)"
    std::string alwaysLabel;  // "Always read each field from the column row 2 names"; empty:
                              // the remedy serves this workbook only, and is not kept
};

// What the warnings window of a desktop run shows, before anything is saved.
struct WarningsWindow {
    std::string workbook;               // the workbook's name, in the heading
    std::vector<std::string> warnings;  // one line each, as standard error has them
    std::vector<std::string> problems;  // each warning in plain words, a paragraph each
    std::vector<std::string> remarks;   // the run's other lines, shown below the warnings
    // The remedies the warnings name (at most kOfferedRemedies), in their order; the first is
    // then the default button.
    std::vector<RemedyButton> remedies;
};

// How many remedies a window offers at most, so that its buttons fit in a row.
constexpr std::size_t kOfferedRemedies = 3;

enum class WarningsAnswer {
    TakeRemedy,  // the remedy's button (Return, when there is one)
    AsItIs,      // "Summarise as it is": saved as the command line would
    Cancel,      // "Cancel", Escape or the close box: nothing saved
};

struct WarningsChoice {
    WarningsAnswer answer = WarningsAnswer::Cancel;
    std::size_t remedy = 0;  // which of the remedies was taken
    bool always = false;     // "Always do this" was ticked (offered only with a remedy it keeps)
};

// What the failure window of a desktop run shows when a workbook failed.
struct FailureWindow {
    std::string workbook;  // the workbook's name
    std::string heading;   // what happened, in plain words
    // Where it happened and each remedy's problem in plain words, a paragraph each.
    std::vector<std::string> problems;
    // The report and its hints, as standard error has them, under Details; it can be selected
    // and copied.
    std::string report;
    std::vector<std::string> remarks;  // the run's lines before the failure (its warnings)
    // The remedies the report's hints name, in their order; the first is then the default.
    std::vector<RemedyButton> remedies;
};

struct FailureChoice {
    bool takeRemedy = false;  // a remedy's button, rather than "Close" (Escape)
    std::size_t remedy = 0;   // which
    bool always = false;      // "Always do this" was ticked
};

// What a desktop run shows when the saved result could not be opened in an application, so
// that the user still learns where it is.
struct SavedWindow {
    std::string path;                    // the saved file
    std::string reason;                  // why it was not opened, one line
    std::vector<std::string> alsoSaved;  // the drawing's files saved beside it
};

// What a desktop run shows when a line of the settings file stops it.
struct SettingsLineWindow {
    std::string file;      // the settings file's path
    std::size_t line = 0;  // from 1
    std::string reason;    // what is wrong there, as standard error has it
};

enum class SettingsLineAnswer {
    Fix,     // "Fix in settings": the settings window, then the file read again
    Ignore,  // "Ignore it this time": the run goes on without that line
    Cancel,  // Escape or the close box: the run stops (status 2)
};

// The windows a desktop run asks and tells the user through, and the settings it remembers:
// the system's windows (system_windows.h), or a script in the tests.
class DesktopWindows {
  public:
    virtual ~DesktopWindows() = default;

    // Asks how to go on after the warnings. Nothing when no window can be shown (no desktop),
    // so that the run goes on as on the command line. A Failure where a desktop is but the
    // window cannot be made: then nothing is saved.
    virtual std::optional<WarningsChoice> askAboutWarnings(const WarningsWindow& window) = 0;
    // Shows the failure; without a desktop the answer is "Close".
    virtual FailureChoice showFailure(const FailureWindow& window) = 0;
    // Shows a problem that ends nothing (the settings file cannot be written), one report.
    virtual void showProblem(const std::string& report) = 0;
    // Says where the result was saved when it could not be opened.
    virtual void showSaved(const SavedWindow& window) = 0;
    // Asks about a settings line that cannot be used; without a desktop, Cancel.
    virtual SettingsLineAnswer askAboutSettingsLine(const SettingsLineWindow& window) = 0;
    // The settings window, for the user to mend the file; a Failure when it cannot be saved.
    virtual void editSettings() = 0;
    // Remembers a remedy's options as settings for later runs (the settings file), all under
    // one lock; a Failure when it cannot.
    virtual void remember(const Remedy& remedy) = 0;
};

}  // namespace cs
