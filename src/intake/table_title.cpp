#include "intake/table_title.h"

#include <algorithm>
#include <optional>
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
        if (lower(text[at + i]) != prefix[i]) return std::nullopt;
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

std::optional<DesignCode> titleDesignCode(const CellValue& firstCell) {
    if (firstCell.kind != CellValue::Kind::Text) return std::nullopt;
    const Text& text = firstCell.text;
    // The title's runs of ASCII letters and digits, lowered, each apart.
    std::vector<std::string> tokens;
    std::string token;
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    auto kindOf = [&](char16_t c) { return isLetter(c) ? 1 : isDigit(c) ? 2 : 0; };
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const int kind = i < text.size() ? kindOf(text[i]) : 0;
        if (kind != 0 && (token.empty() || kindOf(static_cast<char16_t>(token.back())) == kind)) {
            token.push_back(static_cast<char>(lower(text[i])));
            continue;
        }
        if (!token.empty()) tokens.push_back(token);
        token.clear();
        if (kind != 0) token.push_back(static_cast<char>(lower(text[i])));
    }
    if (tokens.empty() || tokens[0] != "table") return std::nullopt;
    struct Name {
        const char* word;
        const char* number;
        DesignCode code;
    };
    static const Name kNames[] = {
        {"aci", "318", DesignCode::Aci318}, {"eurocode", "2", DesignCode::Ec2},
        {"en", "1992", DesignCode::Ec2},    {"ec", "2", DesignCode::Ec2},
        {"is", "456", DesignCode::Is456},   {"bs", "8110", DesignCode::Bs8110},
    };
    for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
        for (const Name& name : kNames) {
            if (tokens[i] == name.word && tokens[i + 1] == name.number) return name.code;
        }
    }
    return std::nullopt;
}

}  // namespace cs
