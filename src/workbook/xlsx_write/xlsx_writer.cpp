#include "workbook/xlsx_write/xlsx_writer.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "base/aside.h"
#include "base/failure.h"
#include "workbook/limits.h"
#include "workbook/package/part_deflater.h"
#include "workbook/package/zip_writer.h"
#include "workbook/xlsx_read/relationships.h"
#include "workbook/xlsx_write/app_properties_edit.h"
#include "workbook/xlsx_write/content_types_edit.h"
#include "workbook/xlsx_write/relationships_edit.h"
#include "workbook/xlsx_write/sheet_selection_edit.h"
#include "workbook/xlsx_write/styles_part.h"
#include "workbook/xlsx_write/workbook_part_edit.h"
#include "workbook/xlsx_write/worksheet_xml.h"
#include "workbook/xml/xml_document.h"

namespace cs {
namespace {

// An existing sheet whose tab selection is cleared: only its start is deflated again where its
// stream can be spliced, all of it where not, and it can be large, so fast. The small parts at
// zlib's usual level.
constexpr int kSheetDeflateLevel = 3;
constexpr int kSmallPartDeflateLevel = 6;
// The new sheet: at capacity about half a megabyte of repetitive XML, which the fastest level
// deflates in a few milliseconds to within a few percent of what level 3 gives.
constexpr int kNewSheetDeflateLevel = 1;

std::string folderOf(std::string_view partName) {
    std::size_t slash = partName.rfind('/');
    return slash == std::string_view::npos ? std::string()
                                           : std::string(partName.substr(0, slash + 1));
}

// `folder` + stem + N + extension with the first N from 1 that no entry of the package nor any
// of `taken` (parts about to be added) has in any letter case (`stem` + extension itself first
// when `numberedOnly` is false).
std::string freePartName(const Package& package, const std::string& folder, const std::string& stem,
                         const std::string& extension, bool numberedOnly,
                         const std::vector<std::string>& taken = {}) {
    std::set<std::string> takenNames;
    for (const std::string& name : taken) takenNames.insert(Package::normalizedName(name));
    auto free = [&](const std::string& candidate) {
        return !package.has(candidate) && takenNames.count(Package::normalizedName(candidate)) == 0;
    };
    if (!numberedOnly && free(folder + stem + extension)) return folder + stem + extension;
    for (std::uint64_t n = numberedOnly ? 1 : 2;; ++n) {
        std::string candidate = folder + stem + std::to_string(n) + extension;
        if (free(candidate)) return candidate;
    }
}

// The new sheet's part goes beside the existing worksheets, as the spreadsheet puts it, with
// the first number that neither the package nor the new parts before it (`taken`) have.
std::string newSheetPartName(const XlsxWorkbook& input, const std::vector<std::string>& taken) {
    std::string folder = folderOf(input.workbookPart) + "worksheets/";
    for (const SheetEntry& entry : input.sheets) {
        if (entry.kind == SheetEntry::Kind::Worksheet && !entry.partName.empty()) {
            folder = folderOf(entry.partName);
            break;
        }
    }
    return freePartName(input.package, folder, "sheet", ".xml", true, taken);
}

// The edits to the package: new bytes for existing entries, by index, and new entries.
struct Edits {
    struct Part {
        std::string bytes;
        int level;                              // of deflate
        std::optional<SplicedDeflate> spliced;  // in place of the bytes
    };
    std::map<std::uint64_t, Part> replaced;
    std::vector<std::pair<std::string, Part>> added;

