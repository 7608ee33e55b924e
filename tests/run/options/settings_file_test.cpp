#include "run/options/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "base/failure.h"
#include "run/options/option_table.h"
#include "run/options/settings_form.h"
#include "run/remedy_offer.h"
#include "support/paths.h"

namespace cs {
namespace {

using Kind = SettingsLine::Kind;

TEST(SettingsLines, ReadEachLineOfTheFile) {
    struct Case {
        const char* line;
        Kind kind;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"", Kind::Blank, "", ""},
        {" \t", Kind::Blank, "", ""},
        {"# our office", Kind::Comment, "", ""},
        {"  ; older", Kind::Comment, "", ""},
        {"limits = 0.8,4", Kind::Setting, "limits", "0.8,4"},
        {"\tdimensions-anywhere=yes  ", Kind::Setting, "dimensions-anywhere", "yes"},
        {"sheet = \" Design \"", Kind::Setting, "sheet", " Design "},
        {"sheet = Concrete Column Design Summary", Kind::Setting, "sheet",
         "Concrete Column Design Summary"},
        {"limits =", Kind::Setting, "limits", ""},
        {"\xEF\xBB\xBFstrict = 1", Kind::Setting, "strict", "1"},  // Notepad's byte order mark
        {"strict", Kind::Unreadable, "", ""},
        {" = yes", Kind::Unreadable, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<SettingsLine> lines = settingsLines(std::string(c.line) + "\r\n");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].kind, c.kind);
        if (c.kind == Kind::Setting) {
            EXPECT_EQ(lines[0].name, c.name);
            EXPECT_EQ(lines[0].value, c.value);
        }
    }
}

CommandLine given(const std::vector<std::string>& args) {
    std::string problem;
    std::optional<CommandLine> line = parseCommandLine(args, problem);
    EXPECT_TRUE(line) << problem;
    return line.value_or(CommandLine{});
}

TEST(ApplySettings, SetsWhatTheCommandLineDoesNotGive) {
    const std::string text =
        "# office defaults\n"
        "\n"
        "Limits = 0.8,4\n"
        "dimensions-anywhere = yes\n"
        "; sheet = 3\n"
        "sheet = 2\n"
        "open = no\n"
        "strict = false\n";
    CommandLine line = given({"--sheet", "Design", "w.xlsx"});
    EXPECT_FALSE(applySettings(text, line));
    ASSERT_TRUE(line.limits);
    EXPECT_EQ(line.limits->min, 0.8);
    EXPECT_EQ(line.limits->max, 4);
    EXPECT_TRUE(line.dimensionsAnywhere);
    EXPECT_FALSE(line.openResult);
    EXPECT_FALSE(line.strict);
    ASSERT_TRUE(line.sheet);  // the command line's
    EXPECT_EQ(line.sheet->name, "Design");

    // --no-open is the command line's word on "open", which the file cannot turn back on.
    CommandLine closed = given({"--no-open", "w.xlsx"});
    EXPECT_FALSE(applySettings("open = yes\n", closed));
    EXPECT_FALSE(closed.openResult);
}

