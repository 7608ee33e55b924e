/*
 * Builds the texts that --help and the usage lines print, from two sources: the options listed
 * here, which belong to the command line alone, and the table that optionTable() returns.
 * usageText() turns both into bracketed words; helpText() begins with its result and adds a
 * paragraph for each option, the layout warnings, the settings file and the exit status. Running
 * text is cut into words by wordsOf() and joined by wrapped(), which decides where lines break,
 * while examples and the sample settings lines go round it and keep their own length.
 */
#include "run/options/help_text.h"

#include <algorithm>
#include <vector>

#include "run/options/option_table.h"

namespace cs {
namespace {

// kUsageIndent below counts this name: "usage: " is 7 columns, the name 14 and the blank after it
// 1, together 22. Another name needs another indent, from which usageText() also subtracts the
// name and its blank to line up the second call.
constexpr const char* kProgram = "column-summary";
// Where an option's paragraph starts, and its examples.
constexpr std::size_t kParagraphIndent = 15;
// Examples are not wrapped, so one may have at most 80 - 17 = 63 characters if the help is to stay
// within kHelpWidth.
constexpr std::size_t kExampleIndent = 17;
// Under "usage: column-summary ".
constexpr std::size_t kUsageIndent = 22;
// Written between words that a line must not part ("NAME = VALUE"), a blank once wrapped.
constexpr char kUnbroken = '\x1f';

// An option of the command line alone, which the option table (the settings) does not hold.
struct CommandLineOption {
    // Unless `alone` is set, the first character decides the place in the usage: a form beginning
    // with a dash goes in brackets among the options, another is the operand and goes last.
    const char* form;
    const char* help;
    const char* examples;
    // The usage line gives it alone, as it does nothing else (--help).
    bool alone;
};

const CommandLineOption kCommandLineOptions[] = {
    {"WORKBOOK...",
     "the .xlsx, .xlsm or .xls export; without it a dialog asks (on a terminal, a path dragged "
     "in quoted or as a file:// URI is taken). Several are summarised one after the other, each "
     "into a result of its own",
     "column-summary tower-a.xlsx tower-b.xls", false},
    {"-o FILE", "save the result as FILE (one WORKBOOK only)",
     "column-summary -o schedule.xlsx tower-a.xlsx", false},
    {"--desktop",
     "show the warnings and failures in windows that offer their remedies, as after a choice in "
     "the open dialog (the desktop entry starts the program so)",
     "column-summary --desktop export.xlsx", false},
    {"--no-settings", "do not read the settings file (below)",
     "column-summary --no-settings export.xlsx", false},
    {"--edit-settings", "show the settings in a window, to change and save them", nullptr, true},
    {"--help", "show this text", nullptr, true},
    {"--version", "show the version", nullptr, true},
};

// The warnings the layout paragraph shows, each wrapped under its first line.
const char* const kLayoutWarnings[] = {
    "warning: sheet \"Columns\" cell K2 holds \"AsMin\", where the value field \"As\" is read "
    "from; sheet \"Columns\" cell L2 holds \"As\": --fields auto ...",
    "warning: sheet \"Columns\" rows 7 to 9 are not the three rows of one element: label \"C2\", "
    "\"C2\", \"C3\"  (a station row missing above them)",
    "warning: sheet \"Columns\" rows 4 to 20 are 17 rows, not a multiple of three ...",
    "warning: sheet \"Cover\" row 1 holds no element ...: the summary is empty",
    "warning: sheet \"Columns\" rows 7 to 9: the value of element \"C2\" at storey \"L3\" is "
    "blank at all three stations: counted as 0",
    "warning: sheet \"Columns\" row 10: storey \"L2\" comes back after other storeys: the table "
    "is not listed storey by storey ...: --storeys distinct ...",
    "warning: group \"C1\" stands in sections \"300X300\" and \"300X600\": its percentage uses "
    "the area of \"300X600\"; --split-sections ...",
    "warning: sheet \"Columns\" cell K3 gives the values' unit as \"cm2\": they are read as whole "
    "mm2, so ... wrong; --units reads them in cm2, and with the sections in cm: --units "
    "--section-unit cm",
    "warning: group \"C1\" (155.56 %) is above 100 % of the section's area, which no column "
    "holds: with --units --section-unit cm it is 1.56 %",
};

// `words` joined by blanks into lines of at most kHelpWidth columns (a longer word stands
// alone), the first after `first`, the rest indented by `indent`.
std::string wrapped(const std::vector<std::string>& words, const std::string& first,
                    std::size_t indent) {
    // `text` gathers the whole result while `line` copies only the line being filled, so that its
    // size gives the column reached. Both start with `first`, whose width therefore counts against
    // the first line.
    std::string text = first, line = first;
    bool lineHasWord = false;
    for (const std::string& word : words) {
        // The 1 is the blank before the word: a line of 70 columns takes a word of 9 (70 + 1 + 9 =
        // 80) but not one of 10. Without lineHasWord, a word too long for any line would leave a
        // line of mere indent above it.
        if (lineHasWord && line.size() + 1 + word.size() > kHelpWidth) {
            text += "\n";
            line = std::string(indent, ' ');
            text += line;
            lineHasWord = false;
        }
        if (lineHasWord) {
            line += " ";
            text += " ";
        }
        line += word;
        text += word;
        lineHasWord = true;
    }
    // Done last, when the breaks are settled: kUnbroken is one byte like the blank it becomes, so
    // the widths counted above still hold.
    std::replace(text.begin(), text.end(), kUnbroken, ' ');
    return text + "\n";
}

// The words of `text`, split at each blank (two blanks give an empty word, kept as two).
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // The test is <= so that an empty text gives one empty word and a text ending in a blank gives
    // an empty last one. "a  b" gives "a", "" and "b", which wrapped() joins with two blanks
    // again.
    while (start <= text.size()) {
        const std::size_t blank = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    return words;
}

std::string paragraph(const std::string& text) {
    return wrapped(wordsOf(text), "", 0);
}

// The lines of `text`, each without its line end.
std::vector<std::string> linesOf(const char* text) {
    std::vector<std::string> lines;
    // Tested before the std::string is made, which must not be built from a null pointer.
    if (text == nullptr) return lines;
    const std::string all = text;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        lines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// One option: its form, and its paragraph beside it where the form leaves room, else under it;
// then its examples, which are never wrapped, one a line.
std::string optionText(const std::string& form, const char* help, const char* examples) {
    std::string first = "  " + form;
    std::string text;
    // The form has two blanks before it and needs one after, so up to 12 characters fit beside the
    // paragraph: "--no-settings" has 13 (2 + 13 + 1 = 16) and gets a line of its own.
    if (first.size() + 1 > kParagraphIndent) {
        text = first + "\n";
        first.clear();
    }
    // Pads the form to the paragraph's column or, after the clear() above, makes a start of blanks
    // alone, so the first line begins where the wrapped ones do. The colon is added only where
    // examples follow.
    first.resize(kParagraphIndent, ' ');
    text += wrapped(
        wordsOf(std::string(help != nullptr ? help : "") + (examples != nullptr ? ":" : "")), first,
        kParagraphIndent);
    for (const std::string& example : linesOf(examples))
        text += std::string(kExampleIndent, ' ') + example + "\n";
    return text;
}

// "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// What the settings file is, and how it meets the command line: every word that names options
// taken from the table.
std::string settingsText() {
    // `unlike` collects the settings whose command-line form says the opposite ("open = no for
    // --no-open"), `alsoBy` those that another option overrides ("--code before the file's
    // limits"). Where one is empty, its brackets are left out below.
    std::vector<std::string> unlike, alsoBy;
    for (const OptionSpec& entry : optionTable()) {
        if (!entry.onCommandLine)
            unlike.push_back(std::string(entry.name) + " = no for " + commandLineForm(entry));
        if (entry.givenAlsoBy != nullptr)
            alsoBy.push_back(std::string("--") + entry.givenAlsoBy + " before the file's " +
                             entry.name);
    }
    // The \x1f escapes are kUnbroken inside a literal. A hex escape takes in all hex digits that
    // follow it: these end because = and V are none, while a word beginning with a digit or A to F
    // would need the literal split.
    std::string text =
        paragraph("The options under " + listed(settingsGroups()) +
                  " are settings too, which every run reads from the settings file: "
                  "%APPDATA%\\column-summary\\settings.ini on Windows, "
                  "$XDG_CONFIG_HOME/column-summary/settings.ini (~/.config/...) elsewhere. One "
                  "NAME\x1f=\x1fVALUE a line, the option without its dashes" +
                  (unlike.empty() ? "" : " (" + listed(unlike) + ")") +
                  ", yes or no for a switch; lines beginning # or ; are comments:");
    text += "  limits = 0.8,4\n";
    text += "  dimensions-anywhere = yes\n";
    text += paragraph("An option on the command line comes before the file's" +
                      (alsoBy.empty() ? "" : " (" + listed(alsoBy) + " too)") +
                      ", and --no-NAME turns off a switch the file turns on, for one run "
                      "(--no-strict); a line that cannot be read stops the program (status 2) "
                      "naming the file and the line.");
    return text;
}

}  // namespace

std::string usageText() {
    std::vector<std::string> words, alone;
    std::string operand;
    for (const CommandLineOption& option : kCommandLineOptions) {
        if (option.alone) {
            alone.push_back(option.form);
        } else if (option.form[0] == '-') {
            words.push_back(std::string("[") + option.form + "]");
        } else {
            // Held back until the options are listed, as the operand comes last. There is room for
            // one: a second entry without a dash would take its place.
            operand = std::string("[") + option.form + "]";
        }
    }
    for (const std::string& group : settingsGroups()) {
        for (const OptionSpec& entry : optionTable()) {
            // Passes over options printed inside another's brackets. Nesting is one level deep, so
            // usageWithin must name an entry that has none itself, or the option would be missing
            // from the usage.
            if (entry.group != group || entry.usageWithin != nullptr) continue;
            // The options that go with this one, inside its brackets.
            std::vector<std::string> within;
            for (const OptionSpec& other : optionTable()) {
                if (other.usageWithin != nullptr && std::string(other.usageWithin) == entry.name)
                    within.push_back(commandLineForm(other));
            }
            // Each part is one word, so the blank between an option and its value is no place for
            // a line break. For --units the parts become "[--units" and "[--section-unit
            // mm|cm|m|in|ft]]"; with nothing inside, the option closes its own bracket.
            std::vector<std::string> parts = {"[" + commandLineForm(entry)};
            for (const std::string& form : within) parts.push_back("[" + form + "]");
            parts.back() += "]";
            // Kept on one line where it fits on one.
            std::string joined = parts[0];
            for (std::size_t i = 1; i < parts.size(); ++i) joined += kUnbroken + parts[i];
            // 80 - 22 leaves 58 columns. --units with --section-unit takes 40 and stays whole;
            // --drawing with --paper takes 64, so its parts go in as separate words and may fall
            // on two lines.
            if (joined.size() <= kHelpWidth - kUsageIndent) {
                words.push_back(joined);
            } else {
                words.insert(words.end(), parts.begin(), parts.end());
            }
        }
    }
    words.push_back(operand);
    // "usage: column-summary ..." and under it "       column-summary ...".
    const std::string program = std::string(kProgram) + " ";
    std::string text = wrapped(words, "usage: " + program, kUsageIndent);
    std::vector<std::string> aloneWords;
    for (const std::string& form : alone) {
        if (!aloneWords.empty()) aloneWords.push_back("|");
        aloneWords.push_back(form);
    }
    text += wrapped(aloneWords, std::string(kUsageIndent - program.size(), ' ') + program,
                    kUsageIndent);
    return text;
}

std::string helpText() {
    std::string text = usageText() + "\n";
    text += paragraph(
        "Summarises sheet 1 of an ETABS column export: one row per column label with its value "
        "at each storey, its critical value and that value as a percentage of the section's "
        "area, in a new sheet \"Summary\". The result is saved beside the input as "
        "<stem>-summary.xlsx (never replacing a file) and its path printed.");
    text += "\n";
    for (const CommandLineOption& option : kCommandLineOptions)
        text += optionText(option.form, option.help, option.examples);
    for (const std::string& group : settingsGroups()) {
        text += "\n" + group + ":\n";
        for (const OptionSpec& entry : optionTable()) {
            if (entry.group == group)
                text += optionText(commandLineForm(entry), entry.help, entry.examples);
        }
    }
    text += "\n";
    text += paragraph(
        "The sheet is read as the export lays it out: a title, the field names and the units, "
        "then three rows (stations) per element, storey by storey. Otherwise each misshape is a "
        "warning on standard error and the run goes on as before, e.g.:");
    for (const char* warning : kLayoutWarnings) text += wrapped(wordsOf(warning), "  ", 4);
    text += paragraph("A failure that an option would avoid is followed by a hint naming it.");
    text += "\n" + settingsText() + "\n";
    text += paragraph(
        "Exit status: 0 done (or cancelled), 1 a workbook failed, 2 a bad command line or "
        "settings file.");
    return text;
}

}  // namespace cs
