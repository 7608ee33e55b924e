#include "run/table_sheet_hint.h"

#include <vector>

#include "base/failure.h"
#include "intake/table_title.h"

namespace cs {
namespace {

bool holdsTable(const HostReading& host, std::int32_t number) {
    try {
        return namesColumnDesignTable(host.firstCell(number));
    } catch (const Failure&) {
        return false;
    }
}

}  // namespace

std::optional<Notice> designTableHint(const HostReading& host) {
    if (holdsTable(host, 1)) return std::nullopt;
    std::vector<InputSheet> sheets;
    try {
        sheets = host.inputSheets();
    } catch (const Failure&) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < sheets.size(); ++i) {
        const auto number = static_cast<std::int32_t>(i + 1);
        if (!sheets[i].worksheet || !holdsTable(host, number)) continue;
        const std::string n = std::to_string(number);
        Notice hint;
        hint.kind = Notice::Kind::Hint;
        hint.text = "sheet " + n + " \"" + textToUtf8(sheets[i].name) +
                    "\" holds the column design table: try --sheet " + n;
        hint.remedy = Remedy{"sheet", n, {textToUtf8(sheets[i].name)}};
        return hint;
    }
    return std::nullopt;
}

}  // namespace cs
