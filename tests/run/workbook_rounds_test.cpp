// A workbook's rounds in a desktop run, with the windows scripted: every way through the
// warnings and failure windows, and what is then saved, remembered and told.

#include "run/workbook_rounds.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "base/failure.h"
#include "run/options/settings_file.h"
#include "run/settings_rounds.h"

namespace cs {
namespace {

// How the scripted user answers a window: its keys, or a button by name.
enum class Key { Return, Escape, Close, AsItIs, Second };  // Second: the second remedy's button
struct Answer {
    Key key = Key::Return;
    bool always = false;  // "Always do this" ticked first
};

// The windows of a run, answering from a script and writing down what they were shown.
// The remedies' buttons as the script writes them down: "TEXT [always]" (when the check box
// keeps it), joined by " | ".
std::string described(const std::vector<RemedyButton>& remedies) {
    std::string text;
    for (const RemedyButton& remedy : remedies) {
        text += (text.empty() ? "" : " | ") + remedy.text +
                (remedy.alwaysLabel.empty() ? "" : " [always]");
    }
    return text;
}

class ScriptedWindows : public DesktopWindows {
  public:
    std::deque<Answer> script;
    bool noDesktop = false;          // askAboutWarnings finds no desktop
    bool cannotShow = false;         // no window can be made
    bool cannotRemember = false;     // the settings file cannot be written
    std::vector<std::string> shown;  // "warnings: BUTTON", "failure: BUTTON", "saved: PATH", ...
    std::vector<std::string> remembered;  // "name=value"
    std::vector<FailureWindow> failures;  // each failure window as it was asked to show

    std::optional<WarningsChoice> askAboutWarnings(const WarningsWindow& window) override {
        if (noDesktop) return std::nullopt;
        if (cannotShow) throw Failure(ErrorNumber::PermissionDenied, "the window cannot be shown");
        shown.push_back("warnings: " + described(window.remedies));
        const Answer answer = next();
        WarningsChoice choice;
        // The window's buttons: Return presses the remedy when there is one, else "Summarise
        // as it is"; Escape and the close box answer Cancel.
        switch (answer.key) {
            case Key::Return:
                choice.answer =
                    window.remedies.empty() ? WarningsAnswer::AsItIs : WarningsAnswer::TakeRemedy;
                break;
            case Key::Second:
                choice.answer = WarningsAnswer::TakeRemedy;
                choice.remedy = 1;
                break;
            case Key::AsItIs:
                choice.answer = WarningsAnswer::AsItIs;
                break;
            case Key::Escape:
            case Key::Close:
                choice.answer = WarningsAnswer::Cancel;
                break;
        }
        choice.always = answer.always;
        return choice;
    }
    FailureChoice showFailure(const FailureWindow& window) override {
        if (cannotShow) throw Failure(ErrorNumber::PermissionDenied, "the window cannot be shown");
        shown.push_back("failure: " + described(window.remedies));
        failures.push_back(window);
        const Answer answer = next();
        FailureChoice choice;
        choice.takeRemedy = answer.key == Key::Return && !window.remedies.empty();
        choice.always = answer.always;
        return choice;
    }
    void showProblem(const std::string& report) override { shown.push_back("problem: " + report); }
    void showSaved(const SavedWindow& window) override { shown.push_back("saved: " + window.path); }
    SettingsLineAnswer askAboutSettingsLine(const SettingsLineWindow& window) override {
        if (cannotShow) throw Failure(ErrorNumber::PermissionDenied, "the window cannot be shown");
        shown.push_back("settings line " + std::to_string(window.line) + ": " + window.reason);
        switch (next().key) {
            case Key::Return:
                return SettingsLineAnswer::Fix;
            case Key::AsItIs:  // the middle button
            case Key::Second:
                return SettingsLineAnswer::Ignore;
            case Key::Escape:
            case Key::Close:
                break;
        }
        return SettingsLineAnswer::Cancel;
    }
    void editSettings() override {
        shown.push_back("settings window");
        if (onEdit) onEdit();
    }
    std::function<void()> onEdit;  // what the user does in the settings window
    void remember(const Remedy& remedy) override {
        if (cannotRemember) {
            throw Failure(ErrorNumber::PermissionDenied, "file \"settings.ini\" cannot be written");
        }
        for (const auto& [name, value] : remedy.options())
            remembered.push_back(name + "=" + (value.empty() ? "yes" : value));
    }

