#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "intake/units.h"
#include "output/drawing/drawing_formats.h"
#include "output/drawing/paper.h"
#include "schedule/bar_sizes.h"
#include "schedule/design_code.h"

namespace cs {

// --sheet N|NAME: a worksheet by its position from 1, or by its name.
struct SheetChoice {
    int number = 0;    // 1 and up; 0 when chosen by name
    std::string name;  // UTF-8, as given
};

// --limits MIN,MAX: the reinforcement limits in percent of the section area.
struct PercentLimits {
    double min = 0;
    double max = 0;
};

// column-summary [options] [WORKBOOK...] | --help | --version
struct CommandLine {
    bool help = false;
    bool version = false;
    bool editSettings = false;  // --edit-settings: the settings window, and nothing else
    bool noSettings = false;    // --no-settings: the settings file is not read
    bool openResult = true;
    // --desktop: a run for someone at the desktop rather than a terminal (the desktop entry
    // starts the program so): warnings and failures are shown in windows that offer their
    // remedies, as after a choice in the open dialog.
    bool desktop = false;
    std::optional<std::string> outputPath;
    // None: the dialog asks for one. Several: each is summarised as a run of its own.
    std::vector<std::string> workbooks;

    std::optional<SheetChoice> sheet;  // --sheet
    bool dimensionsAnywhere = false;   // --dimensions-anywhere
    std::optional<PercentLimits> limits;
    bool strict = false;        // --strict: layout warnings fail the run
    bool fieldsByName = false;  // --fields auto
    bool wideLimits = false;    // --wide-limits
    bool overstressed = false;  // --overstressed
    // --bars: the sizes the Schedule sheet chooses from; without it there is no Schedule.
    std::optional<BarSet> bars;
    DesignCode code = DesignCode::None;  // --code: its limits for the bars and the fills
    // --code was given (by the command line or the settings file); without it, --bars takes the
    // code the export's title names.
    bool codeGiven = false;
    double coverMm = 40;  // --cover: to the ties
    double tieMm = 10;    // --ties: their diameter
    // --least-bar: the office's least bar diameter in mm, in place of the code's.
    std::optional<double> leastBarMm;
    double aggregateMm = 20;    // --aggregate: the largest aggregate's size, for clear spacing
    double maxSpacingMm = 300;  // --max-spacing: the office's greatest centre spacing
    double lapMultiple = 50;    // --lap: the lap length in bar diameters
    // --storeys distinct: one value column per distinct storey, whatever the table's order
    bool distinctStoreys = false;
    bool units = false;                     // --units: values exact in the unit of row 3
    std::optional<LengthUnit> sectionUnit;  // --section-unit, with --units
    // --circles PREFIXES: the prefixes (UTF-8, each checked by isCirclePrefix) of circular
    // sections' texts, as in "C600".
    std::vector<std::string> circlePrefixes;
    bool sectionsFromWorkbook = false;  // --sections workbook
    // --drawing: the schedule drawn beside the result as a PDF, a DXF or both (with --bars).
    std::optional<DrawingFormats> drawing;
    Paper paper = *findPaper(kDefaultPaper);  // --paper: the drawing's sheets
    bool splitSections = false;               // --split-sections: a group per label and section

    // The names (as the option table has them) of the options the command line itself gave,
    // which the settings file does not override.
    std::vector<std::string> givenOptions;

    // Whether the command line itself gave option `name`.
    bool gave(const std::string& name) const {
        return std::find(givenOptions.begin(), givenOptions.end(), name) != givenOptions.end();
    }
};

// Parses the arguments after the program name. A bad command line gives nullopt and a
// one-line reason in `problem`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& problem);

// Whether the options, the command line's and the settings file's together, go with each
// other; false with a one-line reason in `problem` (--drawing without --bars).
bool optionsAgree(const CommandLine& line, std::string& problem);

}  // namespace cs
