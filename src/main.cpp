// column-summary: summarises a table of column elements exported from ETABS into a new sheet.

#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "platform/desktop.h"
#include "platform/open_in_application.h"
#include "platform/process.h"
#include "platform/terminal_prompt.h"
#include "platform/user_number_locale.h"
#include "run/command_line.h"
#include "run/file_host.h"
#include "run/run_sequence.h"

namespace {

constexpr const char* kProgram = "column-summary";

void printHelp() {
    std::cout
        << cs::kUsage
        << "\nSummarises sheet 1 of an ETABS column export: one row per column label with its\n"
           "value at each storey, its critical value and that value as a percentage of the\n"
           "section's area, in a new sheet \"Summary\". The result is saved beside the input\n"
           "as <stem>-summary.xlsx (never replacing a file) and its path printed.\n\n"
           "  WORKBOOK     the .xlsx, .xlsm or .xls export; without it a dialog asks\n"
           "  -o FILE      save the result as FILE\n"
           "  --no-open    do not open the result in the default application\n"
           "  --help       show this text\n"
           "  --version    show the version\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = cs::startProcess(argc, argv);
    std::string problem;
    std::optional<cs::CommandLine> line = cs::parseCommandLine(args, problem);
    if (!line) {
        std::cerr << kProgram << ": " << problem << "\n" << cs::kUsage;
        return 2;
    }
    if (line->help) {
        printHelp();
        return 0;
    }
    if (line->version) {
        std::cout << kProgram << " " << COLUMN_SUMMARY_VERSION << "\n";
        return 0;
    }

    const cs::NumberLocale locale = cs::userNumberLocale();
    // The desktop dialog when a display is available and GTK starts, else the terminal prompt;
    // a WORKBOOK argument skips both. Failures are shown in a window too when the dialog was
    // the desktop's, since that user may have no terminal to read them in, and whenever there
    // is no console at all.
    bool choseOnDesktop = false;
    auto choose = [&]() -> std::string {
        if (std::optional<std::string> chosen = cs::chooseWorkbookOnDesktop()) {
            choseOnDesktop = true;
            return *chosen;
        }
        return cs::promptForWorkbook(std::cin, std::cerr);
    };
    auto startHost = [&]() {
        cs::FileHostOptions options;
        options.outputPath = line->outputPath;
        options.onRemark = [](const std::string& remark) {
            std::cerr << kProgram << ": " << remark << std::endl;
        };
        options.onSaved = [&](const std::string& saved) {
            std::cout << saved << std::endl;
            if (!line->openResult) return;
            // The result is saved whether or not something can show it.
            std::string problem = cs::openInDefaultApplication(saved);
            if (!problem.empty()) std::cerr << kProgram << ": " << problem << std::endl;
        };
        return std::unique_ptr<cs::Host>(new cs::FileHost(std::move(options)));
    };
    auto report = [&](const cs::Failure& failure) {
        std::string text = std::string(kProgram) + ": " + failure.report();
        for (const std::string& hint : failure.hints())
            text += "\n" + std::string(kProgram) + ": " + hint;
        std::cerr << text << std::endl;
        if (choseOnDesktop || !cs::hasConsole()) cs::showErrorWindow(text);
    };
    // One run: its notices, then its failure's report; true when it did not fail.
    auto run = [&](const std::function<std::string()>& chooseWorkbook) {
        cs::Notices notices;
        auto tell = [&] {
            for (const std::string& notice : notices.lines)
                std::cerr << kProgram << ": " << notice << std::endl;
        };
        try {
            cs::runSequence(chooseWorkbook, startHost, locale, *line, &notices);
        } catch (const cs::Failure& failure) {
            tell();
            report(failure);
            return false;
        } catch (const std::bad_alloc&) {
            tell();
            report(cs::Failure(cs::ErrorNumber::WorkbookCannotBeOpened, "out of memory"));
            return false;
        }
        tell();
        return true;
    };

    if (line->workbooks.empty()) return run(choose) ? 0 : 1;
    // Several workbooks: each a run of its own; a failing one is reported and the rest go on.
    bool allSucceeded = true;
    for (const std::string& workbook : line->workbooks) {
        if (!run([&] { return workbook; })) allSucceeded = false;
    }
    return allSucceeded ? 0 : 1;
}