// The command line beats the file: --code gives the fills' limits, so the file's limits are left
// aside, and --no-NAME turns off for one run any switch the file turns on.
TEST(ApplySettings, TheCommandLinesCodeAndNoSwitchesBeatTheFile) {
    const std::string text =
        "limits = 0.8,4\nstrict = yes\ndimensions-anywhere = yes\noverstressed = yes\n"
        "units = yes\nwide-limits = yes\n";
    CommandLine coded = given({"--code", "ec2", "w.xlsx"});
    EXPECT_FALSE(applySettings(text, coded));
    EXPECT_FALSE(coded.limits) << "the file's limits, under the command line's --code";
    EXPECT_EQ(coded.code, DesignCode::Ec2);
    // --limits and --code both on the command line: --limits, as without the file.
    CommandLine both = given({"--code", "ec2", "--limits", "1,3", "w.xlsx"});
    EXPECT_FALSE(applySettings(text, both));
    EXPECT_EQ(both.limits->min, 1);

    struct Case {
        const char* option;
        bool CommandLine::*flag;
    };
    const Case cases[] = {
        {"--no-strict", &CommandLine::strict},
        {"--no-dimensions-anywhere", &CommandLine::dimensionsAnywhere},
        {"--no-overstressed", &CommandLine::overstressed},
        {"--no-units", &CommandLine::units},
        {"--no-wide-limits", &CommandLine::wideLimits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        CommandLine line = given({c.option, "w.xlsx"});
        EXPECT_FALSE(applySettings(text, line));
        EXPECT_FALSE(line.*(c.flag));
        CommandLine plain = given({"w.xlsx"});
        EXPECT_FALSE(applySettings(text, plain));
        EXPECT_TRUE(plain.*(c.flag));
    }
    // Only a switch has a --no- form; the last of --NAME and --no-NAME counts.
    std::string problem;
    EXPECT_FALSE(parseCommandLine({"--no-limits", "w.xlsx"}, problem));
    EXPECT_EQ(problem, "unknown option --no-limits");
    auto last = parseCommandLine({"--no-strict", "--strict", "w.xlsx"}, problem);
    ASSERT_TRUE(last) << problem;
    EXPECT_TRUE(last->strict);
}

TEST(ApplySettings, TheFirstBadLineIsNamedAndNothingMoreIsRead) {
    struct Case {
        const char* text;
        std::size_t line;
        const char* reason;
    };
    const Case cases[] = {
        {"# x\n\nlimits 0.8,4\n", 3, "\"limits 0.8,4\" is not NAME = VALUE"},
        {"dimension-anywhere = yes\n", 1,
         "\"dimension-anywhere = yes\" names no setting; the settings are sheet, "},
        {"output = x.xlsx\n", 1, "names no setting"},
        {"strict = maybe\n", 1, "\"strict = maybe\": option strict takes yes or no"},
        {"limits = 4,1\r\n", 1, "\"limits = 4,1\": option --limits takes MIN,MAX"},
        {"limits =\n", 1, "option --limits needs a value"},
        {"sheet = 0\n", 1, "counts sheets from 1"},
        {"sheet = 2\n; x\nSheet = 3\n", 3, "sheet is set a second time, first on line 1"},
        // A bad line is one even where the command line gives the option.
        {"fields = name\n", 1, "option --fields takes only \"auto\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CommandLine line = given({"--fields", "auto", "w.xlsx"});
        const std::optional<SettingsProblem> problem = applySettings(c.text, line);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->line, c.line);
        EXPECT_NE(problem->reason.find(c.reason), std::string::npos) << problem->reason;
    }
}

TEST(WithSetting, RewritesOneSettingAndKeepsEveryOtherLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* setting;
        const char* value;  // nullptr: withoutSetting
        const char* expected;
    };
    const Case cases[] = {
        {"into an empty file", "", "limits", "0.8,4", "limits = 0.8,4\n"},
        {"in place, comments and unknown lines kept",
         "# office\nlimits = 1,3 \n; old\nfuture-option = 7\n", "limits", "0.8,4",
         "# office\nlimits = 0.8,4\n; old\nfuture-option = 7\n"},
        {"added after a last line without its end", "# office", "overstressed", "yes",
         "# office\noverstressed = yes\n"},
        {"in Windows line ends", "# office\r\nstrict = no\r\n", "open", "no",
         "# office\r\nstrict = no\r\nopen = no\r\n"},
        {"the later lines of the name dropped", "Strict = no\nx\nstrict = no\n", "strict", "yes",
         "strict = yes\nx\n"},
        {"a byte order mark kept", "\xEF\xBB\xBFsheet = 1\n", "sheet", "2",
         "\xEF\xBB\xBFsheet = 2\n"},
        {"a value's own spaces quoted", "", "sheet", " Design ", "sheet = \" Design \"\n"},
        {"removed", "# a\nsheet = 2\n# b\n", "sheet", nullptr, "# a\n# b\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.value != nullptr ? withSetting(c.text, c.setting, c.value)
                                                    : withoutSetting(c.text, c.setting);
        EXPECT_EQ(text, c.expected);
        // What is written reads back as it was meant.
        if (c.value != nullptr) {
            for (const SettingsLine& line : settingsLines(text)) {
                if (line.kind == Kind::Setting && line.name == c.setting) {
                    EXPECT_EQ(line.value, c.value);
                }
            }
        }
    }
}

// The window's rows are the option table's, whatever it holds, with the file's values; a save
// rewrites only what was changed.
TEST(SettingsForm, ShowsEveryOptionAndSavesOnlyWhatChanged) {
    const std::string text = "# office\nlimits = 0.8,4\nopen = maybe\nfuture = 1\n";
    const std::vector<SettingField> fields = settingsFields(text);
    // Every option, then the line that names none, with a button that removes it.
    ASSERT_EQ(fields.size(), optionTable().size() + 1);
    EXPECT_EQ(fields.back().unreadableLine, "future = 1");
    EXPECT_EQ(fields.back().label, "Line 4: future = 1");
    EXPECT_EQ(fields.back().value, "no");
    std::vector<std::string> values;
    for (std::size_t i = 0; i < optionTable().size(); ++i) {
        const OptionSpec& entry = optionTable()[i];
        EXPECT_EQ(fields[i].name, entry.name);
        EXPECT_EQ(fields[i].explanation, entry.explanation);
        EXPECT_EQ(fields[i].isSwitch, entry.setValue == nullptr || entry.word != nullptr);
        EXPECT_EQ(fields[i].group, entry.group);
        EXPECT_FALSE(fields[i].label.empty());
        values.push_back(fields[i].value);
    }
    auto valueOf = [&](const std::string& name) -> std::string& {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].name == name) return values[i];
        }
        ADD_FAILURE() << "no field " << name;
        return values[0];
    };
    EXPECT_EQ(valueOf("limits"), "0.8,4");
    EXPECT_EQ(valueOf("sheet"), "");
    EXPECT_EQ(valueOf("strict"), "no");
    EXPECT_EQ(valueOf("open"), "yes");  // not yes or no in the file: the default
    values.push_back(fields.back().value);

    std::string problem;
    // Nothing changed but the switch the file gives a value it does not take, which is written
    // as the window shows it, so that it no longer stops every run.
    EXPECT_EQ(savedSettings(text, fields, values, problem),
              "# office\nlimits = 0.8,4\nopen = yes\nfuture = 1\n");

    valueOf("limits") = "";
    valueOf("strict") = "yes";
    valueOf("sheet") = " 2 ";
    EXPECT_EQ(savedSettings(text, fields, values, problem),
              "# office\nopen = yes\nfuture = 1\nsheet = 2\nstrict = yes\n");

    values.back() = "yes";
    EXPECT_EQ(savedSettings(text, fields, values, problem),
              "# office\nopen = yes\nsheet = 2\nstrict = yes\n");

    valueOf("limits") = "4,1";
    EXPECT_FALSE(savedSettings(text, fields, values, problem));
    EXPECT_EQ(problem.rfind("limits: option --limits takes MIN,MAX", 0), 0u) << problem;
}

