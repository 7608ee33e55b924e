/*
 * Holds the one table of options that are settings too, and applies a named option to a
 * CommandLine. makeTable() builds each entry with its setter or flag and, for a remedy, its plain
 * words; placed() and described() then add the window's and the help's texts, matched by the
 * option's name. optionTable() keeps the result for the whole run, and findOption() looks entries
 * up in it. applyOption() hands the value to the entry's setter or sets its flag, and
 * applyRemedy() sends a remedy's options down the same path. A refusal is reported by returning
 * false with `problem` filled.
 */
#include "run/options/option_table.h"

#include <cstdlib>

#include "base/ascii_text.h"
#include "base/plain_number.h"
#include "base/text.h"
#include "grouping/circle_section.h"
#include "schedule/design_code.h"

namespace cs {
namespace {

// An empty string is not a number here, and neither is one with a sign or a blank: "-1" is false,
// so setSheet() takes it as a name. Comparing with '0' and '9' keeps the locale out of it.
bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A number written with a period, whatever the locale: digits, at most one period.
bool parseDecimal(const std::string& s, double& out) {
    // Signs, exponents, blanks and commas are refused, so no minus gets through and the callers
    // test only upper bounds where 0 is allowed. "." fails for want of a digit, and "1.2.3" at its
    // second period; "5." and ".5" pass these checks and go on to readPlainNumber().
    bool digits = false, period = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !period) {
            period = true;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    return readPlainNumber(s, out);
}

bool setSheet(CommandLine& line, const std::string& value, std::string& problem) {
    SheetChoice choice;
    // Digits alone mean a position, so "2024" asks for the 2024th sheet and not for a sheet of
    // that name. Only values of up to six digits reach atoi, whose result is undefined when a
    // number does not fit an int.
    if (allDigits(value)) {
        // Positions count from 1; a number too long to be one is past any workbook's end.
        choice.number = value.size() > 6 ? 1000000 : std::atoi(value.c_str());
        // Catches "0" and "000"; a negative value cannot come here, as allDigits() has sent it to
        // the names.
        if (choice.number < 1) {
            problem = "option --sheet counts sheets from 1";
            return false;
        }
    } else {
        choice.name = value;
    }
    // Assigned only once the choice is valid, so a refused value leaves an earlier choice in
    // place.
    line.sheet = choice;
    return true;
}

bool setLimits(CommandLine& line, const std::string& value, std::string& problem) {
    PercentLimits limits;
    // The first comma parts the two numbers, and parseDecimal() refuses any further one. "0.8,4"
    // gives 0.8 and 4, while "0,8,4", with a comma as decimal sign, leaves "8,4" for the second
    // number and fails.
    const std::size_t comma = value.find(',');
    const bool parsed = comma != std::string::npos &&
                        parseDecimal(value.substr(0, comma), limits.min) &&
                        parseDecimal(value.substr(comma + 1), limits.max);
    // Where parsing failed, the || stops before the numbers are looked at, as they may not both be
    // set. Equal limits are refused too ("4,4"), while "0,100" is the widest pair taken.
    if (!parsed || limits.min > 100 || limits.max > 100 || !(limits.min < limits.max)) {
        problem =
            "option --limits takes MIN,MAX in percent with a period, 0 to 100, MIN below MAX "
            "(e.g. --limits 0.8,4), not \"" +
            value + "\"";
        return false;
    }
    line.limits = limits;
    return true;
}

// An option whose one value is a word that turns `flag` on: --fields auto, --storeys distinct.
bool setWord(const char* option, const char* word, bool CommandLine::*flag, CommandLine& line,
             const std::string& value, std::string& problem) {
    // The comparison is exact, letter case included, so "Auto" is refused for "auto". The flag can
    // only be turned on here: no value of such an option turns it off again.
    if (value != word) {
        problem = std::string("option --") + option + " takes only \"" + word + "\", not \"" +
                  value + "\"";
        return false;
    }
    line.*flag = true;
    return true;
}

// valueOption() takes a bare function pointer, which cannot carry an option's name, word and flag
// along. So each word option has a small function like this one that passes its own to setWord().
bool setFields(CommandLine& line, const std::string& value, std::string& problem) {
    return setWord("fields", "auto", &CommandLine::fieldsByName, line, value, problem);
}

bool setStoreys(CommandLine& line, const std::string& value, std::string& problem) {
    return setWord("storeys", "distinct", &CommandLine::distinctStoreys, line, value, problem);
}

bool setSectionUnit(CommandLine& line, const std::string& value, std::string& problem) {
    // The units are spelt out in three places that have to agree with parseLengthUnit(): the
    // message below, the value name in makeTable() and the window's choices in placed().
    std::optional<LengthUnit> unit = parseLengthUnit(value);
    if (!unit) {
        problem = "option --section-unit takes mm, cm, m, in or ft, not \"" + value + "\"";
        return false;
    }
    line.sectionUnit = unit;
    return true;
}

// A comma-separated list of prefixes, each without blanks around it: "C", "C,CIR,D".
bool setCircles(CommandLine& line, const std::string& value, std::string& problem) {
    std::vector<std::string> prefixes;
    bool valid = true;
    std::size_t start = 0;
    // Takes one prefix a turn and stops at the first bad one. For "C, CIR" the comma is at 1,
    // which gives "C"; the next turn starts at 2 with " CIR", trimmed to "CIR", finds no comma and
    // breaks. After a closing comma `start` equals the size, for which substr gives an empty
    // prefix rather than throwing.
    while (valid) {
        const std::size_t comma = value.find(',', start);
        const std::string prefix = trimmed(
            value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        Text text;
        // The prefix is looked at only if it decoded as UTF-8. A bad one still enters the local
        // list on the next line, but that list is then dropped.
        valid = utf8ToText(prefix, text) && isCirclePrefix(text);
        prefixes.push_back(prefix);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (!valid) {
        problem =
            "option --circles takes the prefixes of circular sections, separated by commas, "
            "each without digits or blanks (e.g. --circles C,CIR,D), not \"" +
            value + "\"";
        return false;
    }
    // Replaces the whole list: prefixes set earlier are not added to.
    line.circlePrefixes = prefixes;
    return true;
}

bool setSections(CommandLine& line, const std::string& value, std::string& problem) {
    return setWord("sections", "workbook", &CommandLine::sectionsFromWorkbook, line, value,
                   problem);
}

bool setBars(CommandLine& line, const std::string& value, std::string& problem) {
    // No message is built here, unlike in the other setters, because parseBarSizes() is given
    // `problem` itself.
    std::optional<BarSet> bars = parseBarSizes(value, problem);
    if (!bars) return false;
    line.bars = std::move(bars);
    return true;
}

bool setCode(CommandLine& line, const std::string& value, std::string& problem) {
    std::optional<DesignCode> code = parseDesignCode(value);
    if (!code) {
        problem = "option --code takes aci318, ec2, is456, bs8110 or none, not \"" + value + "\"";
        return false;
    }
    // Both are set together: codeGiven tells a code that was asked for from the value line.code
    // had before, and --code none counts as given too.
    line.code = *code;
    line.codeGiven = true;
    return true;
}

// A length in mm with a period as decimal point, 0 to 1000.
bool parseLength(const std::string& option, const std::string& value, double& out,
                 std::string& problem) {
    // Only the upper bound needs a test, as parseDecimal() lets no minus through. 0 is accepted,
    // unlike in parsePositive(), and so is 1000 itself.
    if (!parseDecimal(value, out) || out > 1000) {
        problem = "option --" + option +
                  " takes a length in mm with a period, 0 to 1000 (e.g. 40), not \"" + value + "\"";
        return false;
    }
    return true;
}

bool setCover(CommandLine& line, const std::string& value, std::string& problem) {
    return parseLength("cover", value, line.coverMm, problem);
}

bool setTies(CommandLine& line, const std::string& value, std::string& problem) {
    return parseLength("ties", value, line.tieMm, problem);
}

// A positive number with a period, at most `most` (and at least `least` where given): the
// detailing options, each of which has no meaning at zero.
bool parsePositive(const std::string& option, const std::string& value, const char* what,
                   double least, double most, double& out, std::string& problem) {
    // `least` of 0 stands for no lower bound of its own: the number must still be above 0, and the
    // message then says "above 0" in place of a figure. For --lap, with 20 and 200, the value 10
    // is refused as "20 to 200". `out` is written only once the number has passed.
    double number = 0;
    if (!parseDecimal(value, number) || !(number > 0) || number < least || number > most) {
        problem = "option --" + option + " takes " + what + " with a period, " +
                  (least > 0 ? plainNumberText(least) : std::string("above 0")) + " to " +
                  plainNumberText(most) + ", not \"" + value + "\"";
        return false;
    }
    out = number;
    return true;
}

bool setLeastBar(CommandLine& line, const std::string& value, std::string& problem) {
    double mm = 0;
    if (!parsePositive("least-bar", value, "a bar diameter in mm (e.g. 16)", 0, 100, mm, problem))
        return false;
    line.leastBarMm = mm;
    return true;
}

// The words passed as `what` land between "takes" and "with a period" in the message, so they have
// to read as a noun there.
bool setAggregate(CommandLine& line, const std::string& value, std::string& problem) {
    return parsePositive("aggregate", value, "the largest aggregate's size in mm (e.g. 20)", 0, 40,
                         line.aggregateMm, problem);
}

bool setMaxSpacing(CommandLine& line, const std::string& value, std::string& problem) {
    return parsePositive("max-spacing", value, "a centre spacing in mm (e.g. 300)", 0, 1000,
                         line.maxSpacingMm, problem);
}

// The one option here with a true lower bound. Its help text in described() repeats the range 20
// to 200, so the two have to be changed together.
bool setLap(CommandLine& line, const std::string& value, std::string& problem) {
    return parsePositive("lap", value, "a number of bar diameters (e.g. 50)", 20, 200,
                         line.lapMultiple, problem);
}

bool setDrawing(CommandLine& line, const std::string& value, std::string& problem) {
    std::optional<DrawingFormats> formats = parseDrawingFormats(value);
    if (!formats) {
        problem = std::string("option --drawing takes ") + kDrawingFormatNames + ", not \"" +
                  value + "\"";
        return false;
    }
    line.drawing = formats;
    return true;
}

// The names in the message come from paperNames(), but the value name in makeTable() and the
// window's choices in placed() are written by hand and have to follow findPaper().
bool setPaper(CommandLine& line, const std::string& value, std::string& problem) {
    std::optional<Paper> paper = findPaper(value);
    if (!paper) {
        problem = "option --paper takes " + paperNames() + ", not \"" + value + "\"";
        return false;
    }
    line.paper = *paper;
    return true;
}

// The braces fill the first three members of OptionSpec in order, so those must stay name,
// valueName and explanation. With no value name, commandLineForm() prints the bare option; with no
// setter, applyOption() takes the entry for a switch and writes through `flag`.
OptionSpec switchOption(const char* name, const char* explanation, bool CommandLine::*flag) {
    OptionSpec entry{name, nullptr, explanation};
    entry.flag = flag;
    return entry;
}

// Having a setter is what makes this a value option for applyOption(), which then does not look at
// `flag`. valueName is only shown, never checked: what values are allowed is up to setValue.
OptionSpec valueOption(const char* name, const char* valueName, const char* explanation,
                       bool (*setValue)(CommandLine&, const std::string&, std::string&)) {
    OptionSpec entry{name, valueName, explanation};
    entry.setValue = setValue;
    return entry;
}

// An option whose one value is a word (--fields auto): given twice, it never contradicts itself.
OptionSpec wordOption(const char* name, const char* word, const char* explanation,
                      bool (*setValue)(CommandLine&, const std::string&, std::string&)) {
    // The word serves as the value name too, so the usage reads "--fields auto". It is written a
    // second time in the setter, as setFields() passes "auto" to setWord(), and the two must be
    // the same or the advertised word would be refused.
    OptionSpec entry = valueOption(name, word, explanation, setValue);
    entry.once = false;
    entry.word = word;
    return entry;
}

// The fills' limits, which --code on the command line gives too.
OptionSpec limitsOption() {
    // givenAlsoBy holds the other option's name without dashes. The help's settings paragraph
    // turns it into "--code before the file's limits".
    OptionSpec entry =
        valueOption("limits", "MIN,MAX",
                    "Fill percentages below MIN amber and above MAX red (e.g. 0.8,4).", setLimits);
    entry.givenAlsoBy = "code";
    return entry;
}

// Opening the result: a setting, and --no-open on the command line.
OptionSpec openOption() {
    // The flag keeps the positive sense: "open = no" sets openResult to false. With onCommandLine
    // false, commandLineForm() gives "--no-open", and the help adds "open = no for --no-open" to
    // its account of the settings file.
    OptionSpec entry =
        switchOption("open", "Open the result in the spreadsheet application once it is saved.",
                     &CommandLine::openResult);
    entry.onCommandLine = false;
    return entry;
}

// The fact `index` of a remedy, or `otherwise` when the case gave none.
std::string fact(const Remedy& remedy, std::size_t index, const std::string& otherwise) {
    // An empty fact counts as missing, so a case can leave out one fact and still give a later
    // one. The index is tested first, as it may lie past the end.
    return index < remedy.facts.size() && !remedy.facts[index].empty() ? remedy.facts[index]
                                                                       : otherwise;
}

// The remedies' plain words. Each reads the facts its warning or hint gives, as listed.

// facts: the sheet's name.
std::string plainSheet(const Remedy& r) {
    // With the value 3 and the fact "Columns" this reads: Read sheet 3 “Columns”. Without the
    // name, the quotation marks go as well.
    const std::string name = fact(r, 0, "");
    return "Read sheet " + r.value + (name.empty() ? "" : " \u201C" + name + "\u201D");
}
// facts: a section name.
std::string plainDimensionsAnywhere(const Remedy& r) {
    return "Read the sizes where they stand in the name, as in " + fact(r, 0, "C300X600");
}
// facts: the field, its column, and what row 2 names it there.
std::string plainFields(const Remedy& r) {
    // The sentence needs all three facts, so with fewer a general one takes its place rather than
    // one with gaps. The size must be tested before the direct indexing below.
    if (r.facts.size() < 3) return "Read each field from the column row 2 names";
    return "Read " + r.facts[0] + " from column " + r.facts[1] + " (row 2 names it " + r.facts[2] +
           ")";
}
// The code an export's title names, for the remedy of a --code that differs from it.
std::string codeTitleOf(const std::string& value) {
    // A value that parseDesignCode() does not know is shown as it stands, so the sentence is
    // complete either way.
    const std::optional<DesignCode> code = parseDesignCode(value);
    return code ? codeTitle(*code) : value;
}
// facts: the code the run followed.
std::string plainCode(const Remedy& r) {
    return "Follow " + codeTitleOf(r.value) + ", as the export\u2019s title names";
}
std::string problemOfCode(const Remedy& r) {
    return "The schedule follows " + fact(r, 0, "another code") + ", but the export\u2019s title " +
           "names " + codeTitleOf(r.value) + ".";
}
std::string plainWideLimits(const Remedy&) {
    return "Allow up to 1000 storeys and 1000 members a group";
}
std::string plainOverstressed(const Remedy&) {
    return "Summarise O/S stations as O/S";
}
std::string plainStoreys(const Remedy&) {
    return "Put each storey once, in building order";
}
// facts: the values' unit and the sections' unit.
std::string plainUnits(const Remedy& r) {
    if (r.facts.empty()) return "Read the values in their unit";
    // A --section-unit taken with it names the sections' unit the remedy reads.
    std::string sections = fact(r, 1, "mm");
    // An accompanying section unit wins over the second fact, since it is the unit the sections
    // will be read in once the remedy is taken. The facts {"cm2"} with section-unit cm give "Read
    // the values in cm2, sections in cm"; without it the sections would be said to be in mm.
    for (const auto& [option, value] : r.with) {
        if (option == "section-unit") sections = value;
    }
    return "Read the values in " + r.facts[0] + ", sections in " + sections;
}
std::string plainSectionUnit(const Remedy& r) {
    return "Read the sections in " + r.value;
}
std::string plainSplitSections(const Remedy&) {
    return "Give each section of a label a row of its own";
}
// facts: a section name, the diameter it gives, and the unit.
std::string plainCircles(const Remedy& r) {
    // The facts "C600" and "600" give "Read C600 as a circle 600 mm across", mm being assumed
    // where no unit is given. With fewer than two facts the sentence speaks of the prefix in
    // r.value instead of one section.
    if (r.facts.size() < 2) return "Read sections named " + r.value + " and a number as circles";
    return "Read " + r.facts[0] + " as a circle " + r.facts[1] + " " + fact(r, 2, "mm") + " across";
}
std::string plainSections(const Remedy&) {
    return "Take the sizes from the workbook\u2019s section tables";
}

// The problems the warnings naming a remedy tell, with the same facts as the remedy's words.
std::string problemOfFields(const Remedy& r) {
    // Uses the same three facts as plainFields() but in another order: the name in row 2, the
    // column, then the field that is read from elsewhere.
    if (r.facts.size() < 3)
        return "Row 2 names the fields in other columns than they are read from.";
    return "Row 2 names " + r.facts[2] + " in column " + r.facts[1] + ", but " + r.facts[0] +
           " is read from another column.";
}
std::string problemOfUnits(const Remedy& r) {
    return "Row 3 gives the values in " + fact(r, 0, "another unit") + ", but they are read as " +
           "whole mm\u00B2: the values and percentages would be wrong.";
}
std::string problemOfStoreys(const Remedy&) {
    return "The table is not listed storey by storey: a storey that comes back would get "
           "columns of its own, left empty.";
}

// facts: the sheet's name.
std::string problemOfSheet(const Remedy& r) {
    const std::string name = fact(r, 0, "");
    return "Sheet " + r.value + (name.empty() ? "" : " \u201C" + name + "\u201D") +
           " holds the column design table, not the sheet that was read.";
}
// facts: a section name.
std::string problemOfDimensionsAnywhere(const Remedy& r) {
    return "The sizes of sections such as " + fact(r, 0, "C300X600") +
           " do not stand at the start of the name, so they are not read from it.";
}
std::string problemOfSections(const Remedy&) {
    return "The sizes are read from the sections\u2019 names, but the workbook\u2019s own "
           "section tables give them.";
}
std::string problemOfWideLimits(const Remedy&) {
    return "The table is larger than a summary takes at first: more storeys, members or values "
           "than the usual limits allow.";
}
std::string problemOfOverstressed(const Remedy&) {
    return "A value reads O/S, the export\u2019s mark of an overstressed station, where a "
           "number should stand.";
}
std::string problemOfSectionUnit(const Remedy& r) {
    return "The sections\u2019 sizes are read in another unit than " + r.value +
           ": the percentages would be wrong.";
}
// facts: a column label and the section whose area its percentage uses.
std::string problemOfSplitSections(const Remedy& r) {
    // Both facts are needed, the label and the section whose area is used; otherwise the sentence
    // speaks of some columns in general.
    if (r.facts.size() < 2)
        return "Some columns change section from storey to storey, but each percentage uses "
               "one section\u2019s area.";
    return "Column " + r.facts[0] +
           " changes section from storey to storey, but its "
           "percentages all use the area of " +
           r.facts[1] + ".";
}
// facts: a section name, the diameter it gives, and the unit.
std::string problemOfCircles(const Remedy& r) {
    if (r.facts.empty())
        return "Section names with one number after their letters are read as rectangles.";
    return "Section " + r.facts[0] + " has one number after its letters: it looks like a circle " +
           fact(r, 1, "of that") + " " + fact(r, 2, "mm") + " across, but is not read as one.";
}

// An entry that a warning or a hint can name as its remedy: its plain words, what "Always"
// keeps (nullptr where it suits no other workbook) and the problem it mends in plain words.
OptionSpec asRemedy(OptionSpec entry, std::string (*plain)(const Remedy&), const char* alwaysLabel,
                    std::string (*problem)(const Remedy&)) {
    // The entry comes in by value and goes back changed, which lets makeTable() wrap this call
    // round the one that builds it. `plain` tells what the remedy will do, `problem` what is wrong
    // without it; both are given the same Remedy, so both must read its facts in the same order.
    // Only entries passed through here get a plainProblem for plainProblemOf() to call.
    entry.plainRemedy = plain;
    entry.alwaysLabel = alwaysLabel;
    entry.plainProblem = problem;
    return entry;
}

// Where the settings window lists an entry, and what it calls it there.
OptionSpec shownAs(OptionSpec entry, const char* group, const char* label,
                   const char* choices = nullptr) {
    entry.group = group;
    entry.label = label;
    entry.choices = choices;
    return entry;
}

// These texts are the headings in the help as well as the keys that tie an entry to its group.
// placed() and settingsGroups() share the constants so that the two spell them alike.
constexpr const char* kReading = "Reading the export";
constexpr const char* kChecks = "Checks";
constexpr const char* kSchedule = "Schedule";
constexpr const char* kAfterSaving = "After saving";

// The window's label and group of each entry, by name; kept apart from the entries so that
// an entry added elsewhere needs one line here.
OptionSpec placed(OptionSpec entry) {
    // `name` must match the entry's name in makeTable() letter for letter. `choices` is a single
    // string with the values parted by |, or nullptr where there is no fixed list.
    struct Place {
        const char* name;
        const char* group;
        const char* label;
        const char* choices;
    };
    static const Place places[] = {
        {"sheet", kReading, "Sheet to read (number or name)", nullptr},
        {"dimensions-anywhere", kReading, "Read the sizes where they stand in the name", nullptr},
        {"fields", kReading, "Find each field by the name in row 2", nullptr},
        {"storeys", kReading, "Each storey once, in building order", nullptr},
        {"units", kReading, "Read values in the unit row 3 gives", nullptr},
        {"section-unit", kReading, "Unit of section sizes", "mm|cm|m|in|ft"},
        {"circles", kReading, "Circle prefixes (C600 is 600 across)", nullptr},
        {"sections", kReading, "Take sizes from the workbook's section tables", nullptr},
        {"split-sections", kReading, "A row for each section of a label", nullptr},
        {"limits", kChecks, "Mark percentages below,above (0.8,4)", nullptr},
        {"strict", kChecks, "Stop on any layout warning, saving nothing", nullptr},
        {"wide-limits", kChecks, "Allow large towers (1000 storeys and members)", nullptr},
        {"overstressed", kChecks, "Summarise O/S stations as O/S", nullptr},
        {"bars", kSchedule, "Bar sizes (12,16,20 or #5,#8)", nullptr},
        {"code", kSchedule, "Design code", "aci318|ec2|is456|bs8110"},
        {"cover", kSchedule, "Cover to the ties (mm)", nullptr},
        {"ties", kSchedule, "Tie diameter (mm)", nullptr},
        {"least-bar", kSchedule, "Least bar diameter, the office's own (mm)", nullptr},
        {"aggregate", kSchedule, "Largest aggregate size (mm)", nullptr},
        {"max-spacing", kSchedule, "Greatest spacing between bars (mm)", nullptr},
        {"lap", kSchedule, "Lap length in bar diameters", nullptr},
        {"drawing", kSchedule, "Draw the schedule (pdf, dxf or pdf,dxf)", nullptr},
        {"paper", kSchedule, "Paper of the drawing", "A3|A1|A2|A4|letter|tabloid"},
        {"open", kAfterSaving, "Open the result in the spreadsheet application", nullptr},
    };
    // Compared as strings, since two equal literals need not have the same address. An entry
    // without a line above comes back with no group from here, and the help and the usage print
    // only entries whose group is one of settingsGroups().
    for (const Place& place : places) {
        if (std::string(place.name) == entry.name)
            return shownAs(entry, place.group, place.label, place.choices);
    }
    return entry;
}

// What --help says of each entry, by name, as placed() says where the window shows it.
OptionSpec described(OptionSpec entry) {
    struct Help {
        const char* name;
        const char* help;
        const char* examples;
        const char* usageWithin;
    };
    // `help` is wrapped when printed, so it holds no line ends; `examples` has one example a line,
    // none of them wrapped. `usageWithin` names the option in whose brackets this one is shown, as
    // "units" for --section-unit. The text for "open" says the opposite of its window label
    // because the help prints it beside --no-open.
    static const Help helps[] = {
        {"sheet",
         "read that sheet instead of sheet 1, by its position from 1 or by its name (letter case "
         "aside)",
         "column-summary --sheet 3 export.xlsx\n"
         "column-summary --sheet \"Concrete Column Design Summary\" x.xlsx",
         nullptr},
        {"dimensions-anywhere",
         "read a section's two dimensions where they stand in its name, as in C300X600, "
         "\"COL 400x400\" or \"C-450 X 750-M35\"",
         "column-summary --dimensions-anywhere export.xlsx", nullptr},
        {"limits",
         "fill each percentage below MIN amber and above MAX red (percent of the section area, "
         "with a period) and count them on standard error",
         "column-summary --limits 0.8,4 export.xlsx", nullptr},
        {"fields",
         "read the fields from the columns that row 2 names Story, Label, DesignSect (or Design "
         "Section) and As, not columns 1, 2, 4 and 11, as for an export with a field more, where "
         "As stands in column L",
         "column-summary --fields auto export.xlsx", nullptr},
        {"strict", "fail (error 13, nothing saved) on each layout warning below",
         "column-summary --strict export.xlsx", nullptr},
        {"wide-limits",
         "values, counts and rows in 32 bits, up to 1000 storeys and 1000 members a group, any "
         "number of elements and groups, as for a 45-storey tower or a column of more than 32767 "
         "mm2",
         "column-summary --wide-limits tower.xlsx", nullptr},
        {"overstressed",
         "a value cell \"O/S...\" (an overstressed station) no longer fails: its cell, and its "
         "column's critical value and percentage, read O/S, and such columns stand last in their "
         "section, named on standard error; with --limits an O/S percentage is filled red, as "
         "one above MAX",
         "column-summary --overstressed export.xlsx", nullptr},
        {"storeys",
         "one value column per storey, whatever the table's order, as for a table sorted by label "
         "(each storey in the place a table listed storey by storey gives it)",
         "column-summary --storeys distinct export.xlsx", nullptr},
        {"units",
         "read each value exactly, in the unit that row 3 gives it: mm2, cm2, m2, in2 or ft2 (as "
         "sq mm, in.2, inch2, sq. in., ... too); the summary's values are in that unit (mm2 "
         "whole, m2 and ft2 to 6 places, cm2 and in2 to 2), the critical value's heading names "
         "it, and the percentages are of the exact value; sections in mm, or in inches for in2 "
         "and ft2. For a Eurocode export in cm2 or an imperial one in in2",
         "column-summary --units export.xlsx", nullptr},
        {"section-unit",
         "with --units, the unit of the section dimensions, as for sections named in cm (30X60); "
         "with cm, m, in or ft the dimensions are read as decimals, as for sections named in "
         "metres (0.45X0.9)",
         "column-summary --units --section-unit cm export.xlsx", "units"},
        {"circles",
         "read a section named by one of the prefixes (commas between them) and one number, "
         "optionally a blank or a dash and a grade, as a circle of that diameter (area pi d^2 / "
         "4), as C600, CIR750 or C600-M40; prefixes match regardless of letter case",
         "column-summary --circles C,CIR export.xlsx", nullptr},
        {"sections",
         "take each section's dimensions from the workbook's own section definition tables "
         "(Concrete Rectangular, Concrete Circle), in the length unit of their row 3, as for "
         "sections the model names, such as COL-A; a section they lack is read from its name as "
         "before",
         "column-summary --sections workbook export.xlsx", nullptr},
        {"split-sections",
         "a label whose section changes up the building is a row for each section, each with its "
         "own critical value and percentage",
         "column-summary --split-sections export.xlsx", nullptr},
        {"bars",
         "add a sheet \"Schedule\" after the summary: the column schedule in bars of these sizes "
         "(diameters in mm, or US sizes #3 to #11, #14, #18). Each storey is detailed in its own "
         "section by the code's rules (least bar, count and ratio, spacing, ties); the storeys "
         "of a label in one section are a stack of one layout, the fewest bars within 5 % of the "
         "least steel, whose bars are never larger above than below. It gives the bars per "
         "face, spacing, ratio at the lap, lap, ties and notes; \"no fit\" (red) with its "
         "reason where no arrangement meets the code's rules",
         "column-summary --bars 12,16,20,25,32 export.xlsx", nullptr},
        {"code",
         "the code whose rules the bars keep (by default the one the export's title names, with "
         "--bars); without --limits, the summary's fills "
         "follow its ratios",
         "column-summary --bars '#5,#6,#8,#10' --code aci318 export.xlsx", nullptr},
        {"cover", "the cover to the ties, in mm (default 40)", nullptr, nullptr},
        {"ties", "the least tie diameter, in mm (default 10; the code's where larger)",
         "column-summary --bars 16,20,25 --cover 50 --ties 12 export.xlsx", nullptr},
        {"least-bar", "the office's least bar diameter in mm, in place of the code's", nullptr,
         nullptr},
        {"aggregate", "the largest aggregate's size in mm, for the clear spacing (20)", nullptr,
         nullptr},
        {"max-spacing",
         "the office's greatest centre spacing of bars in mm, where the code sets none (300)",
         nullptr, nullptr},
        {"lap", "laps of N times the stack's largest bar diameter (50, 20 to 200)",
         "column-summary --bars 16,20,25 --least-bar 16 --lap 60 x.xlsx", nullptr},
        {"drawing",
         "with --bars, draw the schedule as sheets: one column per column type, one row per "
         "storey, each cell the section to scale with its bars, ties and texts, and a title "
         "block; saved beside the result, named after it (<stem>-summary-schedule.pdf, .dxf, "
         "never replacing a file), the PDF opened after the workbook; the DXF in mm at full "
         "size, layers OUTLINE, BARS, TIES, TEXT and GRID",
         "column-summary --bars 16,20,25 --drawing pdf,dxf export.xlsx", nullptr},
        {"paper", "the drawing's paper, landscape (default A3); as many sheets as it takes",
         nullptr, "drawing"},
        {"open", "do not open the result in the default application",
         "column-summary --no-open export.xlsx", nullptr},
    };
    // An entry without a line above keeps the help fields it came with. The loop runs on after a
    // match, so of two lines with one name the later would count, whereas placed() takes the
    // first.
    for (const Help& help : helps) {
        if (std::string(help.name) == entry.name) {
            entry.help = help.help;
            entry.examples = help.examples;
            entry.usageWithin = help.usageWithin;
        }
    }
    return entry;
}

// The order of the entries is the order in which the usage and the help show them within a group;
// the groups themselves follow settingsGroups(). A new option needs its entry here, a line in
// placed() to appear under a heading and a line in described() for its help text, all under the
// same name.
std::vector<OptionSpec> makeTable() {
    std::vector<OptionSpec> table = {
        asRemedy(
            valueOption("sheet", "N|NAME",
                        "Read this sheet (its position from 1, or its name) instead of sheet 1.",
                        setSheet),
            plainSheet, nullptr, problemOfSheet),
        asRemedy(
            switchOption("dimensions-anywhere",
                         "Read a section's two dimensions where they stand in its name (C300X600).",
                         &CommandLine::dimensionsAnywhere),
            plainDimensionsAnywhere, "Always read the sizes where they stand in the name",
            problemOfDimensionsAnywhere),
        limitsOption(),
        asRemedy(
            wordOption("fields", "auto",
                       "Read each field from the column that row 2 names (Story, Label, ..., As).",
                       setFields),
            plainFields, "Always read each field from the column row 2 names", problemOfFields),
        switchOption("strict", "Fail, saving nothing, on any warning about the sheet's layout.",
                     &CommandLine::strict),
        asRemedy(switchOption("wide-limits",
                              "Values, counts and rows in 32 bits: up to 1000 storeys and members.",
                              &CommandLine::wideLimits),
                 plainWideLimits, "Always allow up to 1000 storeys and members",
                 problemOfWideLimits),
        asRemedy(switchOption("overstressed",
                              "Summarise overstressed (O/S) stations as O/S instead of failing.",
                              &CommandLine::overstressed),
                 plainOverstressed, "Always summarise O/S stations as O/S", problemOfOverstressed),
        asRemedy(
            wordOption("storeys", "distinct",
                       "One value column per storey, as for a table sorted by label.", setStoreys),
            plainStoreys, "Always put each storey once, in building order", problemOfStoreys),
        asRemedy(
            switchOption(
                "units",
                "Read each value exactly, in the unit that row 3 gives (mm2, cm2, m2, in2, ft2).",
                &CommandLine::units),
            plainUnits, "Always read values in their unit", problemOfUnits),
        asRemedy(valueOption("section-unit", "mm|cm|m|in|ft",
                             "With units: the unit of the section dimensions (by default mm; in "
                             "for in2 and ft2).",
                             setSectionUnit),
                 plainSectionUnit, "Always read the sections in this unit", problemOfSectionUnit),
        asRemedy(valueOption("circles", "PREFIXES",
                             "Read sections named by a prefix and one number (C600) as circles.",
                             setCircles),
                 plainCircles, "Always read sections named so as circles", problemOfCircles),
        asRemedy(
            wordOption("sections", "workbook",
                       "Take section dimensions from the workbook's section definition tables.",
                       setSections),
            plainSections, "Always take the sizes from the workbook\u2019s section tables",
            problemOfSections),
        asRemedy(switchOption("split-sections",
                              "A label whose section changes up the building: one row per section.",
                              &CommandLine::splitSections),
                 plainSplitSections, "Always give each section of a label a row of its own",
                 problemOfSplitSections),
        valueOption("bars", "SIZES",
                    "Add a Schedule sheet choosing bars of these sizes (12,16,20 or #5,#8).",
                    setBars),
        // Not "Always": the code is each project's, and the title names this one's.
        asRemedy(valueOption("code", "aci318|ec2|is456|bs8110|none",
                             "The design code whose rules the bars and fills keep (aci318, ec2, "
                             "...).",
                             setCode),
                 plainCode, nullptr, problemOfCode),
        valueOption("cover", "MM", "The concrete cover to the ties in mm, for the bars (40).",
                    setCover),
        valueOption("ties", "MM", "The least tie diameter in mm, the code's where larger (10).",
                    setTies),
        valueOption("least-bar", "D",
                    "The office's least bar diameter in mm, in place of the code's (e.g. 16).",
                    setLeastBar),
        valueOption("aggregate", "MM",
                    "The largest aggregate's size in mm, for the bars' clear spacing (20).",
                    setAggregate),
        valueOption("max-spacing", "MM",
                    "The office's greatest centre spacing of the bars in mm (300).", setMaxSpacing),
        valueOption("lap", "N", "The bars' lap length in bar diameters (50).", setLap),
        valueOption("drawing", "pdf|dxf|pdf,dxf",
                    "With bars: draw the schedule beside the result as PDF, DXF or both.",
                    setDrawing),
        valueOption("paper", "A1|A2|A3|A4|letter|tabloid", "The drawing's paper, landscape (A3).",
                    setPaper),

        openOption(),
    };
    // Done in one place after the list, so no entry can miss either step. The two fill different
    // members (group, label and choices; help, examples and usageWithin), so neither undoes the
    // other's work.
    for (OptionSpec& entry : table) entry = described(placed(entry));
    return table;
}

}  // namespace

// Built on the first call, which the language makes happen once even with several threads, and so
// ready for use by other static objects. The vector is const and never grows, so references and
// pointers into it stay good while the program runs. makeTable() must not call back into this
// function: entering a static's initialisation again is undefined.
const std::vector<OptionSpec>& optionTable() {
    static const std::vector<OptionSpec> table = makeTable();
    return table;
}

// Gives "--sheet N|NAME" for an option with a value, "--strict" for a switch and "--no-open" for a
// setting that the command line can only turn off. In that last case a value name would not be
// shown.
std::string commandLineForm(const OptionSpec& entry) {
    if (!entry.onCommandLine) return std::string("--no-") + entry.name;
    std::string form = std::string("--") + entry.name;
    if (entry.valueName != nullptr) form += std::string(" ") + entry.valueName;
    return form;
}

// The order here is the order of the headings. A group used in placed() but absent from this list
// would take its options out of the help and the usage.
const std::vector<std::string>& settingsGroups() {
    static const std::vector<std::string> groups = {kReading, kChecks, kSchedule, kAfterSaving};
    return groups;
}

// The name is given without dashes and must match exactly, letter case included. The result points
// into the table itself, so it is not to be freed and stays valid; nullptr means that no such
// option exists.
const OptionSpec* findOption(const std::string& name) {
    for (const OptionSpec& entry : optionTable()) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

// There is no text in two cases, an unknown option and an entry that did not go through asRemedy()
// with a problem, and a caller cannot tell them apart.
std::optional<std::string> plainProblemOf(const Remedy& remedy) {
    const OptionSpec* entry = findOption(remedy.option);
    if (entry == nullptr || entry->plainProblem == nullptr) return std::nullopt;
    return entry->plainProblem(remedy);
}

// Returns whether the word was understood, while the answer itself goes to `on`, which is left
// untouched on failure. An empty value is not understood, so a switch has to be given its yes or
// no in words or as 1 or 0.
bool parseSwitchValue(const std::string& value, bool& on) {
    const std::string v = lowered(value);
    if (v == "yes" || v == "true" || v == "1") {
        on = true;
        return true;
    }
    if (v == "no" || v == "false" || v == "0") {
        on = false;
        return true;
    }
    return false;
}

bool applyOption(CommandLine& line, const std::string& name, const std::string& value,
                 std::string& problem) {
    const OptionSpec* entry = findOption(name);
    if (entry == nullptr) {
        problem = "unknown option \"" + name + "\"";
        return false;
    }
    // A setter marks a value option, and everything without one is treated as a switch. Word
    // options such as "fields" belong to the first kind, so they take their word and not yes or
    // no.
    if (entry->setValue != nullptr) {
        // Refused before the setter sees it, which gives all value options the same message. It
        // matters for setSheet(), where an empty value is not all digits and would be stored as a
        // sheet's name.
        if (value.empty()) {
            problem = "option --" + name + " needs a value";
            return false;
        }
        return entry->setValue(line, value, problem);
    }
    // Read into a local first, so that a word that is neither yes nor no leaves the flag in `line`
    // as it was.
    bool on = false;
    if (!parseSwitchValue(value, on)) {
        problem = "option " + name + " takes yes or no, not \"" + value + "\"";
        return false;
    }
    // `flag` is a pointer to a member, so one line serves all the switches. It must not be null
    // here: an entry needs either a setter or a flag, as valueOption() and switchOption() see to.
    line.*(entry->flag) = on;
    return true;
}

// A remedy can carry several options, as --units together with --section-unit, and each goes
// through the same checks as one given by name. The first refusal ends the loop with its message
// in `problem`; the options applied before it stay set in `line`.
bool applyRemedy(CommandLine& line, const Remedy& remedy, std::string& problem) {
    for (const auto& [option, value] : remedy.options()) {
        if (!applyOption(line, option, takenValue(value), problem)) return false;
    }
    return true;
}

}  // namespace cs
