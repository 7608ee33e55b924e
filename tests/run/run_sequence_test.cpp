#include "run/run_sequence.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "base/failure.h"
#include "platform/environment/terminal_prompt.h"
#include "support/memory_host.h"

namespace cs {
namespace {

TEST(RunSequence, ACancelStartsNoHost) {
    bool started = false;
    RunOutcome outcome = runSequence([] { return std::string(); },
                                     [&] {
                                         started = true;
                                         return std::unique_ptr<Host>(new test::MemoryHost);
                                     },
                                     NumberLocale{});
    EXPECT_EQ(outcome, RunOutcome::Cancelled);
    EXPECT_FALSE(started);
}

TEST(RunSequence, AShortSheetGivesOnlyTheHeadingRowAndIsShown) {
    test::MemoryHost* seen = nullptr;
    RunOutcome outcome = runSequence([] { return std::string("in.xlsx"); },
                                     [&] {
                                         auto host = std::make_unique<test::MemoryHost>();
                                         host->set(3, 11, test::num(5));
                                         seen = host.get();
                                         return std::unique_ptr<Host>(std::move(host));
                                     },
                                     NumberLocale{});
    EXPECT_EQ(outcome, RunOutcome::Summarised);
    ASSERT_NE(seen, nullptr);
}

// A run on `host` (kept by the caller) with `options`; its notices, or its failure's report and
// hint lines, one a line. The warnings about the layout of these small sheets are left out:
// layout_checks_test.cpp looks at those.
std::string runOn(test::MemoryHost& host, const CommandLine& options) {
    Notices notices;
    std::string told;
    try {
        runSequence([] { return std::string("in.xlsx"); },
                    [&] {
                        auto handle = std::make_unique<test::MemoryHost>(host);
                        return std::unique_ptr<Host>(std::move(handle));
                    },
                    NumberLocale{}, options, &notices);
    } catch (const Failure& failure) {
        told = failure.report() + "\n";
        for (const std::string& hint : failure.hints()) told += hint + "\n";
    }
    for (const std::string& line : notices.lines()) {
        if (line.rfind("warning: ", 0) != 0) told += line + "\n";
    }
    return told;
}

test::MemoryHost threeSheets(const char16_t* first, const char16_t* third) {
    test::MemoryHost host;
    host.sheetList = {{u"Beams", true}, {u"Chart", false}, {u"Columns", true}};
    host.firstCells = {
        {1, test::txt(first)}, {2, test::txt(u"TABLE:  Column Design")}, {3, test::txt(third)}};
    return host;
}

TEST(RunSequence, HintsAtTheSheetThatHoldsTheColumnDesignTable) {
    const std::string hint =
        "hint: sheet 3 \"Columns\" holds the column design table: try --sheet 3\n";
    CommandLine bySheet;
    bySheet.sheet = SheetChoice{1, ""};
    struct Case {
        const char* name;
        test::MemoryHost host;
        CommandLine options;
        std::string told;
    };
    const Case cases[] = {
        {"another table first", threeSheets(u"TABLE:  Beam Summary", u"TABLE:  Column Summary"),
         CommandLine(), hint},
        // A chart sheet holds no cells: the second sheet is passed over.
        {"the table first", threeSheets(u"TABLE:  Column Summary", u"TABLE:  Column Summary"),
         CommandLine(), ""},
        {"no sheet holds one", threeSheets(u"TABLE:  Beam Summary", u"Notes"), CommandLine(), ""},
        {"a sheet chosen", threeSheets(u"TABLE:  Beam Summary", u"TABLE:  Column Summary"), bySheet,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::MemoryHost host = c.host;
        EXPECT_EQ(runOn(host, c.options), c.told);
    }

    // A failing run carries the hint after its report.
    test::MemoryHost failing = threeSheets(u"TABLE:  Beam Summary", u"TABLE:  Column Summary");
    failing.set(4, 11, test::txt(u"abc"));
    EXPECT_EQ(runOn(failing, CommandLine()),
              "error 13: Type mismatch: cell R4C11 holds \"abc\", which is not a number\n" + hint);
    // The hint's option is the remedy a desktop window offers, on a failure and a success alike.
    try {
        test::MemoryHost host = failing;
        runSequence([] { return std::string("in.xlsx"); },
                    [&] { return std::unique_ptr<Host>(new test::MemoryHost(host)); },
                    NumberLocale{});
        ADD_FAILURE() << "the run did not fail";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.remedies(), (std::vector<Remedy>{{"sheet", "3"}}));
    }
    Notices notices;
    test::MemoryHost passing = threeSheets(u"TABLE:  Beam Summary", u"TABLE:  Column Summary");
    runSequence([] { return std::string("in.xlsx"); },
                [&] { return std::unique_ptr<Host>(new test::MemoryHost(passing)); },
                NumberLocale{}, CommandLine(), &notices);
    ASSERT_FALSE(notices.items.empty());
    EXPECT_EQ(notices.items.back().remedy, (Remedy{"sheet", "3"}));
}

// A host whose sheet 1 holds the table, and which must not be asked about any other sheet.
class AskedOnlyAboutSheet1 : public test::MemoryHost {
  public:
    AskedOnlyAboutSheet1()
        : test::MemoryHost(threeSheets(u"TABLE:  Column Summary", u"TABLE:  Column Summary")) {}
    CellValue firstCell(std::int32_t number) const override {
        if (number != 1) throw std::logic_error("asked about sheet " + std::to_string(number));
        return MemoryHost::firstCell(number);
    }
    std::vector<InputSheet> inputSheets() const override {
        throw std::logic_error("asked for the sheet list");
    }
};

TEST(RunSequence, LooksAtNoOtherSheetWhenSheet1HoldsTheTable) {
    EXPECT_NO_THROW(runSequence([] { return std::string("in.xlsx"); },
                                [] { return std::unique_ptr<Host>(new AskedOnlyAboutSheet1); },
                                NumberLocale{}));
}

// A host that tells which sheet the run chose.
class ChoiceHost : public test::MemoryHost {
  public:
    explicit ChoiceHost(std::optional<ChosenSheet>& chosen) : chosen_(chosen) {}
    void takeWorksheet(const ChosenSheet& sheet) override { chosen_ = sheet; }

