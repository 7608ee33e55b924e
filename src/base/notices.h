#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/one_line.h"
#include "base/remedy.h"

namespace cs {

// One line a run tells the user besides its result.
struct Notice {
    enum class Kind {
        Warning,  // the input departs from the layout the run reads ("warning: ...")
        Hint,     // an option that would serve the input ("hint: ...")
        Remark,   // what an option or a conversion did, said plainly
    };
    Kind kind = Kind::Remark;
    std::string text;
    // The option the line names as the way out, when there is one.
    std::optional<Remedy> remedy;
    // The problem in plain words for a desktop window, where the line's maker words it itself
    // rather than its remedy's entry (remedy_offer.h); empty otherwise.
    std::string plain = {};

    // The line as standard error shows it, after the program's name: one line, whatever
    // workbook text it quotes (one_line.h).
    std::string line() const {
        switch (kind) {
            case Kind::Warning:
                return "warning: " + onOneLine(text);
            case Kind::Hint:
                return "hint: " + onOneLine(text);
            case Kind::Remark:
                break;
        }
        return onOneLine(text);
    }
};

// What a run tells the user besides its result, one line each, in the order found. The stages
// add to it; main prints the lines on standard error, each after the program's name, and a
// desktop run shows them in a window too.
struct Notices {
    std::vector<Notice> items;

    void warning(const std::string& text, std::optional<Remedy> remedy = std::nullopt) {
        items.push_back({Notice::Kind::Warning, text, std::move(remedy)});
    }
    void hint(const std::string& text, std::optional<Remedy> remedy = std::nullopt) {
        items.push_back({Notice::Kind::Hint, text, std::move(remedy)});
    }
    void remark(const std::string& text) { items.push_back({Notice::Kind::Remark, text, {}}); }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const Notice& notice : items) out.push_back(notice.line());
        return out;
    }
};

}  // namespace cs
