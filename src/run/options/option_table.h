#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/remedy.h"
#include "run/options/command_line.h"

namespace cs {

// One option of a run: on the command line as --NAME, in the settings file as NAME, and, when a
// hint names it, a remedy the desktop's windows offer. The one table below is what the command
// line, the settings file, the settings window, the remedies and --help all read, so that an
// option added to it is at once all five.
struct OptionSpec {
    const char* name;       // the long option without its dashes, and the setting's name
    const char* valueName;  // how --help and the usage name its value ("N|NAME"); nullptr: a switch
    // One line for the settings window: what the option does, for which export.
    const char* explanation;
    // A switch: the field it turns on (or off, from the settings file).
    bool CommandLine::*flag = nullptr;
    // An option with a value: sets it from the text given, or says in `problem` why not.
    bool (*setValue)(CommandLine& line, const std::string& value, std::string& problem) = nullptr;
    // Whether the command line names it --NAME; the result's opening is --no-open there.
    bool onCommandLine = true;
    // Whether the command line refuses it a second time, as for any option whose two values
    // would contradict each other.
    bool once = true;
    // Another option that, given on the command line, sets what this one would: the settings
    // file's line for this one is then left aside too (--code gives the fills' limits).
    const char* givenAlsoBy = nullptr;
    // As a remedy a window offers: the button's plain words, made with the case's own facts
    // (Remedy::facts); nullptr for an option that no warning or hint names.
    std::string (*plainRemedy)(const Remedy& remedy) = nullptr;
    // What "Always do this" says it keeps, for a remedy that suits every workbook; nullptr for
    // one that serves a workbook of its own (a sheet), which is never kept.
    const char* alwaysLabel = nullptr;
    // The problem a warning naming this remedy tells, in plain words made with its facts, for
    // the warnings window's paragraph; nullptr: the warning's own text serves.
    std::string (*plainProblem)(const Remedy& remedy) = nullptr;
    // The settings window: the task it is listed under ("Reading the export", "Checks",
    // "Schedule", "After saving"), its plain label there, and for an option of a few values
    // ("mm|cm|m|in") the list it is chosen from; nullptr for a free text.
    const char* group = "Reading the export";
    const char* label = nullptr;
    const char* choices = nullptr;
    // An option whose one value is a word (fields auto), which the window shows as a check box.
    const char* word = nullptr;
    // --help: what the option does, one paragraph that the help wraps, and its example command
    // lines, one a line; nullptr for none.
    const char* help = nullptr;
    const char* examples = nullptr;
    // The option whose brackets the usage line writes this one in, as one that means something
    // only with it (--section-unit with --units); nullptr for one of its own.
    const char* usageWithin = nullptr;
};

// The settings window's tasks, in the order it shows them.
const std::vector<std::string>& settingsGroups();

// Every option, in the order --help and the settings window list them within a task.
const std::vector<OptionSpec>& optionTable();

// The option as the command line writes it, its value named: "--sheet N|NAME", "--strict",
// "--no-open".
std::string commandLineForm(const OptionSpec& entry);

// The option called `name`, or nullptr.
const OptionSpec* findOption(const std::string& name);

// The problem that `remedy` mends, in plain words made with its facts; nothing where its option
// has no such words.
std::optional<std::string> plainProblemOf(const Remedy& remedy);

// A switch's value as the settings file writes it: yes/no, true/false or 1/0, letter case
// aside. False when it is none of them.
bool parseSwitchValue(const std::string& value, bool& on);

// Sets option `name` in `line` from `value` (a switch takes yes/no as above). False, with a
// one-line reason in `problem`, for an unknown name or a value the option does not take.
bool applyOption(CommandLine& line, const std::string& name, const std::string& value,
                 std::string& problem);

// Takes the remedy into `line`, as the command line would take it.
bool applyRemedy(CommandLine& line, const Remedy& remedy, std::string& problem);

}  // namespace cs
