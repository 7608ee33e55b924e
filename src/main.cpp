// column-summary: summarises a table of column elements exported from ETABS into a new sheet.

#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "platform/desktop/desktop.h"
#include "platform/process.h"
#include "platform/settings_storage.h"
#include "platform/terminal_prompt.h"
#include "platform/user_number_locale.h"
#include "run/command_line.h"
#include "run/last_folder.h"
#include "run/option_table.h"
#include "run/result_saving.h"
#include "run/settings_file.h"
#include "run/settings_form.h"
#include "run/settings_rounds.h"
#include "run/system_windows.h"
#include "run/workbook_names.h"
#include "run/workbook_rounds.h"
#include "run/workbook_run.h"

namespace {

constexpr const char* kProgram = "column-summary";

void printHelp() {
    std::cout
        << cs::kUsage
        << "\nSummarises sheet 1 of an ETABS column export: one row per column label with its\n"
           "value at each storey, its critical value and that value as a percentage of the\n"
           "section's area, in a new sheet \"Summary\". The result is saved beside the input\n"
           "as <stem>-summary.xlsx (never replacing a file) and its path printed.\n\n"
           "  WORKBOOK...  the .xlsx, .xlsm or .xls export; without it a dialog asks (on a\n"
           "               terminal, a path dragged in quoted or as a file:// URI is taken).\n"
           "               Several are summarised one after the other, each into a result of\n"
           "               its own:\n"
           "                 column-summary tower-a.xlsx tower-b.xls\n"
           "  -o FILE      save the result as FILE (one WORKBOOK only):\n"
           "                 column-summary -o schedule.xlsx tower-a.xlsx\n"
           "  --sheet N|NAME\n"
           "               read that sheet instead of sheet 1, by its position from 1 or by\n"
           "               its name (letter case aside):\n"
           "                 column-summary --sheet 3 export.xlsx\n"
           "                 column-summary --sheet \"Concrete Column Design Summary\" "
           "export.xlsx\n"
           "  --dimensions-anywhere\n"
           "               read a section's two dimensions where they stand in its name, as in\n"
           "               C300X600, \"COL 400x400\" or \"C-450 X 750-M35\":\n"
           "                 column-summary --dimensions-anywhere export.xlsx\n"
           "  --limits MIN,MAX\n"
           "               fill each percentage below MIN amber and above MAX red (percent of\n"
           "               the section area, with a period) and count them on standard error:\n"
           "                 column-summary --limits 0.8,4 export.xlsx\n"
           "  --fields auto\n"
           "               read the fields from the columns that row 2 names Story, Label,\n"
           "               DesignSect (or Design Section) and As, not columns 1, 2, 4 and 11,\n"
           "               as for an export with a field more, where As stands in column L:\n"
           "                 column-summary --fields auto export.xlsx\n"
           "  --strict     fail (error 13, nothing saved) on each layout warning below:\n"
           "                 column-summary --strict export.xlsx\n"
           "  --wide-limits\n"
           "               values, counts and rows in 32 bits, up to 1000 storeys and 1000\n"
           "               members a group, any number of elements and groups, as for a\n"
           "               45-storey tower or a column of more than 32767 mm2:\n"
           "                 column-summary --wide-limits tower.xlsx\n"
           "  --overstressed\n"
           "               a value cell \"O/S...\" (an overstressed station) no longer fails:\n"
           "               its cell, and its column's critical value and percentage, read O/S,\n"
           "               and such columns stand last in their section, named on standard\n"
           "               error; with --limits an O/S percentage is filled as above:\n"
           "                 column-summary --overstressed export.xlsx\n"
           "  --storeys distinct\n"
           "               one value column per storey, whatever the table's order, as for a\n"
           "               table sorted by label (each storey in the place a table listed\n"
           "               storey by storey gives it):\n"
           "                 column-summary --storeys distinct export.xlsx\n"
           "  --units      read each value exactly, in the unit that row 3 gives it: mm2, cm2,\n"
           "               m2, in2 or ft2 (as sq mm, in.2, inch2, sq. in., ... too); the\n"
           "               summary's values are in that\n"
           "               unit (mm2 whole, m2 to 6 places, the others to 2), the critical\n"
           "               value's heading names it, and the percentages are of the exact\n"
           "               value; sections in mm, or in inches for in2. For a Eurocode export\n"
           "               in cm2 or an imperial one in in2:\n"
           "                 column-summary --units export.xlsx\n"
           "  --section-unit mm|cm|m|in|ft\n"
           "               with --units, the unit of the section dimensions, as for sections\n"
           "               named in cm (30X60); with cm, m, in or ft the dimensions are read\n"
           "               as decimals, as for sections named in metres (0.45X0.9):\n"
           "                 column-summary --units --section-unit cm export.xlsx\n"
           "  --circles PREFIXES\n"
           "               read a section named by one of the prefixes (commas between them)\n"
           "               and one number, optionally a blank or a dash and a grade, as a\n"
           "               circle of that diameter (area pi d^2 / 4), as C600, CIR750 or\n"
           "               C600-M40; prefixes match regardless of letter case:\n"
           "                 column-summary --circles C,CIR export.xlsx\n"
           "  --sections workbook\n"
           "               take each section's dimensions from the workbook's own section\n"
           "               definition tables (Concrete Rectangular, Concrete Circle), in the\n"
           "               length unit of their row 3, as for sections the model names, such\n"
           "               as COL-A; a section they lack is read from its name as before:\n"
           "                 column-summary --sections workbook export.xlsx\n"
           "  --split-sections\n"
           "               a label whose section changes up the building is a row for each\n"
           "               section, each with its own critical value and percentage:\n"
           "                 column-summary --split-sections export.xlsx\n"
           "  --bars SIZES add a sheet \"Schedule\" after the summary: the column schedule in\n"
           "               bars of these sizes (diameters in mm, or US sizes #3 to #11, #14,\n"
           "               #18): each storey in its own section, the storeys of one section a\n"
           "               stack of one layout whose bars are never larger above than below,\n"
           "               with the bars per face, spacing, ratio at the lap, lap, ties and\n"
           "               notes; \"no fit\" (red) with its reason where no arrangement meets\n"
           "               the code's rules:\n"
           "                 column-summary --bars 12,16,20,25,32 export.xlsx\n"
           "  --code CODE  aci318, ec2, is456, bs8110 or none: the code whose rules the bars\n"
           "               keep (by default the one the export's title names, with --bars);\n"
           "               without --limits, the summary's fills follow its ratios:\n"
           "                 column-summary --bars '#5,#6,#8,#10' --code aci318 export.xlsx\n"
           "  --cover MM   the cover to the ties, in mm (default 40)\n"
           "  --ties MM    the least tie diameter, in mm (default 10; the code's where larger):\n"
           "                 column-summary --bars 16,20,25 --cover 50 --ties 12 export.xlsx\n"
           "  --least-bar D\n"
           "               the office's least bar diameter in mm, in place of the code's\n"
           "  --aggregate MM\n"
           "               the largest aggregate's size in mm, for the clear spacing (20)\n"
           "  --max-spacing MM\n"
           "               the office's greatest centre spacing of bars in mm, where the code\n"
           "               sets none (300)\n"
           "  --lap N      laps of N times the stack's largest bar diameter (50, at least 20):\n"
           "                 column-summary --bars 16,20,25,32 --least-bar 16 --lap 60 export.xlsx\n"
           "  --drawing pdf|dxf|pdf,dxf\n"
           "               with --bars, draw the schedule as sheets: one column per column\n"
           "               type, one row per storey, each cell the section to scale with its\n"
           "               bars, ties and texts, and a title block; saved beside the result,\n"
           "               named after it (<stem>-summary-schedule.pdf, .dxf, never replacing\n"
           "               a file), the PDF opened after the workbook; the DXF in mm at full\n"
           "               size, layers OUTLINE, BARS, TIES, TEXT and GRID:\n"
           "                 column-summary --bars 16,20,25 --drawing pdf,dxf export.xlsx\n"
           "  --paper A1|A2|A3|A4|letter|tabloid\n"
           "               the drawing's paper, landscape (default A3); as many sheets as it\n"
           "               takes\n"
           "  --no-open    do not open the result in the default application:\n"
           "                 column-summary --no-open export.xlsx\n"
           "  --desktop    show the warnings and failures in windows that offer their\n"
           "               remedies, as after a choice in the open dialog (the desktop\n"
           "               entry starts the program so):\n"
           "                 column-summary --desktop export.xlsx\n"
           "  --no-settings\n"
           "               do not read the settings file (below):\n"
           "                 column-summary --no-settings export.xlsx\n"
           "  --edit-settings\n"
           "               show the settings in a window, to change and save them\n"
           "  --help       show this text\n"
           "  --version    show the version\n\n"
           "The sheet is read as the export lays it out: a title, the field names and the\n"
           "units, then three rows (stations) per element, storey by storey. Otherwise each\n"
           "misshape is a warning on standard error and the run goes on as before, e.g.:\n"
           "  warning: sheet \"Columns\" cell K2 holds \"AsMin\", where the value field \"As\"\n"
           "    is read from; sheet \"Columns\" cell L2 holds \"As\": --fields auto ...\n"
           "  warning: sheet \"Columns\" rows 7 to 9 are not the three rows of one element:\n"
           "    label \"C2\", \"C2\", \"C3\"  (a station row missing above them)\n"
           "  warning: sheet \"Columns\" rows 4 to 20 are 17 rows, not a multiple of three ...\n"
           "  warning: sheet \"Cover\" row 1 holds no element ...: the summary is empty\n"
           "  warning: sheet \"Columns\" rows 7 to 9: the value of element \"C2\" at storey\n"
           "    \"L3\" is blank at all three stations: counted as 0\n"
           "  warning: sheet \"Columns\" row 10: storey \"L2\" comes back after other storeys:\n"
           "    the table is not listed storey by storey ...: --storeys distinct ...\n"
           "  warning: group \"C1\" stands in sections \"300X300\" and \"300X600\": its\n"
           "    percentage uses the area of \"300X600\"; --split-sections ...\n"
           "  warning: sheet \"Columns\" cell K3 gives the values' unit as \"cm2\": they are\n"
           "    read as whole mm2, so ... wrong; --units reads them in cm2, and with the\n"
           "    sections in cm: --units --section-unit cm\n"
           "  warning: group \"C1\" (155.56 %) is above 100 % of the section's area, which\n"
           "    no column holds: with --units --section-unit cm it is 1.56 %\n"
           "A failure that an option would avoid is followed by a hint naming it.\n\n"
           "The options from --sheet to --no-open are settings too, which every run reads\n"
           "from the settings file: %APPDATA%\\column-summary\\settings.ini on Windows,\n"
           "$XDG_CONFIG_HOME/column-summary/settings.ini (~/.config/...) elsewhere. One\n"
           "NAME = VALUE a line, the option without its dashes (open = no for --no-open),\n"
           "yes or no for a switch; lines beginning # or ; are comments:\n"
           "  limits = 0.8,4\n"
           "  dimensions-anywhere = yes\n"
           "An option on the command line comes before the file's (--code before its\n"
           "limits too), and --no-NAME turns off a switch the file turns on, for one run\n"
           "(--no-strict); a line that cannot be read stops the program (status 2) naming\n"
           "the file and the line.\n\n"
           "Exit status: 0 done (or cancelled), 1 a workbook failed, 2 a bad command line or\n"
           "settings file.\n";
}

}  // namespace

int main(int argc, char** argv) {
    const cs::ProcessSetup process(argc, argv);
    const std::vector<std::string>& args = process.arguments();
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
    if (!line->noSettings) {
        const bool desktop = line->desktop || !cs::hasConsole() ||
                             (line->workbooks.empty() && cs::desktopAvailable());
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
        if (!cs::hasConsole() || (line->workbooks.empty() && cs::desktopAvailable()))
            cs::showErrorWindow(text);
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
