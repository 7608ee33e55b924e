#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cs {

// The open-file dialog's filter text, in the form the original dialog control takes: pairs of
// "name|patterns" joined by '|', the patterns of one entry separated by ';'. Every dialog that
// offers a choice of files is built from this one text.
inline constexpr std::string_view kWorkbookFilterText =
    "ETABS Files(*.xls;*.xlsx)|*.xls;*.xlsx|All Files(*.*)|*.*";

// One entry of a filter text: the name shown to the user and its file name patterns, in order.
struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;
};

// The entries of a filter text, in order (the first is the one selected at the start). A name
// that has no pattern text after it is dropped, and so are empty patterns ("*.a;;*.b"); spaces
// around a pattern are not part of it.
std::vector<FileFilter> parseFileFilter(std::string_view filterText);

// Whether a file name (not a path) matches a pattern: '*' stands for any run of characters and
// '?' for one character; ASCII letters match without regard to case, because exports copied
// from other systems often carry upper-case names (OLD.XLS). As in the dialog the filter text
// was written for, a pattern ending in ".*" also matches what it matches without those two
// characters, so "*.*" is every file, with a dot or without.
bool fileNameMatches(std::string_view pattern, std::string_view fileName);
// Whether a file name matches any of an entry's patterns.
bool fileNameMatches(const FileFilter& filter, std::string_view fileName);

// Patterns for a toolkit whose matching is case-sensitive glob matching with bracket
// expressions (GTK's), which together match exactly the names fileNameMatches accepts: every
// ASCII letter becomes a bracket pair ("*.xls" gives "*.[xX][lL][sS]"), '[' and '\\' are
// quoted, and a pattern ending in ".*" gains its form without those two characters.
std::vector<std::string> caseInsensitiveGlobs(std::string_view pattern);

}  // namespace cs
