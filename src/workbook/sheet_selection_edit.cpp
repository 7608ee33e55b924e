/*
 * Produces a copy of a sheet part with the selected mark taken off its view of the first workbook
 * window, working on raw text so that all other bytes stay as they were. One function scans XML
 * text and gathers the byte ranges to cut, plus a flag saying whether it got past the sheet views.
 * The other feeds it a growing prefix of the zip entry until that flag is set or the entry ends,
 * and only then reads the whole part and cuts the ranges. The ranges are offsets from the start of
 * the part, so the prefix and the full text must agree.
 */
#include "workbook/sheet_selection_edit.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "workbook/limits.h"
#include "workbook/package.h"
#include "workbook/xml_document.h"

namespace cs {
namespace {

// The sheet views stand near the start of a sheet; this much without reaching their end means
// the part is not one we understand, and it is left alone.
constexpr std::size_t kMaxScannedBytes = 16 * 1024 * 1024;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

// Accepts text cut off at any point: it then returns with `complete` unset, and a tag broken by
// the cut adds no range, because ranges are stored only once a tag has closed.
TabSelection findTabSelection(std::string_view xml) {
    TabSelection out;
    const std::size_t size = xml.size();
    std::size_t pos = 0;
    // Moves past the next `close` from `from`; false when the text ends first.
    auto skipPast = [&](std::string_view close, std::size_t from) {
        std::size_t end = xml.find(close, from);
        if (end == std::string_view::npos) return false;
        pos = end + close.size();
        return true;
    };
    for (;;) {
        std::size_t lt = xml.find('<', pos);
        if (lt == std::string_view::npos) return out;
        std::string_view rest = xml.substr(lt);
        // Comments and CDATA must be tested before the general "<!" case, since they may hold '>'
        // or text that looks like tags.
        if (rest.substr(0, 4) == "<!--") {
            if (!skipPast("-->", lt + 4)) return out;
            continue;
        }
        if (rest.substr(0, 9) == "<![CDATA[") {
            if (!skipPast("]]>", lt + 9)) return out;
            continue;
        }
        if (rest.substr(0, 2) == "<?") {
            if (!skipPast("?>", lt + 2)) return out;
            continue;
        }
        if (rest.substr(0, 2) == "<!") {
            if (!skipPast(">", lt + 2)) return out;
            continue;
        }
        bool endTag = rest.size() > 1 && rest[1] == '/';
        std::size_t nameStart = lt + (endTag ? 2 : 1);
        std::size_t i = nameStart;
        while (i < size && !isBlank(xml[i]) && xml[i] != '>' && xml[i] != '/') ++i;
        if (i >= size) return out;
        std::string_view local = localName(xml.substr(nameStart, i - nameStart));
        if (endTag) {
            if (local == "sheetViews") {
                out.complete = true;
                return out;
            }
            if (!skipPast(">", i)) return out;
            continue;
        }
        // A sheet without a closing sheetViews tag, such as one with no views, ends the scan here,
        // before the cell data.
        if (local == "sheetData") {
            out.complete = true;
            return out;
        }

        bool view = local == "sheetView";
        bool selected = false;
        std::pair<std::size_t, std::size_t> selectedRange;
        std::string_view viewId = "0";  // the attribute's default
        for (;;) {
            std::size_t blankStart = i;
            while (i < size && isBlank(xml[i])) ++i;
            if (i >= size) return out;
            if (xml[i] == '>') {
                ++i;
                break;
            }
            if (xml[i] == '/') {
                if (i + 1 >= size || xml[i + 1] != '>') return out;
                i += 2;
                break;
            }
            std::size_t nameBegin = i;
            auto inName = [&](char c) { return c != '=' && !isBlank(c) && c != '>' && c != '/'; };
            while (i < size && inName(xml[i])) ++i;
            std::string_view name = xml.substr(nameBegin, i - nameBegin);
            while (i < size && isBlank(xml[i])) ++i;
            if (i >= size || xml[i] != '=') return out;
            ++i;
            while (i < size && isBlank(xml[i])) ++i;
            if (i >= size || (xml[i] != '"' && xml[i] != '\'')) return out;
            // Searching for the same quote character keeps a '>' or '/' inside a value from ending
            // the tag.
            std::size_t close = xml.find(xml[i], i + 1);
            if (close == std::string_view::npos) return out;
            std::string_view value = xml.substr(i + 1, close - i - 1);
            i = close + 1;
            if (!view) continue;
            if (name == "tabSelected") {
                selected = value == "1" || value == "true";
                // The range takes in the blanks before the name: in `<sheetView tabSelected="1">`
                // it is {10, 26}, which leaves `<sheetView>`.
                selectedRange = {blankStart, i};
            } else if (name == "workbookViewId") {
                viewId = value;
            }
        }
        // Decided after the whole tag is read, as workbookViewId may follow tabSelected.
        if (view && selected && viewId == "0") out.attributes.push_back(selectedRange);
        pos = i;
    }
}

// An empty result means there is nothing to write back, whether no mark was found or the part
// could not be read.
std::optional<std::string> withoutTabSelection(const Package& package,
                                               const std::string& partName) {
    std::optional<std::uint64_t> index = package.find(partName);
    if (!index) return std::nullopt;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(package.handle(), *index, 0), &zip_fclose);
    if (!file) return std::nullopt;

    // Read ever larger pieces of the start until the sheet views are behind us; each scan
    // starts over, so the pieces double to keep the work linear.
    std::string head;
    TabSelection scan;
    for (;;) {
        // With full reads the prefix grows from 64 KiB to 128, then 256.
        std::size_t chunk = std::max<std::size_t>(64 * 1024, head.size());
        std::size_t old = head.size();
        head.resize(old + chunk);
        zip_int64_t got = zip_fread(file.get(), head.data() + old, chunk);
        if (got < 0) return std::nullopt;
        head.resize(old + static_cast<std::size_t>(got));
        scan = findTabSelection(head);
        if (scan.complete || got == 0) break;
        if (head.size() >= kMaxScannedBytes) return std::nullopt;
    }
    if (scan.attributes.empty()) return std::nullopt;
    file.reset();

    std::string bytes = package.read(partName, kMaxSheetPartBytes);
    // The ranges were measured in `head`, so they hold only if the full text starts with those
    // bytes.
    if (bytes.compare(0, head.size(), head) != 0) return std::nullopt;
    // Ranges are in ascending order; cutting from the last one back keeps the earlier offsets
    // valid.
    for (auto it = scan.attributes.rbegin(); it != scan.attributes.rend(); ++it) {
        bytes.erase(it->first, it->second - it->first);
    }
    return bytes;
}

}  // namespace cs