    void put(const Package& package, const std::string& partName, std::string bytes, int level) {
        put(package, partName, Part{std::move(bytes), level, std::nullopt});
    }
    void put(const Package& package, const std::string& partName, Part part) {
        if (auto index = package.find(partName)) {
            replaced[*index] = std::move(part);
        } else {
            added.push_back({partName, std::move(part)});
        }
    }
};

// The styles part that the workbook's relationships name, if they name one.
std::optional<std::string> stylesTarget(const XmlDocument& relationships,
                                        const std::string& workbookPart,
                                        const std::string& packagePath) {
    for (pugi::xml_node node : relationships.root().children()) {
        if (node.type() != pugi::node_element || localName(node) != "Relationship") continue;
        if (std::string_view(node.attribute("TargetMode").value()) == "External") continue;
        if (relationshipTypeIs(node.attribute("Type").value(), "styles")) {
            return resolveTarget(workbookPart, node.attribute("Target").value(), packagePath);
        }
    }
    return std::nullopt;
}

// Adds a cell format for each look to the styles part, making the part when the workbook has
// none; returns each look's format.
std::map<CellLook, int> addCellFormats(const XlsxWorkbook& input, XmlDocument& relationships,
                                       XmlDocument& contentTypes, Edits& edits,
                                       const std::vector<CellLook>& looks) {
    const Package& package = input.package;
    const std::string& path = package.path();
    std::optional<std::string> stylesPart = stylesTarget(relationships, input.workbookPart, path);
    if (stylesPart && package.has(*stylesPart)) {
        std::string existing = package.read(*stylesPart, kMaxSmallPartBytes);
        FormattedStyles styles =
            withCellFormats(&existing, path, *stylesPart, *input.namespaces, looks);
        edits.put(package, *stylesPart, std::move(styles.xml), kSmallPartDeflateLevel);
        return styles.index;
    }
    if (!stylesPart) {
        stylesPart = freePartName(package, folderOf(input.workbookPart), "styles", ".xml", false);
        addRelationship(relationships, std::string(input.namespaces->relationships) + "/styles",
                        relativeTarget(input.workbookPart, *stylesPart), path,
                        relationshipsPartOf(input.workbookPart));
    }
    FormattedStyles styles = withCellFormats(nullptr, path, *stylesPart, *input.namespaces, looks);
    edits.put(package, *stylesPart, std::move(styles.xml), kSmallPartDeflateLevel);
    setContentTypeOverride(contentTypes, *stylesPart, kStylesContentType, path);
    return styles.index;
}

// Lists the new sheets in docProps/app.xml where the package has one in the usual shape. The
// spreadsheet does not rely on this part, so one it cannot parse is left as it is.
void addAppTitles(const XlsxWorkbook& input, const std::vector<std::string>& titles, Edits& edits) {
    const Package& package = input.package;
    for (const Relationship& relationship : readRelationships(package, "")) {
        if (relationship.external) continue;
        if (!relationshipTypeIs(relationship.type, kExtendedPropertiesType) &&
            !relationshipTypeIs(relationship.type, kExtendedPropertiesStrictType)) {
            continue;
        }
        if (!package.has(relationship.partName)) return;
        std::vector<std::string> worksheetTitles;
        for (const SheetEntry& entry : input.sheets) {
            if (entry.kind == SheetEntry::Kind::Worksheet) {
                worksheetTitles.push_back(textToUtf8(entry.name));
            }
        }
        try {
            XmlDocument app =
                XmlDocument::parse(package, relationship.partName, kMaxSmallPartBytes);
            for (const std::string& title : titles) {
                if (!addWorksheetTitle(app, title, worksheetTitles)) return;
                worksheetTitles.push_back(title);
            }
            edits.put(package, relationship.partName, app.save(), kSmallPartDeflateLevel);
        } catch (const Failure&) {
            // Left as it is: a damaged properties part does not stop the workbook from opening.
        }
        return;
    }
}

// Clears tabSelected on every other sheet, or the spreadsheet opens them grouped with the new one.
void deselectOtherSheets(const XlsxWorkbook& input, Edits& edits) {
    std::set<std::string> done;
    for (const SheetEntry& entry : input.sheets) {
        if (entry.partName.empty()) continue;
        if (!done.insert(Package::normalizedName(entry.partName)).second) continue;
        std::optional<SheetWithoutSelection> edited =
            withoutTabSelection(input.package, entry.partName, kSheetDeflateLevel);
        if (edited) {
            edits.put(input.package, entry.partName,
                      Edits::Part{std::move(edited->bytes), kSheetDeflateLevel,
                                  std::move(edited->spliced)});
        }
    }
}

// A part's text in pieces, from the thread that writes them to the one that deflates them: as
// many as the writer is ahead (it is not made to wait, so that it never waits for a deflate that
// runs only when its result is taken, where no thread can be had).
class PieceQueue {
  public:
    void push(std::string&& piece) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pieces_.push_back(std::move(piece));
        }
        ready_.notify_one();
    }
    // No more pieces come.
    void close() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closed_ = true;
        }
        ready_.notify_one();
    }
    // The next piece into `piece`; false once closed and every piece taken.
    bool pop(std::string& piece) {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return closed_ || !pieces_.empty(); });
        if (pieces_.empty()) return false;
        piece = std::move(pieces_.front());
        pieces_.pop_front();
        return true;
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::string> pieces_;
    bool closed_ = false;
};

