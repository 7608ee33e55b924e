#include "schedule/titled_design_code.h"

#include <string>
#include <vector>

#include "base/ascii_text.h"

namespace cs {

std::optional<DesignCode> titleDesignCode(const CellValue& firstCell) {
    if (firstCell.kind != CellValue::Kind::Text) return std::nullopt;
    const Text& text = firstCell.text;
    // The title's runs of ASCII letters and digits, lowered, each apart.
    std::vector<std::string> tokens;
    std::string token;
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    auto kindOf = [&](char16_t c) { return isAsciiLetter(c) ? 1 : isDigit(c) ? 2 : 0; };
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const int kind = i < text.size() ? kindOf(text[i]) : 0;
        if (kind != 0 && (token.empty() || kindOf(static_cast<char16_t>(token.back())) == kind)) {
            token.push_back(static_cast<char>(asciiLower(text[i])));
            continue;
        }
        if (!token.empty()) tokens.push_back(token);
        token.clear();
        if (kind != 0) token.push_back(static_cast<char>(asciiLower(text[i])));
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