  private:
    Answer next() {
        if (script.empty()) {
            ADD_FAILURE() << "a window more than the script answers";
            return Answer{Key::Escape};
        }
        Answer answer = script.front();
        script.pop_front();
        return answer;
    }
};

// The workbooks the rounds are run on, each composed from the options as the run sequence
// would.
enum class Book {
    MovedAs,      // As in column L: a warning whose remedy is --fields auto
    Limit,        // a limit reached, whose hint names --wide-limits, which does not help
    OtherSheet,   // sheet 1 holds no table: a warning, and the hint of --sheet 2
    Cancelled,    // the open dialog was cancelled
    TwoProblems,  // As in column L and values in cm²: two warnings, each with its remedy
};

ComposedRun composed(Book book, const CommandLine& options) {
    ComposedRun run;
    if (book == Book::Cancelled) return run;
    run.workbook = "/work/tower.xlsx";
    ResultWorkbook result;
    result.bytes = std::string(options.fieldsByName ? "fields" : "plain") +
                   (options.wideLimits ? " wide" : "") +
                   (options.sheet ? " sheet " + std::to_string(options.sheet->number) : "");
    switch (book) {
        case Book::MovedAs:
            if (!options.fieldsByName) {
                const Remedy fields{"fields", "auto", {"As", "L", "As"}};
                if (options.strict) {
                    run.failure = Failure(ErrorNumber::TypeMismatch, "cell K2 holds \"AsMin\"")
                                      .withRemedy(fields);
                    return run;
                }
                run.notices.warning("cell K2 holds \"AsMin\"", fields);
            }
            break;
        case Book::Limit:
            run.failure = Failure(ErrorNumber::Overflow, "too many rows")
                              .withHint("--wide-limits ...", Remedy{"wide-limits", ""});
            return run;
        case Book::OtherSheet:
            if (!options.sheet) {
                run.notices.warning("sheet \"Cover\" row 1 holds no element");
                run.notices.hint("sheet 2 holds the table: try --sheet 2",
                                 Remedy{"sheet", "2", {"Columns"}});
            }
            break;
        case Book::TwoProblems:
            if (!options.fieldsByName) {
                run.notices.warning("cell K2 holds \"AsMin\"",
                                    Remedy{"fields", "auto", {"As", "L", "As"}});
            }
            if (!options.units) {
                run.notices.warning("cell K3 gives the values' unit as \"cm2\"",
                                    Remedy{"units", "", {"cm\u00B2", "mm"}});
            }
            break;
        case Book::Cancelled:
            break;
    }
    result.bytes += options.units ? " units" : "";
    run.result = result;
    return run;
}

struct Outcome {
    bool succeeded = true;
    std::vector<std::string> shown;
    std::vector<std::string> saved;  // what each save was composed with
    std::vector<std::string> remembered;
    std::string out;
    std::string err;
};

struct Case {
    const char* name;
    Book book;
    std::vector<Answer> script;
    Outcome expected;
    bool desktop = true;
    bool strict = false;
    bool open = false;  // the result opened, which fails
    bool noDesktop = false;
    bool cannotShow = false;
    bool cannotRemember = false;
};

TEST(WorkbookRounds, EachWayThroughTheWindowsSavesRemembersAndTellsWhatTheUserChose) {
    const std::string warned = "column-summary: warning: cell K2 holds \"AsMin\"\n";
    const std::string saved = "/work/tower-summary.xlsx\n";
    const std::string fieldsButton = "Read As from column L (row 2 names it As) [always]";
    const Case cases[] = {
        {"Return takes the remedy",
         Book::MovedAs,
         {{Key::Return}},
         {true, {"warnings: " + fieldsButton}, {"fields"}, {}, saved, warned}},
        {"Escape saves nothing",
         Book::MovedAs,
         {{Key::Escape}},
         {true, {"warnings: " + fieldsButton}, {}, {}, "", warned}},
        {"the close box saves nothing",
         Book::MovedAs,
         {{Key::Close}},
         {true, {"warnings: " + fieldsButton}, {}, {}, "", warned}},
        {"as it is",
         Book::MovedAs,
         {{Key::AsItIs}},
         {true, {"warnings: " + fieldsButton}, {"plain"}, {}, saved, warned}},
        {"as it is with Always ticked keeps nothing",
         Book::MovedAs,
         {{Key::AsItIs, true}},
         {true, {"warnings: " + fieldsButton}, {"plain"}, {}, saved, warned}},
        {"Always keeps the remedy",
         Book::MovedAs,
         {{Key::Return, true}},
         {true, {"warnings: " + fieldsButton}, {"fields"}, {"fields=auto"}, saved, warned}},
        {"a settings file that cannot be written",
         Book::MovedAs,
         {{Key::Return, true}},
         {true,
          {"warnings: " + fieldsButton,
           "problem: column-summary: error 70: Permission denied: file \"settings.ini\" cannot "
           "be written"},
          {"fields"},
          {},
          saved,
          warned + "column-summary: error 70: Permission denied: file \"settings.ini\" cannot be "
                   "written\n"},
         true,
         false,
         false,
         false,
         false,
         true},
        {"strict: the failure offers the warning's remedy",
         Book::MovedAs,
         {{Key::Return}},
         {true,
          {"failure: " + fieldsButton},
          {"fields"},
          {},
          saved,
          "column-summary: error 13: Type mismatch: cell K2 holds \"AsMin\"\n"},
         true,
         true},
        {"strict, Escape",
         Book::MovedAs,
         {{Key::Escape}},
         {false,
          {"failure: " + fieldsButton},
          {},
          {},
          "",
          "column-summary: error 13: Type mismatch: cell K2 holds \"AsMin\"\n"},
         true,
         true},
        {"a remedy that fails again is not offered again",
         Book::Limit,
         {{Key::Return}, {Key::Return}},
         {false,
          {"failure: Allow up to 1000 storeys and 1000 members a group [always]", "failure: "},
          {},
          {},
          "",
          "column-summary: error 6: Overflow: too many rows\ncolumn-summary: hint: --wide-limits "
          "...\ncolumn-summary: error 6: Overflow: too many rows\ncolumn-summary: hint: "
          "--wide-limits ...\n"}},
        {"a remedy for this workbook only is never kept",
         Book::OtherSheet,
         {{Key::Return, true}},
         {true,
          {"warnings: Read sheet 2 \u201CColumns\u201D"},
          {"plain sheet 2"},
          {},
          saved,
          "column-summary: warning: sheet \"Cover\" row 1 holds no element\ncolumn-summary: "
          "hint: sheet 2 holds the table: try --sheet 2\n"}},
        {"each problem its remedy: the second taken, then the first",
         Book::TwoProblems,
         {{Key::Second, true}, {Key::Return}},
         {true,
          {"warnings: " + fieldsButton + " | Read the values in cm\u00B2, sections in mm [always]",
           "warnings: " + fieldsButton},
          {"fields units"},
          {"units=yes"},
          saved,
          warned + "column-summary: warning: cell K3 gives the values' unit as \"cm2\"\n" +
              warned}},
        {"on the command line no window",
         Book::MovedAs,
         {},
         {true, {}, {"plain"}, {}, saved, warned},
         false},
        {"no desktop to show the window on",
         Book::MovedAs,
         {},
         {true, {}, {"plain"}, {}, saved, warned},
         true,
         false,
         false,
         true},
        {"a warnings window that cannot be shown saves nothing",
         Book::MovedAs,
         {},
         {false,
          {},
          {},
          {},
          "",
          warned + "column-summary: error 70: Permission denied: the window cannot be shown\n"},
         true,
         false,
         false,
         false,
         true},
        {"a cancelled choice", Book::Cancelled, {}, {true, {}, {}, {}, "", ""}},
        {"a result that cannot be opened is shown where it is",
         Book::MovedAs,
         {{Key::Return}},
         {true,
          {"warnings: " + fieldsButton, "saved: /work/tower-summary.xlsx"},
          {"fields"},
          {},
          saved,
          warned + "column-summary: \"/work/tower-summary.xlsx\" was not opened: no application\n"},
         true,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWindows windows;
        windows.script.assign(c.script.begin(), c.script.end());
        windows.noDesktop = c.noDesktop;
        windows.cannotShow = c.cannotShow;
        windows.cannotRemember = c.cannotRemember;
        std::vector<std::string> saves;
        WorkbookRounds rounds;
        rounds.options.strict = c.strict;
        rounds.options.openResult = c.open;
        rounds.chooseWorkbook = [] { return std::string("/work/tower.xlsx"); };
        rounds.desktopRun = [&] { return c.desktop; };
        rounds.compose = [&](const std::function<std::string()>& choose,
                             const CommandLine& options) {
            EXPECT_EQ(choose(), "/work/tower.xlsx");
            return composed(c.book, options);
        };
        rounds.save = [&](const ResultWorkbook& result, const std::string& input) {
            EXPECT_EQ(input, "/work/tower.xlsx");
            saves.push_back(result.bytes);
            return SavedResult{"/work/tower-summary.xlsx", {}};
        };
        rounds.open = [](const std::string& path) {
            return "\"" + path + "\" was not opened: no application";
        };
        std::ostringstream out, err;
        const bool succeeded = summariseInRounds(rounds, windows, out, err);
        EXPECT_EQ(succeeded, c.expected.succeeded);
        EXPECT_EQ(windows.shown, c.expected.shown);
        EXPECT_EQ(saves, c.expected.saved);
        EXPECT_EQ(windows.remembered, c.expected.remembered);
        EXPECT_EQ(out.str(), c.expected.out);
        EXPECT_EQ(err.str(), c.expected.err);
        EXPECT_TRUE(windows.script.empty()) << "windows the script expected were not shown";
    }
}

// The failure window reads as a message: what happened and its remedy's problem in plain
// words, the exact report under Details.
TEST(WorkbookRounds, AFailureWindowSaysWhatHappenedInPlainWordsWithTheReportUnderDetails) {
    ScriptedWindows windows;
    windows.script = {{Key::Escape}};
    WorkbookRounds rounds;
    rounds.options.strict = true;
    rounds.chooseWorkbook = [] { return std::string("/work/tower.xlsx"); };
    rounds.desktopRun = [] { return true; };
    rounds.compose = [](const std::function<std::string()>&, const CommandLine& options) {
        return composed(Book::MovedAs, options);
    };
    rounds.save = [](const ResultWorkbook&, const std::string&) { return SavedResult{}; };
    rounds.open = [](const std::string&) { return std::string(); };
    std::ostringstream out, err;
    EXPECT_FALSE(summariseInRounds(rounds, windows, out, err));
    ASSERT_EQ(windows.failures.size(), 1u);
    const FailureWindow& window = windows.failures[0];
    EXPECT_EQ(window.heading, "A cell in tower.xlsx does not hold what the summary reads there");
    EXPECT_EQ(window.problems,
              (std::vector<std::string>{
                  "Cell K2 holds \"AsMin\".",
                  "Row 2 names As in column L, but As is read from another column."}));
    EXPECT_EQ(window.report, "column-summary: error 13: Type mismatch: cell K2 holds \"AsMin\"");
    EXPECT_EQ(err.str(), window.report + "\n");
}

// A settings line that cannot be used: on the command line the run stops; in a desktop run
// the window mends the file or goes on without the line, and Escape stops.
TEST(SettingsRounds, ABadLineIsMendedOrPassedOverOrStopsTheRun) {
    const std::string bad = "limits = 0.8,4\nopen = nein\nfuture = 1\n";
    const std::string mended = "limits = 0.8,4\nopen = no\nfuture = 1\n";
    struct Case {
        const char* name;
        bool desktop;
        std::vector<Answer> script;
        bool goesOn;
        std::vector<std::string> shown;
        bool open;                // the setting the run has
        bool cannotShow = false;  // no window can be made
    };
    const std::string line2 =
        "settings line 2: \"open = nein\": option open takes yes or no, "
        "not \"nein\"";
    const std::string line3 =
        "settings line 3: \"future = 1\" names no setting; the settings are sheet, "
        "dimensions-anywhere, limits, fields, strict, wide-limits, overstressed, storeys, units, "
        "section-unit, circles, sections, split-sections, bars, code, cover, ties, least-bar, "
        "aggregate, max-spacing, lap, drawing, paper, open";
    const Case cases[] = {
        {"the command line stops", false, {}, false, {}, true},
        {"Escape stops", true, {{Key::Escape}}, false, {line2}, true},
        {"each line ignored this time",
         true,
         {{Key::AsItIs}, {Key::AsItIs}},
         true,
         {line2, line3},
         true},
        {"no window can be shown: the run stops", true, {}, false, {}, true, true},
        {"mended in the settings window, then the next line ignored",
         true,
         {{Key::Return}, {Key::AsItIs}},
         true,
         {line2, "settings window", line3},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = bad;
        ScriptedWindows windows;
        windows.script.assign(c.script.begin(), c.script.end());
        windows.onEdit = [&] { text = mended; };
        windows.cannotShow = c.cannotShow;
        auto load = [&](CommandLine& line, std::string& problem,
                        const std::vector<std::size_t>& ignored, std::size_t& badLine) {
            std::optional<SettingsProblem> found = applySettings(text, line, ignored);
            if (!found) return true;
            badLine = found->line;
            problem = "settings file \"s.ini\" line " + std::to_string(found->line) + ": " +
                      found->reason;
            return false;
        };
        CommandLine line;
        std::ostringstream err;
        EXPECT_EQ(readSettings(line, c.desktop, windows, err, "s.ini", load), c.goesOn);
        EXPECT_EQ(windows.shown, c.shown);
        EXPECT_TRUE(windows.script.empty());
        if (c.goesOn) {
            EXPECT_EQ(line.openResult, c.open);
            ASSERT_TRUE(line.limits.has_value());
            EXPECT_EQ(line.limits->max, 4);
        }
        EXPECT_EQ(err.str().rfind("column-summary: settings file \"s.ini\" line 2: ", 0), 0u)
            << err.str();
    }
}

}  // namespace
}  // namespace cs