// A new sheet's XML is deflated as it is written, in pieces of this many bytes.
constexpr std::size_t kXmlPieceBytes = 256 * 1024;

// Each sheet's XML, deflated. A schedule's sheet is as large as the summary's and needs nothing
// of it, so every sheet after the first is written and deflated on a thread of its own while this
// one does the first; where no thread can be started, here after it. Each sheet's XML is deflated
// on a thread beside its writing, a piece at a time (the same bytes as the whole text's deflate),
// so that the longer of the two, not their sum, is the sheet's time. A failure is thrown here,
// the first sheet's before a later one's. A sheet is released once its XML is written, beside
// the rest of its deflate (a large sheet's cells take about as long to free as its XML to deflate).
std::vector<DeflatedPart> deflatedWorksheets(std::vector<NewWorksheet>& sheets,
                                             const std::vector<WorksheetXmlOptions>& options,
                                             const std::vector<std::string>& partNames) {
    auto make = [&sheets, &options, &partNames](std::size_t i) {
        PieceQueue queue;
        std::future<DeflatedPart> deflated = startAside([&queue, &partNames, i] {
            PartDeflateStream stream(kNewSheetDeflateLevel, "part \"" + partNames[i] + "\"");
            std::string piece;
            while (queue.pop(piece)) stream.add(piece);
            return stream.finish();
        });
        try {
            writeWorksheetXml(sheets[i], options[i], kXmlPieceBytes,
                              [&queue](std::string&& piece) { queue.push(std::move(piece)); });
        } catch (...) {
            // The deflate ends with what it has; its thread is waited for as the future goes.
            queue.close();
            throw;
        }
        queue.close();
        std::future<void> released =
            startAside([&sheets, i] { const NewWorksheet released = std::move(sheets[i]); });
        DeflatedPart part = deflated.get();
        released.get();
        return part;
    };
    std::vector<std::future<DeflatedPart>> later;
    for (std::size_t i = 1; i < sheets.size(); ++i)
        later.push_back(startAside([&make, i] { return make(i); }));
    std::vector<DeflatedPart> parts(sheets.size());
    // Each thread's result is taken before anything here can throw past the futures, whose
    // destructors wait for their threads.
    std::exception_ptr failure;
    auto take = [&](std::size_t i, auto&& result) {
        try {
            parts[i] = result();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    };
    if (!sheets.empty()) take(0, [&] { return make(0); });
    for (std::size_t k = 0; k < later.size(); ++k) take(k + 1, [&] { return later[k].get(); });
    if (failure) std::rethrow_exception(failure);
    return parts;
}

void add(ZipWriter& writer, const std::string& name, Edits::Part part) {
    if (part.spliced) {
        writer.addSpliced(name, std::move(*part.spliced));
    } else {
        writer.addBytes(name, std::move(part.bytes), part.level);
    }
}

}  // namespace

