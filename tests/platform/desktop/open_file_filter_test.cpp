// The filter text of the open-file dialog: its entries, the matching of file names without
// regard to case, and the GTK filters built from it, which must match exactly as we do.

#include "platform/desktop/open_file_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef COLUMN_SUMMARY_HAVE_GTK
#include "platform/desktop/desktop_dialog_gtk.h"
#endif

namespace cs {
namespace {

// Entries as lines "name: pattern pattern", so that a difference reads as a diff.
std::string render(const std::vector<FileFilter>& filters) {
    std::string out;
    for (const FileFilter& filter : filters) {
        out += filter.name + ":";
        for (const std::string& pattern : filter.patterns) out += " " + pattern;
        out += "\n";
    }
    return out;
}

TEST(OpenFileFilter, TheWorkbookFilterTextHasTwoEntriesInOrder) {
    EXPECT_EQ(render(parseFileFilter(kWorkbookFilterText)),
              "ETABS Files(*.xls;*.xlsx): *.xls *.xlsx\n"
              "All Files(*.*): *.*\n");
}

TEST(OpenFileFilter, ParsingKeepsOrderAndDropsWhatNamesNoPattern) {
    struct Case {
        const char* text;
        const char* entries;
    };
    const Case cases[] = {
        {"", ""},
        {"Text|*.txt", "Text: *.txt\n"},
        {"Text|*.txt|Orphan", "Text: *.txt\n"},  // a name with no pattern text after it
        {"A|*.a;;*.b ; |B| *.c", "A: *.a *.b\nB: *.c\n"},
        {"Semi;colon name|*.x", "Semi;colon name: *.x\n"},  // ';' splits patterns only
        {"Empty||Next|*.n", "Empty:\nNext: *.n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(render(parseFileFilter(c.text)), c.entries);
    }
}

struct MatchCase {
    const char* pattern;
    const char* name;
    bool matches;
};

// Shared with the GTK check below, which must agree on every row.
const MatchCase kMatchCases[] = {
    {"*.xls", "book.xls", true},
    {"*.xls", "OLD.XLS", true},  // exports copied from other systems
    {"*.xlsx", "Book.XlSx", true},
    {"*.xls", "book.xlsx", false},
    {"*.xlsx", "book.xlsx.bak", false},
    {"*.xls", "xls", false},
    {"*.xls", ".xls", true},
    {"*.*", "a.b", true},
    {"*.*", "README", true},  // "*.*" is every file, as in the dialog the text was written for
    {"a.*", "a", true},
    {"a.*", "ab", false},
    {"a?c.xls", "abc.xls", true},
    {"a?c.xls",
     "a\xC3\xA9"
     "c.xls",
     true},  // '?' takes a whole character
    {"a?c.xls", "ac.xls", false},
    {"*.xls", "\xC3\xA9t\xC3\xA9.XLS", true},
    {"\xC3\x89*", "\xC3\xA9t\xC3\xA9", false},  // only ASCII letters fold
    {"[x].xls", "[X].XLS", true},               // '[' is an ordinary character
    {"[x].xls", "x.xls", false},
    {"a\\b.xls", "a\\b.xls", true},  // so is '\'
    {"a\\b.xls", "ab.xls", false},
    {"*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    {"*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", true},
};

TEST(OpenFileFilter, FileNamesMatchWithoutRegardToCase) {
    for (const MatchCase& c : kMatchCases) {
        SCOPED_TRACE(std::string(c.pattern) + " on " + c.name);
        EXPECT_EQ(fileNameMatches(std::string(c.pattern), c.name), c.matches);
    }
}

TEST(OpenFileFilter, AnEntryMatchesWhenAnyOfItsPatternsDoes) {
    std::vector<FileFilter> filters = parseFileFilter(kWorkbookFilterText);
    ASSERT_EQ(filters.size(), 2u);
    struct Case {
        const char* name;
        bool workbook;
    };
    const Case cases[] = {{"a.xls", true},      {"A.XLSX", true},  {"a.xlsm", false},
                          {"notes.txt", false}, {"README", false}, {"a.xls.txt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileNameMatches(filters[0], c.name), c.workbook);
        EXPECT_TRUE(fileNameMatches(filters[1], c.name));
    }
}

TEST(OpenFileFilter, CaseInsensitiveGlobsBracketLettersAndQuoteSpecials) {
    struct Case {
        const char* pattern;
        std::vector<std::string> globs;
    };
    const Case cases[] = {
        {"*.xls", {"*.[xX][lL][sS]"}},
        {"*.*", {"*.*", "*"}},
        {"a[1]\\?", {"[aA][[]1]\\\\?"}},
        {"*.7z", {"*.7[zZ]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(caseInsensitiveGlobs(c.pattern), c.globs);
    }
}

#ifdef COLUMN_SUMMARY_HAVE_GTK

bool gtkMatches(GtkFileFilter* filter, const char* name) {
    GtkFileFilterInfo info = {};
    info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    info.display_name = name;
    return gtk_file_filter_filter(filter, &info);
}

// GTK's own matcher, given the globs, must agree with fileNameMatches on every row, or the
// dialog would show other files than we mean.
TEST(OpenFileFilter, GtkMatchesTheCaseInsensitiveGlobsAsWeMatchThePattern) {
    for (const MatchCase& c : kMatchCases) {
        SCOPED_TRACE(std::string(c.pattern) + " on " + c.name);
        GtkFileFilter* filter = gtk_file_filter_new();
        g_object_ref_sink(filter);
        for (const std::string& glob : caseInsensitiveGlobs(c.pattern)) {
            gtk_file_filter_add_pattern(filter, glob.c_str());
        }
        EXPECT_EQ(gtkMatches(filter, c.name), c.matches);
        g_object_unref(filter);
    }
}

TEST(OpenFileFilter, TheDialogsGtkFiltersAreTheEntriesInOrder) {
    std::vector<GtkFileFilter*> filters = newWorkbookFileFilters();
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_STREQ(gtk_file_filter_get_name(filters[0]), "ETABS Files(*.xls;*.xlsx)");
    EXPECT_STREQ(gtk_file_filter_get_name(filters[1]), "All Files(*.*)");
    struct Case {
        const char* name;
        bool workbook;
    };
    const Case cases[] = {
        {"OLD.XLS", true}, {"export.xlsx", true}, {"notes.txt", false}, {"README", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gtkMatches(filters[0], c.name), c.workbook);
        EXPECT_TRUE(gtkMatches(filters[1], c.name));
    }
    for (GtkFileFilter* filter : filters) g_object_unref(filter);
}

#endif

}  // namespace
}  // namespace cs