// OK with nothing changed writes nothing, not even a quoted value's blanks away.
TEST(SettingsForm, AValueLeftAsShownKeepsItsLine) {
    const std::string text = "sheet = \" Design \"\nlimits = 0.8,4\n";
    const std::vector<SettingField> fields = settingsFields(text);
    std::vector<std::string> values;
    for (const SettingField& field : fields) values.push_back(field.value);
    std::string problem;
    EXPECT_EQ(savedSettings(text, fields, values, problem), text);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name == "limits") values[i] = "1,2";
    }
    EXPECT_EQ(savedSettings(text, fields, values, problem), "sheet = \" Design \"\nlimits = 1,2\n");
}

// A one-word option is a check box: ticked writes the word, cleared removes the line; a line
// of another value is unreadable and OK writes what is shown. A few values are a list.
TEST(SettingsForm, OneWordOptionsAreCheckBoxesAndFewValuesAList) {
    const std::string text = "fields = auto\nstoreys = distinkt\n";
    const std::vector<SettingField> fields = settingsFields(text);
    std::vector<std::string> values;
    for (const SettingField& field : fields) values.push_back(field.value);
    auto at = [&](const std::string& name) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].name == name) return i;
        }
        ADD_FAILURE() << "no field " << name;
        return std::size_t{0};
    };
    EXPECT_EQ(fields[at("fields")].word, "auto");
    EXPECT_EQ(fields[at("fields")].value, "yes");
    EXPECT_EQ(fields[at("storeys")].value, "no");
    EXPECT_TRUE(fields[at("storeys")].unreadable);
    EXPECT_EQ(fields[at("sections")].value, "no");
    EXPECT_EQ(fields[at("code")].choices,
              (std::vector<std::string>{"", "aci318", "ec2", "is456", "bs8110"}));
    EXPECT_EQ(fields[at("section-unit")].choices,
              (std::vector<std::string>{"", "mm", "cm", "m", "in", "ft"}));

    std::string problem;
    EXPECT_EQ(savedSettings(text, fields, values, problem), "fields = auto\n");
    values[at("fields")] = "no";
    values[at("sections")] = "yes";
    EXPECT_EQ(savedSettings(text, fields, values, problem), "sections = workbook\n");
}