std::string packageWithNewSheets(const XlsxWorkbook& input, std::vector<NewWorksheet> sheets) {
    const Package& package = input.package;
    const std::string& path = package.path();
    const Namespaces& namespaces = *input.namespaces;
    Edits edits;

    std::string relationshipsPart = relationshipsPartOf(input.workbookPart);
    XmlDocument relationships =
        package.has(relationshipsPart)
            ? XmlDocument::parse(package, relationshipsPart, kMaxSmallPartBytes)
            : emptyRelationships(path, relationshipsPart);
    XmlDocument contentTypes =
        XmlDocument::parse(package, std::string(kContentTypesPart), kMaxSmallPartBytes);
    XmlDocument workbook = XmlDocument::parse(package, input.workbookPart, kMaxSmallPartBytes);

    // Each sheet in turn after the last, so the last one added is the active tab.
    std::vector<std::string> sheetPartNames;
    std::vector<std::string> titles;
    for (const NewWorksheet& sheet : sheets) {
        std::string sheetPart = newSheetPartName(input, sheetPartNames);
        std::string relationshipId =
            addRelationship(relationships, std::string(namespaces.relationships) + "/worksheet",
                            relativeTarget(input.workbookPart, sheetPart), path, relationshipsPart);
        setContentTypeOverride(contentTypes, sheetPart, kWorksheetContentType, path);
        AddedSheet added =
            addSheetToWorkbook(workbook, sheet.name, relationshipId, path, input.workbookPart);
        if (sheet.printTitleRows > 0) {
            setPrintTitles(workbook, added.index, added.name, sheet.printTitleRows, path,
                           input.workbookPart, sheet.printTitleColumns);
        }
        sheetPartNames.push_back(sheetPart);
        titles.push_back(textToUtf8(added.name));
    }

    // One cell format for each look any of the sheets takes.
    const std::vector<CellLook> looks = looksOfSheets(sheets);
    std::map<CellLook, int> formats;
    if (!looks.empty()) formats = addCellFormats(input, relationships, contentTypes, edits, looks);
    std::vector<WorksheetXmlOptions> xmlOptions(sheets.size());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        WorksheetXmlOptions& options = xmlOptions[i];
        options.namespaces = &namespaces;
        options.selected = i + 1 == sheets.size();
        if (!looks.empty()) {
            options.centredFormat = centredFormatOf(sheets[i], formats);
            options.formats = &formats;
        }
    }
    std::vector<DeflatedPart> sheetParts = deflatedWorksheets(sheets, xmlOptions, sheetPartNames);

    addAppTitles(input, titles, edits);
    deselectOtherSheets(input, edits);
    edits.put(package, input.workbookPart, workbook.save(), kSmallPartDeflateLevel);
    edits.put(package, relationshipsPart, relationships.save(), kSmallPartDeflateLevel);
    edits.put(package, std::string(kContentTypesPart), contentTypes.save(), kSmallPartDeflateLevel);

    // Unchanged entries keep their place and their compressed bytes; new parts come last.
    ZipWriter writer("the new package of file \"" + path + "\"");
    std::set<std::string> folders;
    for (std::uint64_t i = 0; i < package.entryCount(); ++i) {
        // Some writers store a folder entry twice; a zip can hold it once, and it holds nothing.
        const std::string& name = package.entryName(i);
        if (!name.empty() && name.back() == '/' && !folders.insert(name).second) continue;
        auto replaced = edits.replaced.find(i);
        if (replaced == edits.replaced.end()) {
            writer.addCopy(package.handle(), i);
        } else {
            add(writer, package.entryName(i), std::move(replaced->second));
        }
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        writer.addDeflated(sheetPartNames[i], std::move(sheetParts[i]));
    }
    for (auto& [name, part] : edits.added) add(writer, name, std::move(part));
    return writer.finish();
}

}  // namespace cs
