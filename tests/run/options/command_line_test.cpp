#include "run/options/command_line.h"

#include <gtest/gtest.h>

#include "run/host/output_name.h"
#include "run/options/option_table.h"
#include "run/options/settings_file.h"

namespace cs {
namespace {

TEST(ParseCommandLine, AcceptsTheDocumentedForms) {
    std::string problem;
    auto line = parseCommandLine({"--no-open", "-o", "out.xlsx", "in.xlsx"}, problem);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->openResult);
    EXPECT_FALSE(line->desktop);
    EXPECT_EQ(line->outputPath, "out.xlsx");
    EXPECT_EQ(line->workbooks, std::vector<std::string>{"in.xlsx"});

    line = parseCommandLine({}, problem);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->openResult);
    EXPECT_TRUE(line->workbooks.empty());

    // As the desktop entry starts the program.
    line = parseCommandLine({"--desktop"}, problem);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->desktop);
    EXPECT_TRUE(line->workbooks.empty());

    line = parseCommandLine({"--", "-dash.xlsx"}, problem);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->workbooks, std::vector<std::string>{"-dash.xlsx"});

    line = parseCommandLine({"--no-settings", "--sheet", "2", "in.xlsx"}, problem);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->noSettings);
    EXPECT_FALSE(line->editSettings);

    line = parseCommandLine({"--edit-settings"}, problem);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->editSettings);
    EXPECT_FALSE(line->noSettings);
}

TEST(ParseCommandLine, TakesTheOptionsForRealExports) {
    std::string problem;
    auto line = parseCommandLine(
        {"--sheet", "3", "--dimensions-anywhere", "--limits", "0.8,4", "--fields", "auto",
         "--strict", "--wide-limits", "--overstressed", "--storeys", "distinct", "a.xlsx", "b.xls"},
        problem);
    ASSERT_TRUE(line) << problem;
    ASSERT_TRUE(line->sheet);
    EXPECT_EQ(line->sheet->number, 3);
    EXPECT_TRUE(line->dimensionsAnywhere);
    ASSERT_TRUE(line->limits);
    EXPECT_EQ(line->limits->min, 0.8);
    EXPECT_EQ(line->limits->max, 4);
    EXPECT_TRUE(line->fieldsByName && line->strict && line->wideLimits && line->overstressed);
    EXPECT_TRUE(line->distinctStoreys);
    EXPECT_EQ(line->workbooks, (std::vector<std::string>{"a.xlsx", "b.xls"}));

    line = parseCommandLine({"--units", "--section-unit", "cm", "x.xlsx"}, problem);
    ASSERT_TRUE(line) << problem;
    EXPECT_TRUE(line->units);
    EXPECT_EQ(line->sectionUnit, LengthUnit::Centimetre);
    line = parseCommandLine({"x.xlsx"}, problem);
    ASSERT_TRUE(line) << problem;
    EXPECT_FALSE(line->units);
    EXPECT_FALSE(line->sectionUnit);

    line = parseCommandLine({"--sheet", "Concrete Design", "x.xlsx"}, problem);
    ASSERT_TRUE(line && line->sheet);
    EXPECT_EQ(line->sheet->number, 0);
    EXPECT_EQ(line->sheet->name, "Concrete Design");
}

TEST(ParseCommandLine, TakesTheScheduleOptions) {
    std::string problem;
    auto line = parseCommandLine({"x.xlsx"}, problem);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->bars);
    EXPECT_EQ(line->code, DesignCode::None);
    EXPECT_EQ(line->coverMm, 40);
    EXPECT_EQ(line->tieMm, 10);

    line = parseCommandLine(
        {"--bars", "16,12", "--code", "ACI318", "--cover", "37.5", "--ties", "12", "x.xlsx"},
        problem);
    ASSERT_TRUE(line) << problem;
    ASSERT_TRUE(line->bars);
    EXPECT_EQ(barSizesText(*line->bars), "12,16");
    EXPECT_EQ(line->code, DesignCode::Aci318);
    EXPECT_EQ(line->coverMm, 37.5);
    EXPECT_EQ(line->tieMm, 12);
    EXPECT_EQ(line->givenOptions, (std::vector<std::string>{"bars", "code", "cover", "ties"}));
}