// The user's file through XDG_CONFIG_HOME: made with its folders on the first setting, then
// rewritten in place; each save is read back as a run reads it.
TEST(RememberSetting, MakesTheFileAndKeepsItsOtherLines) {
    test::TempDir config;
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = before != nullptr ? before : "";
    const std::string place = config.path() + "/new/folders";
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", place.c_str(), 1), 0);
    const std::string file = place + "/column-summary/settings.ini";

    rememberSetting("dimensions-anywhere", "yes");
    EXPECT_EQ(test::readFileBytes(file), "dimensions-anywhere = yes\n");
    test::writeFileBytes(file, "; by hand\r\nfields = auto\r\ndimensions-anywhere = no\r\n");
    rememberSetting("dimensions-anywhere", "yes");
    rememberSetting("overstressed", "yes");
    EXPECT_EQ(test::readFileBytes(file),
              "; by hand\r\nfields = auto\r\ndimensions-anywhere = yes\r\noverstressed = yes\r\n");

    CommandLine line;
    std::string problem;
    EXPECT_TRUE(loadUserSettings(line, problem)) << problem;
    EXPECT_TRUE(line.dimensionsAnywhere && line.overstressed && line.fieldsByName);

    test::writeFileBytes(file, "\n\nstrict = sometimes\n");
    EXPECT_FALSE(loadUserSettings(line, problem));
    EXPECT_EQ(problem, "settings file \"" + file +
                           "\" line 3: \"strict = sometimes\": option strict takes yes or no, not "
                           "\"sometimes\"");

    // A folder where the file would be is a reason too, not a crash or a silence.
    const std::string blocked = config.path() + "/blocked";
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", blocked.c_str(), 1), 0);
    test::writeFileBytes(blocked, "a file where the folder would be");
    EXPECT_THROW(rememberSetting("strict", "yes"), Failure);

    if (before != nullptr) {
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

// XDG_CONFIG_HOME set to a folder for the object's lifetime, and set back after.
class ConfigHome {
  public:
    explicit ConfigHome(const std::string& place) {
        const char* before = std::getenv("XDG_CONFIG_HOME");
        had_ = before != nullptr;
        if (had_) before_ = before;
        setenv("XDG_CONFIG_HOME", place.c_str(), 1);
    }
    ~ConfigHome() {
        if (had_) {
            setenv("XDG_CONFIG_HOME", before_.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }

  private:
    bool had_ = false;
    std::string before_;
};

// "Always do this" for a remedy of two options: both are saved, in one change.
TEST(RememberSetting, ARemedyOfTwoOptionsSavesBoth) {
    test::TempDir config;
    const ConfigHome home(config.path());
    rememberRemedy(Remedy{"units", ""}.alongside("section-unit", "cm"));
    EXPECT_EQ(test::readFileBytes(config.path() + "/column-summary/settings.ini"),
              "units = yes\nsection-unit = cm\n");
}

// Four runs remembering a setting each at once, round after round: each finds its own last
// value still there before it writes the next, so no read-change-replace lost another's.
TEST(RememberSetting, RunsRememberingAtOnceLoseNoSetting) {
    test::TempDir config;
    const ConfigHome home(config.path());
    const std::string file = config.path() + "/column-summary/settings.ini";
    constexpr int kRounds = 60;
    struct Writer {
        const char* name;
        std::string (*value)(int round);
    };
    const Writer writers[] = {
        {"cover", [](int round) { return std::to_string(round); }},
        {"ties", [](int round) { return std::to_string(round + 1); }},
        {"sheet", [](int round) { return "Round " + std::to_string(round); }},
        {"limits", [](int round) { return "0," + std::to_string(round + 1); }},
    };
    std::atomic<int> lost{0};
    std::vector<std::thread> threads;
    for (const Writer& writer : writers) {
        threads.emplace_back([&lost, &file, writer] {
            for (int round = 0; round < kRounds; ++round) {
                if (round > 0) {
                    const std::string expected =
                        std::string(writer.name) + " = " + writer.value(round - 1) + "\n";
                    if (test::readFileBytes(file).find(expected) == std::string::npos) ++lost;
                }
                rememberSetting(writer.name, writer.value(round));
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(lost.load(), 0);
    CommandLine line;
    std::string problem;
    ASSERT_TRUE(loadUserSettings(line, problem)) << problem;
    EXPECT_EQ(line.coverMm, kRounds - 1);
    EXPECT_EQ(line.tieMm, kRounds);
    EXPECT_EQ(line.sheet->name, "Round " + std::to_string(kRounds - 1));
    EXPECT_EQ(line.limits->max, kRounds);
}

// The file in UTF-16 with its byte order mark, as a Windows shell's ">" writes it, is read;
// saving a setting writes it back as UTF-8. Without the mark it is refused in one plain line.
TEST(RememberSetting, AUtf16FileIsReadOrRefusedSayingToSaveItAsUtf8) {
    test::TempDir config;
    const ConfigHome home(config.path());
    const std::string folder = config.path() + "/column-summary";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string file = folder + "/settings.ini";
    auto utf16 = [](const std::string& ascii, bool little) {
        std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char c : ascii) out += little ? std::string{c, '\0'} : std::string{'\0', c};
        return out;
    };
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "little-endian" : "big-endian");
        test::writeFileBytes(file, utf16("limits = 0.8,4\r\nstrict = yes\r\n", little));
        CommandLine line;
        std::string problem;
        ASSERT_TRUE(loadUserSettings(line, problem)) << problem;
        EXPECT_TRUE(line.strict);
        EXPECT_EQ(line.limits->max, 4);
        rememberSetting("units", "yes");
        EXPECT_EQ(test::readFileBytes(file), "limits = 0.8,4\r\nstrict = yes\r\nunits = yes\r\n");
    }
    test::writeFileBytes(file, utf16("strict = yes\n", true).substr(2));
    CommandLine line;
    std::string problem;
    EXPECT_FALSE(loadUserSettings(line, problem));
    EXPECT_EQ(problem, "settings file \"" + file +
                           "\" is not a text in UTF-8 (it holds NUL bytes, as UTF-16 without its "
                           "byte order mark does): save it as UTF-8");
    EXPECT_THROW(rememberSetting("units", "yes"), Failure);
}

// A settings file that is a symbolic link (to a file kept with the user's other settings) is
// written where it leads, the link kept, and a file keeps its permissions.
TEST(RememberSetting, WritesThroughALinkAndKeepsTheFilesMode) {
    test::TempDir config;
    const ConfigHome home(config.path());
    const std::string folder = config.path() + "/column-summary";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string file = folder + "/settings.ini";
    const std::string target = config.path() + "/dotfiles/column-summary.ini";
    ASSERT_EQ(mkdir((config.path() + "/dotfiles").c_str(), 0700), 0);
    test::writeFileBytes(target, "limits = 0.8,4\n");
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    ASSERT_EQ(symlink("../dotfiles/column-summary.ini", file.c_str()), 0);

    rememberSetting("strict", "yes");
    struct stat status {};
    ASSERT_EQ(lstat(file.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(test::readFileBytes(target), "limits = 0.8,4\nstrict = yes\n");
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);

    // A plain file keeps its mode too.
    ASSERT_EQ(unlink(file.c_str()), 0);
    test::writeFileBytes(file, "strict = no\n");
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    rememberSetting("strict", "yes");
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(test::readFileBytes(file), "strict = yes\n");
}

}  // namespace
}  // namespace cs
