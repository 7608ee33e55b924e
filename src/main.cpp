// column-summary: summarises a table of column elements exported from ETABS into a new sheet.

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "platform/desktop/desktop.h"
#include "platform/environment/process.h"
#include "platform/environment/settings_storage.h"
#include "platform/environment/terminal_prompt.h"
#include "platform/environment/user_number_locale.h"
#include "run/host/result_saving.h"
#include "run/host/workbook_names.h"
#include "run/last_folder.h"
#include "run/options/command_line.h"
#include "run/options/help_text.h"
#include "run/options/settings_file.h"
#include "run/options/settings_form.h"
#include "run/settings_rounds.h"
#include "run/system_windows.h"
#include "run/workbook_rounds.h"
#include "run/workbook_run.h"

namespace {

constexpr const char* kProgram = "column-summary";

}  // namespace

int main(int argc, char** argv) {
    const cs::ProcessSetup process(argc, argv);
    const std::vector<std::string>& args = process.arguments();
    std::string problem;
    std::optional<cs::CommandLine> line = cs::parseCommandLine(args, problem);
    if (!line) {
        std::cerr << kProgram << ": " << problem << "\n" << cs::usageText();
        return 2;
    }
    if (line->help) {
        std::cout << cs::helpText();
        return 0;
    }
    if (line->version) {
        std::cout << kProgram << " " << COLUMN_SUMMARY_VERSION << "\n";
        return 0;
    }
    if (line->editSettings) {
        try {
            if (cs::editUserSettings()) return 0;
            std::cerr << kProgram << ": --edit-settings shows the settings window, and there is "
                      << "no display to show it on (DISPLAY is not set, or GTK cannot start)\n";
        } catch (const cs::Failure& failure) {
            std::cerr << kProgram << ": " << failure.report() << std::endl;
            cs::showErrorWindow(std::string(kProgram) + ": " + failure.report());
        }
        return 1;
    }
    // The settings file under the command line; a line of it that cannot be used stops the
    // program as a bad command line does, and where the run would show windows one asks
    // whether to mend it or go on without it.
    cs::SystemWindows windows;
    // Whether what stops the program is shown in a window too, for a user who may read no
    // standard error.
    const bool desktop =
        line->desktop || !cs::hasConsole() || (line->workbooks.empty() && cs::desktopAvailable());
    if (!line->noSettings) {
        auto load = [](cs::CommandLine& read, std::string& problem,
                       const std::vector<std::size_t>& ignored, std::size_t& badLine) {
            return cs::loadUserSettings(read, problem, ignored, &badLine);
        };
        if (!cs::readSettings(*line, desktop, windows, std::cerr, cs::settingsFilePath(), load))
            return 2;
    }
    // Options that the command line and the settings file give together and that do not go
    // together stop the program as a bad command line does.
    if (!cs::optionsAgree(*line, problem)) {
        const std::string text = std::string(kProgram) + ": " + problem;
        std::cerr << text << std::endl;
        if (desktop) cs::showErrorWindow(text);
        return 2;
    }

    const cs::NumberLocale locale = cs::userNumberLocale();
    // The desktop dialog when a display is available and GTK starts, else the terminal prompt;
    // a WORKBOOK argument skips both.
    bool choseOnDesktop = false;
    auto choose = [&]() -> std::string {
        if (std::optional<std::string> chosen =
                cs::chooseWorkbookOnDesktop(cs::lastWorkbookFolder())) {
            choseOnDesktop = true;
            if (!chosen->empty()) cs::rememberWorkbookFolder(*chosen);
            return *chosen;
        }
        return cs::promptForWorkbook(std::cin, std::cerr);
    };
    cs::WorkbookRounds rounds;
    rounds.options = *line;
    // A desktop run, whose user may have no terminal to read standard error in: the workbook
    // was chosen in the desktop's dialog, there is no console at all, or the desktop entry said
    // so. Its warnings are shown in a window before anything is saved, its failures after, each
    // offering the remedy the program knows.
    rounds.desktopRun = [&] { return line->desktop || choseOnDesktop || !cs::hasConsole(); };
    rounds.compose = [&](const std::function<std::string()>& chooseWorkbook,
                         const cs::CommandLine& options) {
        return cs::composeRun(chooseWorkbook, locale, options);
    };
    rounds.save = [&](const cs::ResultWorkbook& result, const std::string& input) {
        return cs::saveResult(result, input, line->outputPath);
    };
    rounds.open = [](const std::string& saved) { return cs::openInDefaultApplication(saved); };

    if (line->workbooks.empty()) {
        rounds.chooseWorkbook = choose;
        return cs::summariseInRounds(rounds, windows, std::cout, std::cerr) ? 0 : 1;
    }
    // Several workbooks: each a run of its own; a failing one is reported, naming it, and the
    // rest go on.
    const std::vector<std::string> names = line->workbooks.size() > 1
                                               ? cs::workbookNames(line->workbooks)
                                               : std::vector<std::string>{""};
    bool allSucceeded = true;
    for (std::size_t i = 0; i < line->workbooks.size(); ++i) {
        const std::string workbook = line->workbooks[i];
        rounds.name = names[i];
        rounds.chooseWorkbook = [workbook] { return workbook; };
        // Before the next workbook, whose window would otherwise come up under the application.
        rounds.open = [windowFollows = i + 1 < line->workbooks.size()](const std::string& saved) {
            return cs::openInDefaultApplication(saved, windowFollows);
        };
        if (!cs::summariseInRounds(rounds, windows, std::cout, std::cerr)) allSucceeded = false;
    }
    return allSucceeded ? 0 : 1;
}