// The detailing options: each value taken, or refused with a reason that names the option.
TEST(ParseCommandLine, TakesOrRefusesTheDetailingOptions) {
    std::string problem;
    auto defaults = parseCommandLine({"x.xlsx"}, problem);
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->leastBarMm);
    EXPECT_EQ(defaults->aggregateMm, 20);
    EXPECT_EQ(defaults->maxSpacingMm, 300);
    EXPECT_EQ(defaults->lapMultiple, 50);

    struct Case {
        const char* option;
        const char* value;
        double expected;  // 0: refused
    };
    const Case cases[] = {
        {"least-bar", "16", 16},
        {"least-bar", "0", 0},
        {"least-bar", "-12", 0},
        {"least-bar", "sixteen", 0},
        {"least-bar", "101", 0},
        {"aggregate", "10", 10},
        {"aggregate", "40", 40},
        {"aggregate", "40.5", 0},
        {"aggregate", "0", 0},
        {"aggregate", "20mm", 0},
        {"max-spacing", "250", 250},
        {"max-spacing", "0", 0},
        {"max-spacing", "-300", 0},
        {"max-spacing", "", 0},
        {"lap", "20", 20},
        {"lap", "62.5", 62.5},
        {"lap", "19.9", 0},
        {"lap", "0", 0},
        {"lap", "x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        auto line = parseCommandLine({std::string("--") + c.option, c.value, "x.xlsx"}, problem);
        if (c.expected == 0) {
            EXPECT_FALSE(line);
            EXPECT_NE(problem.find(std::string("--") + c.option), std::string::npos) << problem;
            continue;
        }
        ASSERT_TRUE(line) << problem;
        const std::string name = c.option;
        const double got = name == "least-bar"   ? line->leastBarMm.value_or(0)
                           : name == "aggregate" ? line->aggregateMm
                           : name == "lap"       ? line->lapMultiple
                                                 : line->maxSpacingMm;
        EXPECT_EQ(got, c.expected);
    }
    // Settings take them by name too.
    CommandLine line;
    EXPECT_TRUE(applyOption(line, "lap", "40", problem));
    EXPECT_EQ(line.lapMultiple, 40);
    EXPECT_FALSE(applyOption(line, "aggregate", "41", problem));
    EXPECT_NE(problem.find("--aggregate"), std::string::npos);
    // A --code from the settings is given as one from the command line is: the export's title
    // then does not choose the code.
    EXPECT_FALSE(line.codeGiven);
    EXPECT_TRUE(applyOption(line, "code", "none", problem));
    EXPECT_TRUE(line.codeGiven);
}

// The schedule's options are rows of the table, so the settings file takes them by name, and
// the command line's own win.
TEST(ParseCommandLine, TheScheduleOptionsComeFromTheSettingsFileToo) {
    std::string problem;
    auto line = parseCommandLine({"--cover", "50", "x.xlsx"}, problem);
    ASSERT_TRUE(line) << problem;
    EXPECT_FALSE(applySettings("bars = #5, #8\ncode = IS456\ncover = 30\nties = 8\n", *line));
    ASSERT_TRUE(line->bars);
    EXPECT_EQ(barSizesText(*line->bars), "#5,#8");
    EXPECT_EQ(line->code, DesignCode::Is456);
    EXPECT_EQ(line->coverMm, 50);
    EXPECT_EQ(line->tieMm, 8);
    EXPECT_TRUE(applySettings("bars = 12,#5\n", *line));
}

