#include "run/settings_rounds.h"

#include "base/failure.h"

namespace cs {

bool readSettings(CommandLine& line, bool desktop, DesktopWindows& windows, std::ostream& err,
                  const std::string& file, const SettingsLoader& load) {
    std::vector<std::size_t> ignored;
    for (;;) {
        CommandLine read = line;
        std::string problem;
        std::size_t badLine = 0;
        if (load(read, problem, ignored, badLine)) {
            line = read;
            return true;
        }
        const std::string text = "column-summary: " + problem;
        err << text << std::endl;
        if (!desktop) return false;
        if (badLine == 0) {
            // The file cannot be read at all: there is no line to mend or pass over.
            windows.showProblem(text);
            return false;
        }
        // The window names the line in its heading; its text is what is wrong there.
        const std::string at = "line " + std::to_string(badLine) + ": ";
        const std::size_t cut = problem.find(at);
        SettingsLineWindow window{
            file, badLine, cut == std::string::npos ? problem : problem.substr(cut + at.size())};
        SettingsLineAnswer answer = SettingsLineAnswer::Cancel;
        try {
            answer = windows.askAboutSettingsLine(window);
        } catch (const Failure&) {
            // No window to ask in: the line stops the run, as on the command line.
        }
        switch (answer) {
            case SettingsLineAnswer::Fix:
                try {
                    windows.editSettings();
                } catch (const Failure& failure) {
                    const std::string report = "column-summary: " + failure.report();
                    err << report << std::endl;
                    windows.showProblem(report);
                }
                break;
            case SettingsLineAnswer::Ignore:
                ignored.push_back(badLine);
                break;
            case SettingsLineAnswer::Cancel:
                return false;
        }
    }
}

}  // namespace cs