  private:
    std::optional<ChosenSheet>& chosen_;
};

TEST(RunSequence, TheSheetOptionTakesTheChosenSheet) {
    struct Case {
        SheetChoice choice;
        std::int32_t number;
        Text name;
    };
    const Case cases[] = {
        {{3, ""}, 3, u"3"},  // the digits also name a sheet "3" if there is no third
        {{0, "Columns"}, 0, u"Columns"},
        {{0, "St\xC3\xBCtzen"}, 0, u"St\u00FCtzen"},
        {{0, "\xFF"}, 0, u"\uFFFD"},  // not UTF-8: names no sheet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.name);
        std::optional<ChosenSheet> chosen;
        CommandLine options;
        options.sheet = c.choice;
        runSequence([] { return std::string("in.xlsx"); },
                    [&] { return std::unique_ptr<Host>(new ChoiceHost(chosen)); }, NumberLocale{},
                    options);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->number, c.number);
        EXPECT_EQ(chosen->name, c.name);
    }
}

TEST(TerminalPrompt, ReadsOneLineAndTreatsEmptyOrEndAsCancel) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {{"book.xlsx\nmore\n", "book.xlsx"},
                          {"with space.xlsx\r\n", "with space.xlsx"},
                          {"\n", ""},
                          {"", ""}};
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out;
        EXPECT_EQ(promptForWorkbook(in, out), c.expected);
        EXPECT_FALSE(out.str().empty());
    }
}

}  // namespace
}  // namespace cs