TEST(ParseCommandLine, TakesTheDrawingsFormatsAndPaper) {
    struct Case {
        std::vector<std::string> args;
        bool pdf, dxf;
        const char* paper;
    };
    const Case cases[] = {
        {{"--bars", "16", "x.xlsx"}, false, false, "A3"},
        {{"--bars", "16", "--drawing", "pdf", "x.xlsx"}, true, false, "A3"},
        {{"--bars", "16", "--drawing", "DXF", "x.xlsx"}, false, true, "A3"},
        {{"--bars", "16", "--drawing", " dxf , Pdf", "--paper", "a1", "x.xlsx"}, true, true, "A1"},
        {{"--bars", "16", "--drawing", "pdf,dxf", "--paper", "Tabloid", "x.xlsx"},
         true,
         true,
         "tabloid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[3 % c.args.size()]);
        std::string problem;
        auto line = parseCommandLine(c.args, problem);
        ASSERT_TRUE(line) << problem;
        EXPECT_EQ(line->drawing.has_value(), c.pdf || c.dxf);
        if (line->drawing) {
            EXPECT_EQ(line->drawing->pdf, c.pdf);
            EXPECT_EQ(line->drawing->dxf, c.dxf);
        }
        EXPECT_EQ(line->paper.name, c.paper);
        EXPECT_TRUE(optionsAgree(*line, problem)) << problem;
    }
}

// The reports list what is accepted, and --drawing without --bars names --bars, whichever of
// the command line and the settings file gave them.
TEST(ParseCommandLine, DrawingReportsNameWhatIsAccepted) {
    std::string problem;
    EXPECT_FALSE(parseCommandLine({"--drawing", "svg", "x.xlsx"}, problem));
    EXPECT_EQ(problem, "option --drawing takes pdf, dxf or pdf,dxf, not \"svg\"");
    EXPECT_FALSE(parseCommandLine({"--paper", "B4", "x.xlsx"}, problem));
    EXPECT_EQ(problem, "option --paper takes A1, A2, A3, A4, letter, tabloid, not \"B4\"");

    auto line = parseCommandLine({"--drawing", "pdf", "x.xlsx"}, problem);
    ASSERT_TRUE(line) << problem;
    EXPECT_FALSE(optionsAgree(*line, problem));
    EXPECT_NE(problem.find("--bars"), std::string::npos) << problem;
    EXPECT_FALSE(applySettings("bars = 12,16\n", *line));
    EXPECT_TRUE(optionsAgree(*line, problem));
    line = parseCommandLine({"--bars", "12", "x.xlsx"}, problem);
    EXPECT_FALSE(applySettings("drawing = dxf\npaper = letter\n", *line));
    EXPECT_TRUE(line->drawing && line->drawing->dxf);
    EXPECT_EQ(line->paper.name, "letter");
    EXPECT_TRUE(applySettings("paper = A0\n", *line));
}

TEST(ParseCommandLine, RejectsBadCommandLines) {
    const std::vector<std::vector<std::string>> cases = {
        {"-o"},
        {"--bogus"},
        {"-o", "out.xlsx", "a.xlsx", "b.xlsx"},
        {"-o", "x", "-o", "y"},
        {""},
        {"--sheet"},
        {"--sheet", "0", "a.xlsx"},
        {"--limits", "4,0.8"},
        {"--limits", "1,1"},
        {"--limits", "0,101"},
        {"--limits", "-1,4"},
        {"--limits", "0,8,4"},
        {"--limits", "1"},
        {"--limits", "a,b"},
        {"--fields", "names"},
        {"--bars", "12,#5"},
        {"--bars", "12", "--bars", "16"},
        {"--code", "aci"},
        {"--cover", "-5"},
        {"--cover", "1001"},
        {"--ties", "10mm"},
        {"--storeys", "Distinct"},
        {"--storeys"},
        {"--section-unit"},
        {"--section-unit", "yd"},
        {"--section-unit", "MM"},
        {"--section-unit", "mm", "--section-unit", "in"},
        // The settings window edits the file: nothing of a run goes with it.
        {"--drawing", "svg"},
        {"--drawing", "pdf,pdf"},
        {"--drawing", "pdf,"},
        {"--drawing", "pdf", "--drawing", "dxf"},
        {"--paper", "B4"},
        {"--edit-settings", "a.xlsx"},
        {"--edit-settings", "--strict"},
        {"--edit-settings", "--no-settings"},
        {"--no-open", "--edit-settings"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        std::string problem;
        EXPECT_FALSE(parseCommandLine(args, problem));
        EXPECT_FALSE(problem.empty());
    }
}

TEST(ParseCommandLine, TakesCirclePrefixesAndTheWorkbooksSections) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> prefixes;  // empty with `accepted` false: refused
        bool accepted;
    };
    const Case cases[] = {
        {{"--circles", "C"}, {"C"}, true},
        {{"--circles", "C,CIR,D"}, {"C", "CIR", "D"}, true},
        {{"--circles", " C , CIR "}, {"C", "CIR"}, true},
        {{"--circles", "\xC3\x98"}, {"\xC3\x98"}, true},  // Ø
        {{"--circles", ""}, {}, false},
        {{"--circles", "C,"}, {}, false},
        {{"--circles", "C1"}, {}, false},
        {{"--circles", "C R"}, {}, false},
        {{"--circles", "\xFF"}, {}, false},
        {{"--circles", "C", "--circles", "D"}, {}, false},
        {{"--circles"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "(no value)");
        std::string problem;
        auto line = parseCommandLine(c.args, problem);
        EXPECT_EQ(bool(line), c.accepted) << problem;
        if (line) {
            EXPECT_EQ(line->circlePrefixes, c.prefixes);
        }
    }
    std::string problem;
    parseCommandLine({"--circles", "C1"}, problem);
    EXPECT_EQ(problem,
              "option --circles takes the prefixes of circular sections, separated by commas, "
              "each without digits or blanks (e.g. --circles C,CIR,D), not \"C1\"");

    auto line = parseCommandLine({"--sections", "workbook", "a.xlsx"}, problem);
    ASSERT_TRUE(line) << problem;
    EXPECT_TRUE(line->sectionsFromWorkbook);
    EXPECT_FALSE(parseCommandLine({"--sections", "table"}, problem));
    EXPECT_EQ(problem, "option --sections takes only \"workbook\", not \"table\"");

    // The remedies of their hints, as the desktop applies them.
    CommandLine remedied;
    ASSERT_TRUE(applyRemedy(remedied, Remedy{"circles", "D,C"}, problem)) << problem;
    ASSERT_TRUE(applyRemedy(remedied, Remedy{"sections", "workbook"}, problem)) << problem;
    EXPECT_EQ(remedied.circlePrefixes, (std::vector<std::string>{"D", "C"}));
    EXPECT_TRUE(remedied.sectionsFromWorkbook);
    EXPECT_EQ(commandLineText(Remedy{"circles", "D,C"}), "--circles D,C");
}

TEST(ParseCommandLine, RecordsWhichOptionsItGave) {
    std::string problem;
    auto line = parseCommandLine({"--no-open", "--strict", "--sheet", "2", "a.xlsx"}, problem);
    ASSERT_TRUE(line) << problem;
    EXPECT_EQ(line->givenOptions, (std::vector<std::string>{"open", "strict", "sheet"}));
    // Only the table's names are options there: --open is spelled --no-open.
    EXPECT_FALSE(parseCommandLine({"--open", "a.xlsx"}, problem));
}

// The settings file and the remedies set options by name, as the command line does.
TEST(ApplyOption, SetsEachOptionByItsNameAsTheCommandLineWould) {
    struct Case {
        const char* name;
        const char* value;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"strict", "yes", true},
        {"strict", "True", true},
        {"strict", "1", true},
        {"strict", "no", true},
        {"strict", "0", true},
        {"strict", "FALSE", true},
        {"strict", "maybe", false},
        {"strict", "", false},
        {"limits", "0.8,4", true},
        {"limits", "4,0.8", false},
        {"sheet", "3", true},
        {"sheet", "0", false},
        {"fields", "auto", true},
        {"fields", "names", false},
        {"open", "no", true},
        {"bogus", "yes", false},
        {"sheet", "", false},
        {"units", "yes", true},
        {"units", "no", true},
        {"storeys", "distinct", true},
        {"storeys", "runs", false},
        {"section-unit", "in", true},
        {"section-unit", "inch", false},
        {"bars", "#5,#8", true},
        {"bars", "5mm", false},
        {"code", "ec2", true},
        {"code", "none", true},
        {"code", "en1992", false},
        {"cover", "25", true},
        {"ties", "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.value);
        CommandLine line;
        std::string problem;
        EXPECT_EQ(applyOption(line, c.name, c.value, problem), c.accepted);
        EXPECT_EQ(problem.empty(), c.accepted);
    }
    CommandLine line;
    std::string problem;
    ASSERT_TRUE(applyOption(line, "strict", "yes", problem));
    ASSERT_TRUE(applyOption(line, "open", "no", problem));
    ASSERT_TRUE(applyRemedy(line, Remedy{"dimensions-anywhere", ""}, problem));
    ASSERT_TRUE(applyRemedy(line, Remedy{"sheet", "3"}, problem));
    ASSERT_TRUE(applyRemedy(line, Remedy{"storeys", "distinct"}, problem));
    EXPECT_TRUE(line.strict && line.dimensionsAnywhere && !line.openResult);
    EXPECT_TRUE(line.distinctStoreys);
    ASSERT_TRUE(line.sheet);
    EXPECT_EQ(line.sheet->number, 3);
    EXPECT_EQ(commandLineText(Remedy{"sheet", "3"}), "--sheet 3");
    EXPECT_EQ(commandLineText(Remedy{"wide-limits", ""}), "--wide-limits");
    ASSERT_TRUE(applyRemedy(line, Remedy{"units", ""}, problem));
    ASSERT_TRUE(applyOption(line, "section-unit", "m", problem));
    EXPECT_TRUE(line.units);
    EXPECT_EQ(line.sectionUnit, LengthUnit::Metre);
    EXPECT_EQ(commandLineText(Remedy{"units", ""}), "--units");

    // A remedy of two options takes both, and says both.
    const Remedy metres = Remedy{"units", ""}.alongside("section-unit", "cm");
    CommandLine both;
    ASSERT_TRUE(applyRemedy(both, metres, problem)) << problem;
    EXPECT_TRUE(both.units);
    EXPECT_EQ(both.sectionUnit, LengthUnit::Centimetre);
    EXPECT_EQ(commandLineText(metres), "--units --section-unit cm");
    EXPECT_FALSE(metres == (Remedy{"units", ""}));
    EXPECT_FALSE(applyRemedy(both, Remedy{"units", ""}.alongside("section-unit", "yd"), problem));
}

// Every option the command line takes is in the table, so a setting and a remedy can name it.
TEST(OptionTable, EachOptionHasAnExplanationAndOneWayToSetIt) {
    for (const OptionSpec& entry : optionTable()) {
        SCOPED_TRACE(entry.name);
        EXPECT_NE(std::string(entry.explanation), "");
        EXPECT_NE(entry.flag == nullptr, entry.setValue == nullptr);
        EXPECT_EQ(entry.valueName == nullptr, entry.setValue == nullptr);
    }
}

TEST(DefaultOutputPath, SitsBesideTheInputWithANumberWhenTaken) {
    struct Case {
        std::string_view separators;
        const char* input;
        int attempt;
        bool macro;
        const char* expected;
    };
    const std::string_view posix = kPosixPathSeparators;
    const std::string_view windows = kWindowsPathSeparators;
    const Case cases[] = {
        {posix, "dir/export.xlsx", 1, false, "dir/export-summary.xlsx"},
        {posix, "dir/export.xlsx", 2, false, "dir/export-summary-2.xlsx"},
        {posix, "export.XLS", 1, false, "export-summary.xlsx"},
        {posix, "a.b/export", 1, false, "a.b/export-summary.xlsx"},
        {posix, "dir/.hidden", 3, false, "dir/.hidden-summary-3.xlsx"},
        {posix, "m.xlsm", 1, true, "m-summary.xlsm"},
        // Here a backslash and ':' are characters of a name.
        {posix, "dir/C:\\a.b\\export", 1, false, "dir/C:\\a-summary.xlsx"},
        // An export renamed without its extension, in a folder with a dot in its name.
        {windows, "C:\\Projects\\Tower.A\\export", 1, false,
         "C:\\Projects\\Tower.A\\export-summary.xlsx"},
        {windows, "C:\\Exports\\.cols", 1, false, "C:\\Exports\\.cols-summary.xlsx"},
        {windows, "C:\\Exports\\tower.xlsx", 2, false, "C:\\Exports\\tower-summary-2.xlsx"},
        {windows, "\\\\server\\share\\Tower.A\\export", 1, false,
         "\\\\server\\share\\Tower.A\\export-summary.xlsx"},
        {windows, "\\\\server\\share\\.cols", 1, false, "\\\\server\\share\\.cols-summary.xlsx"},
        {windows, "\\\\?\\C:\\Tower.A\\m.xlsm", 1, true, "\\\\?\\C:\\Tower.A\\m-summary.xlsm"},
        {windows, "C:/Tower.A\\export", 1, false, "C:/Tower.A\\export-summary.xlsx"},
        {windows, "C:\\Tower.A/export", 1, false, "C:\\Tower.A/export-summary.xlsx"},
        // Drive C's current folder.
        {windows, "C:.cols", 1, false, "C:.cols-summary.xlsx"},
        {windows, "C:export.xls", 1, false, "C:export-summary.xlsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(defaultOutputPath(c.input, c.attempt, c.macro, c.separators), c.expected);
    }
    // The program's own system's, by default.
    EXPECT_EQ(defaultOutputPath("a.b/export", 1, false), "a.b/export-summary.xlsx");
}

TEST(CompanionPath, NamedAfterTheResultNumberedBeforeItsExtension) {
    struct Case {
        std::string_view separators;
        const char* result;
        const char* suffix;
        int attempt;
        const char* expected;
    };
    const std::string_view posix = kPosixPathSeparators;
    const std::string_view windows = kWindowsPathSeparators;
    const Case cases[] = {
        {posix, "dir/tower-summary.xlsx", "-schedule.pdf", 1, "dir/tower-summary-schedule.pdf"},
        {posix, "dir/tower-summary-2.xlsm", "-schedule.dxf", 1, "dir/tower-summary-2-schedule.dxf"},
        {posix, "dir/tower-summary.xlsx", "-schedule.pdf", 3, "dir/tower-summary-schedule-3.pdf"},
        {posix, "a.b/chosen", "-schedule.pdf", 1, "a.b/chosen-schedule.pdf"},
        {windows, "C:\\Tower.A\\out", "-schedule.pdf", 2, "C:\\Tower.A\\out-schedule-2.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(companionPath(c.result, c.suffix, c.attempt, c.separators), c.expected);
    }
}

}  // namespace
}  // namespace cs
