#include "intake/table_title.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/ascii_text.h"

namespace cs {
namespace {

// The ASCII words of a text, lowered: runs of letters.
std::vector<std::u16string> wordsOf(const Text& text, std::size_t from) {
    std::vector<std::u16string> words;
    std::u16string word;
    for (std::size_t i = from; i <= text.size(); ++i) {
        if (i < text.size() && isAsciiLetter(text[i])) {
            word.push_back(asciiLower(text[i]));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// The words of a table's name after its "TABLE:" (any letter case, after optional blanks);
// nullopt when the cell is no such title.
std::optional<std::vector<std::u16string>> tableNameWords(const CellValue& firstCell) {
    if (firstCell.kind != CellValue::Kind::Text) return std::nullopt;
    const Text& text = firstCell.text;
    std::size_t at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
    const std::u16string prefix = u"table:";
    if (text.size() - at < prefix.size()) return std::nullopt;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (asciiLower(text[at + i]) != prefix[i]) return std::nullopt;
    }
    return wordsOf(text, at + prefix.size());
}

}  // namespace

bool namesColumnDesignTable(const CellValue& firstCell) {
    const std::optional<std::vector<std::u16string>> words = tableNameWords(firstCell);
    if (!words) return false;
    bool column = false, designOrSummary = false;
    for (const std::u16string& word : *words) {
        column = column || word == u"column" || word == u"columns";
        designOrSummary = designOrSummary || word == u"design" || word == u"summary";
    }
    return column && designOrSummary;
}

SectionTableKind namesSectionDefinitionTable(const CellValue& firstCell) {
    const std::optional<std::vector<std::u16string>> words = tableNameWords(firstCell);
    const std::vector<std::u16string> common = {u"frame", u"section", u"property", u"definitions",
                                                u"concrete"};
    if (!words || words->size() != common.size() + 1) return SectionTableKind::None;
    if (!std::equal(common.begin(), common.end(), words->begin())) return SectionTableKind::None;
    if (words->back() == u"rectangular") return SectionTableKind::Rectangular;
    if (words->back() == u"circle") return SectionTableKind::Circle;
    return SectionTableKind::None;
}

}  // namespace cs
