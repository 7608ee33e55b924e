#include "workbook/xlsx_write/sheet_selection_edit.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "workbook/limits.h"
#include "workbook/package/deflate_splice.h"
#include "workbook/package/package.h"
#include "workbook/xml/xml_document.h"

namespace cs {
namespace {

// The sheet views stand near the start of a sheet; this much without reaching their end means
// the part is not one we understand, and it is left alone. A splice inflates no further either.
constexpr std::size_t kMaxScannedBytes = 16 * 1024 * 1024;
// At how many block boundaries past the edit to try a splice before deflating the sheet whole.
constexpr int kMaxSpliceAttempts = 8;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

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
            std::size_t close = xml.find(xml[i], i + 1);
            if (close == std::string_view::npos) return out;
            std::string_view value = xml.substr(i + 1, close - i - 1);
            i = close + 1;
            if (!view) continue;
            if (name == "tabSelected") {
                selected = value == "1" || value == "true";
                selectedRange = {blankStart, i};
            } else if (name == "workbookViewId") {
                viewId = value;
            }
        }
        if (view && selected && viewId == "0") out.attributes.push_back(selectedRange);
        pos = i;
    }
}

std::optional<SheetWithoutSelection> withoutTabSelection(const Package& package,
                                                         const std::string& partName, int level) {
    std::optional<std::uint64_t> index = package.find(partName);
    if (!index) return std::nullopt;
    zip* archive = package.handle();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, *index, 0, &st) != 0) return std::nullopt;
    constexpr zip_uint64_t kNeeded =
        ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    const bool deflated =
        (st.valid & kNeeded) == kNeeded && st.comp_method == ZIP_CM_DEFLATE &&
        (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE);
    // A deflated part is inflated here, so that its block boundaries are seen; any other is
    // read through libzip.
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(archive, *index, deflated ? ZIP_FL_COMPRESSED : 0), &zip_fclose);
    if (!file) return std::nullopt;
    zip_file_t* input = file.get();
    auto readInput = [input](char* buffer, std::size_t size) -> std::int64_t {
        return zip_fread(input, buffer, size);
    };
    std::optional<DeflateHeadReader> reader;
    if (deflated) reader.emplace(readInput, kMaxScannedBytes);

    // Read ever larger pieces of the start until the sheet views are behind us; each scan
    // starts over, so the pieces double to keep the work linear. They start small: a splice
    // wants the first block boundary a window past the edit, which a large piece could pass.
    std::string plainHead;
    auto readPlain = [&](std::size_t size) {
        std::size_t had = plainHead.size();
        plainHead.resize(size);
        zip_int64_t got = zip_fread(input, plainHead.data() + had, size - had);
        plainHead.resize(had + static_cast<std::size_t>(std::max<zip_int64_t>(got, 0)));
        return got >= 0;
    };
    TabSelection scan;
    for (std::size_t want = 4096;; want *= 2) {
        if (!(reader ? reader->inflateTo(want) : readPlain(want))) return std::nullopt;
        const std::string& head = reader ? reader->inflated() : plainHead;
        scan = findTabSelection(head);
        if (scan.complete || head.size() < want) break;
        if (head.size() >= kMaxScannedBytes) return std::nullopt;
    }
    if (scan.attributes.empty()) return std::nullopt;

    auto withoutAttributes = [&](std::string bytes) {
        for (auto it = scan.attributes.rbegin(); it != scan.attributes.rend(); ++it) {
            bytes.erase(it->first, it->second - it->first);
        }
        return bytes;
    };
    std::uint64_t removed = 0;
    for (const auto& range : scan.attributes) removed += range.second - range.first;

    if (reader) {
        // Blocks past this point refer only to bytes after the edit.
        std::uint64_t from = scan.attributes.back().second + kDeflateWindow;
        for (int attempt = 0; attempt < kMaxSpliceAttempts; ++attempt) {
            std::optional<BlockBoundary> boundary = reader->nextBoundary(from);
            if (!boundary || boundary->inflatedOffset > st.size) break;
            std::string_view oldHead(reader->inflated().data(), boundary->inflatedOffset);
            std::string newHead = withoutAttributes(std::string(oldHead));
            std::optional<SplicedStart> start = spliceAt(newHead, *boundary, level);
            if (!start) continue;  // the next boundary may suit
            if (start->originalFrom > st.comp_size) break;
            SplicedDeflate spliced;
            spliced.start = std::move(start->bytes);
            spliced.input = archive;
            spliced.index = *index;
            spliced.from = start->originalFrom;
            spliced.size = st.size - removed;
            spliced.crc = crcWithNewHead(st.crc, st.size, oldHead, newHead);
            SheetWithoutSelection out;
            out.spliced = std::move(spliced);
            return out;
        }
    }

    // The whole part, then, compared with what was scanned.
    std::string scannedHead =
        (reader ? reader->inflated() : plainHead).substr(0, scan.attributes.back().second);
    reader.reset();
    plainHead.clear();
    file.reset();
    std::string bytes = package.read(partName, kMaxSheetPartBytes);
    if (bytes.compare(0, scannedHead.size(), scannedHead) != 0) return std::nullopt;
    SheetWithoutSelection out;
    out.bytes = withoutAttributes(std::move(bytes));
    return out;
}

}  // namespace cs
