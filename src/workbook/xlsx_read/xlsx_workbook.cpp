/*
 * Opens a spreadsheet package by following its relationships: from the package to the workbook
 * part, and from there to the parts of its sheets and its shared strings. openXlsxWorkbook fills
 * one XlsxWorkbook step by step, and the order matters, since later helpers read the part name and
 * the namespace flavour that earlier steps stored. A sheet or shared-strings part that is missing
 * fails the opening itself, not a later read. Cell values are read afterwards, one sheet at a
 * time, by readXlsxWorksheet.
 */
#include "workbook/xlsx_read/xlsx_workbook.h"

#include <unordered_map>

#include "base/failure.h"
#include "workbook/limits.h"
#include "workbook/xlsx_read/part_content_type.h"
#include "workbook/xlsx_read/relationships.h"
#include "workbook/xlsx_read/shared_strings.h"
#include "workbook/xlsx_read/worksheet_reader.h"
#include "workbook/xml/xml_document.h"

namespace cs {
namespace {

constexpr std::string_view kMicrosoftRelationshipsNs =
    "http://schemas.microsoft.com/office/2006/relationships";
constexpr std::string_view kBinaryWorkbookContentType =
    "application/vnd.ms-excel.sheet.binary.macroEnabled.main";
// Workbooks, templates and add-ins that carry a macro project.
constexpr std::string_view kMacroContentTypes[] = {
    "application/vnd.ms-excel.sheet.macroEnabled.main+xml",
    "application/vnd.ms-excel.template.macroEnabled.main+xml",
    "application/vnd.ms-excel.addin.macroEnabled.main+xml",
};

Failure notAWorkbook(const Package& package, const std::string& why) {
    return Failure(ErrorNumber::WorkbookCannotBeOpened, "file \"" + package.path() + "\": " + why);
}

// A relationship type of the transitional or the strict flavour ("worksheet" in either URI).
bool isOfficeType(const std::string& type, std::string_view name) {
    for (const Namespaces* ns : {&kTransitional, &kStrict}) {
        // The exact length is compared first: it refuses a longer type, such as one ending in
        // "/worksheets", and keeps the positions used below inside the string.
        if (type.size() == ns->relationships.size() + 1 + name.size() &&
            type.compare(0, ns->relationships.size(), ns->relationships) == 0 &&
            type[ns->relationships.size()] == '/' &&
            type.compare(ns->relationships.size() + 1, name.size(), name) == 0) {
            return true;
        }
    }
    return false;
}

bool isMicrosoftType(const std::string& type, std::string_view name) {
    return type.size() == kMicrosoftRelationshipsNs.size() + 1 + name.size() &&
           type.compare(0, kMicrosoftRelationshipsNs.size(), kMicrosoftRelationshipsNs) == 0 &&
           type[kMicrosoftRelationshipsNs.size()] == '/' &&
           type.compare(kMicrosoftRelationshipsNs.size() + 1, name.size(), name) == 0;
}

// The parts we follow form a tree from the package down (package -> workbook -> sheets and
// shared strings). A relationship that leads back to the workbook or to a relationships part
// would have us read the workbook as a sheet, or a part list as a workbook: refused as a loop.
void refuseLoop(const XlsxWorkbook& book, const std::string& relsPart, const Relationship& rel) {
    // workbookPart is still empty while findWorkbookPart runs, so at that hop just the test for a
    // relationships part applies. Names are compared in normalized form, not as spelled.
    bool toWorkbook = !book.workbookPart.empty() && Package::normalizedName(rel.partName) ==
                                                        Package::normalizedName(book.workbookPart);
    if (!toWorkbook && !isRelationshipsPart(rel.partName)) return;
    throw notAWorkbook(book.package, "part \"" + relsPart + "\" relationship \"" + rel.id +
                                         "\" leads back to part \"" + rel.partName + "\", a loop");
}

SheetEntry::Kind sheetKind(const std::string& type) {
    if (isOfficeType(type, "worksheet")) return SheetEntry::Kind::Worksheet;
    if (isOfficeType(type, "chartsheet")) return SheetEntry::Kind::Chartsheet;
    if (isOfficeType(type, "dialogsheet")) return SheetEntry::Kind::Dialogsheet;
    if (isMicrosoftType(type, "xlMacrosheet") || isMicrosoftType(type, "xlIntlMacrosheet")) {
        return SheetEntry::Kind::Macrosheet;
    }
    // An unknown type does not fail the opening; the sheet is listed with this kind.
    return SheetEntry::Kind::Other;
}

// The package's main part, named by the officeDocument relationship of the package itself:
// writers put the workbook wherever they like (not always at xl/workbook.xml).
std::string findWorkbookPart(const XlsxWorkbook& book) {
    const Package& package = book.package;
    // The empty name stands for the package itself. The first internal officeDocument relationship
    // decides, and later ones are not looked at.
    for (const Relationship& rel : readRelationships(package, "")) {
        if (!rel.external && isOfficeType(rel.type, "officeDocument")) {
            refuseLoop(book, relationshipsPartOf(""), rel);
            if (!package.has(rel.partName)) {
                throw notAWorkbook(package, "the package has no part \"" + rel.partName +
                                                "\", which _rels/.rels names as its workbook");
            }
            return rel.partName;
        }
    }
    throw notAWorkbook(package,
                       "the package names no workbook part (no officeDocument "
                       "relationship in _rels/.rels)");
}

void checkContentType(XlsxWorkbook& book) {
    std::string type = contentTypeOfPart(book.package, book.workbookPart);
    // A binary workbook's main part is not XML, so it has to be caught before openXlsxWorkbook
    // parses the part; the message can then say what to do instead.
    if (type == kBinaryWorkbookContentType) {
        throw notAWorkbook(book.package,
                           "binary workbooks (.xlsb) are not supported; save it as .xlsx");
    }
    for (std::string_view macro : kMacroContentTypes) {
        if (type == macro) book.macroEnabled = true;
    }
}

// Returns null when the sheet has no id in either namespace. Otherwise the pointer goes into the
// document's own memory and is valid only while that document lives. `ns` must be kTransitional or
// kStrict itself, not a copy, because the flavour is told by its address.
const char* sheetRelationshipId(pugi::xml_node sheet, const Namespaces& ns) {
    pugi::xml_attribute id = attributeNs(sheet, ns.relationships, "id");
    // A strict workbook may still use the transitional relationship namespace, and back.
    if (!id)
        id = attributeNs(sheet, (&ns == &kStrict ? kTransitional : kStrict).relationships, "id");
    return id ? id.value() : nullptr;
}

void readSheetList(XlsxWorkbook& book, pugi::xml_node root,
                   const std::vector<Relationship>& relationships) {
    const Package& package = book.package;
    const std::string place = "part \"" + book.workbookPart + "\"";
    std::unordered_map<std::string, const Relationship*> byId;
    // The map points into `relationships`, which has to outlive it. emplace keeps the first entry
    // when an id occurs twice.
    for (const Relationship& rel : relationships) byId.emplace(rel.id, &rel);

    // With no <sheets> element this is a null node without children, so the loop does nothing and
    // the check after it reports that no sheets are listed.
    pugi::xml_node sheets = childNs(root, book.namespaces->spreadsheet, "sheets");
    for (pugi::xml_node node : sheets.children()) {
        // Comments and elements of another name or namespace between the sheets are passed over;
        // the rest are listed in document order.
        if (node.type() != pugi::node_element || localName(node) != "sheet" ||
            namespaceOf(node) != book.namespaces->spreadsheet) {
            continue;
        }
        SheetEntry sheet;
        std::string nameUtf8 = node.attribute("name").value();
        std::string where = place + " sheet \"" + nameUtf8 + "\"";
        sheet.name = textFromUtf8(nameUtf8, "file \"" + package.path() + "\": " + where);
        const char* id = sheetRelationshipId(node, *book.namespaces);
        // Must come before the lookup, which builds a std::string from the pointer.
        if (id == nullptr) throw notAWorkbook(package, where + " has no relationship id");
        auto it = byId.find(id);
        if (it == byId.end() || it->second->external) {
            throw notAWorkbook(package, where + " names relationship \"" + std::string(id) +
                                            "\", which \"" +
                                            relationshipsPartOf(book.workbookPart) +
                                            "\" does not hold as a part of the package");
        }
        const Relationship& rel = *it->second;
        refuseLoop(book, relationshipsPartOf(book.workbookPart), rel);
        // Tested for every listed sheet, so one missing part fails the opening even if that sheet
        // would not be read.
        if (!package.has(rel.partName)) {
            throw notAWorkbook(package, "the package has no part \"" + rel.partName +
                                            "\", the part of sheet \"" + nameUtf8 + "\"");
        }
        sheet.relationshipId = id;
        sheet.partName = rel.partName;
        sheet.kind = sheetKind(rel.type);
        book.sheets.push_back(std::move(sheet));
    }
    if (book.sheets.empty()) throw notAWorkbook(package, place + " lists no sheets");
}

// Takes the first internal sharedStrings relationship. Having none is no fault: sharedStringsPart
// stays empty, and readXlsxWorksheet then loads no table.
void findSharedStrings(XlsxWorkbook& book, const std::vector<Relationship>& relationships) {
    for (const Relationship& rel : relationships) {
        if (rel.external || !isOfficeType(rel.type, "sharedStrings")) continue;
        refuseLoop(book, relationshipsPartOf(book.workbookPart), rel);
        if (!book.package.has(rel.partName)) {
            throw notAWorkbook(book.package, "the package has no part \"" + rel.partName +
                                                 "\", the workbook's shared strings");
        }
        book.sharedStringsPart = rel.partName;
        return;
    }
}

}  // namespace

XlsxWorkbook openXlsxWorkbook(const std::string& path) {
    return openXlsxWorkbook(Package::open(path));
}

XlsxWorkbook openXlsxWorkbook(Package package) {
    // Two relationship hops, package -> workbook -> sheet, and no further: chains through other
    // parts are never followed, so no chain can be long; one that turns back is refused.
    XlsxWorkbook book{std::move(package), {}, &kTransitional, false, {}, {}};
    // From here on the package is reached through `book`, as `package` has been moved from. The
    // part name must be stored before its content type can be looked up.
    book.workbookPart = findWorkbookPart(book);
    checkContentType(book);

    // `root` is a handle into this document, so the document has to stay alive until readSheetList
    // is done.
    XmlDocument workbook = XmlDocument::parse(book.package, book.workbookPart, kMaxSmallPartBytes);
    pugi::xml_node root = workbook.root();
    // The root's own namespace tells transitional from strict; null means it is neither. The
    // answer is stored before readSheetList, which finds <sheets> and the relationship ids by it.
    const Namespaces* namespaces = namespacesFor(namespaceOf(root));
    if (namespaces == nullptr || localName(root) != "workbook") {
        throw notAWorkbook(book.package, "part \"" + book.workbookPart +
                                             "\" is not a spreadsheet workbook (its root is <" +
                                             root.name() + ">)");
    }
    book.namespaces = namespaces;

    std::vector<Relationship> relationships = readRelationships(book.package, book.workbookPart);
    readSheetList(book, root, relationships);
    findSharedStrings(book, relationships);
    return book;
}

SheetCells readXlsxWorksheet(const XlsxWorkbook& workbook, const SheetEntry& sheet,
                             const KeptColumns& columns) {
    // The table is loaded on each call, so reading several sheets loads it several times.
    // sheet.kind is not checked: choosing a sheet whose part is a worksheet is up to the caller.
    SharedStrings strings;
    if (!workbook.sharedStringsPart.empty()) {
        strings = readSharedStrings(workbook.package, workbook.sharedStringsPart);
    }
    return readWorksheetPart(workbook.package, sheet.partName, strings, columns);
}

SheetCells readXlsxWorksheet(const XlsxWorkbook& workbook, const SheetEntry& sheet,
                             std::int32_t keptColumns) {
    return readXlsxWorksheet(workbook, sheet, KeptColumns::leftmost(keptColumns));
}

}  // namespace cs
