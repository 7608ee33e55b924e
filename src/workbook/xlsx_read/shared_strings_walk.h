#pragma once

#include <string>
#include <string_view>

#include "base/text.h"
#include "workbook/xml/sheet_scanner.h"

namespace cs {

class SharedStrings;

// What the shared-string part means, whichever parser reads it: <sst> <si> [<t>] [<r> <t>]
// [<rPh> <t>] ...; the depth of each element tells where it is. Each <si> adds one entry to
// the table: its <t>, or the <t> of its runs joined; phonetic runs are skipped.
class SharedStringsWalk {
  public:
    // `place` starts every message: file "x.xlsx": part "xl/sharedStrings.xml".
    SharedStringsWalk(SharedStrings& table, std::string place)
        : table_(table), place_(std::move(place)) {}

    void start(ElementNamespace ns, std::string_view local, std::string_view, std::string_view) {
        ++depth_;
        if (ns != ElementNamespace::Spreadsheet) return;
        if (depth_ == 2 && local == "si") {
            inItem_ = true;
            utf8_.clear();
        } else if (inItem_ && depth_ == 3 && local == "r") {
            inRun_ = true;
        } else if (inItem_ && local == "t" && (depth_ == 3 || (inRun_ && depth_ == 4))) {
            capturing_ = true;
            captureDepth_ = depth_;
        }
    }

    void end(ElementNamespace) {
        if (capturing_ && depth_ == captureDepth_) {
            capturing_ = false;
        } else if (inRun_ && depth_ == 3) {
            inRun_ = false;
        } else if (inItem_ && depth_ == 2) {
            inItem_ = false;
            commit();
        }
        --depth_;
    }

    void usualCell(ElementNamespace ns, std::string_view r, std::string_view t, bool hasValue,
                   const char* text, std::size_t size) {
        reportCellTokens(*this, ns, r, t, hasValue, text, size);
    }

    bool wantsText() const { return capturing_; }
    void text(const char* data, std::size_t size) {
        if (capturing_) utf8_.append(data, size);
    }

  private:
    void commit();

    SharedStrings& table_;
    std::string place_;
    int depth_ = 0;
    bool inItem_ = false;
    bool inRun_ = false;
    bool capturing_ = false;
    int captureDepth_ = 0;
    std::string utf8_;  // the entry being read, reused
    Text text_;
};

}  // namespace cs
