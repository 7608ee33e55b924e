#include "intake/table_title.h"

#include <string>
#include <vector>

namespace cs {
namespace {

char16_t lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool isLetter(char16_t c) {
    c = lower(c);
    return c >= u'a' && c <= u'z';
}

// The ASCII words of a text, lowered: runs of letters.
std::vector<std::u16string> wordsOf(const Text& text, std::size_t from) {
    std::vector<std::u16string> words;
    std::u16string word;
    for (std::size_t i = from; i <= text.size(); ++i) {
        if (i < text.size() && isLetter(text[i])) {
            word.push_back(lower(text[i]));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

}  // namespace

bool namesColumnDesignTable(const CellValue& firstCell) {
    if (firstCell.kind != CellValue::Kind::Text) return false;
    const Text& text = firstCell.text;
    std::size_t at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
    const std::u16string prefix = u"table:";
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lower(text[at + i]) != prefix[i]) return false;
    }
    bool column = false, designOrSummary = false;
    for (const std::u16string& word : wordsOf(text, at + prefix.size())) {
        column = column || word == u"column" || word == u"columns";
        designOrSummary = designOrSummary || word == u"design" || word == u"summary";
    }
    return column && designOrSummary;
}

}  // namespace cs
