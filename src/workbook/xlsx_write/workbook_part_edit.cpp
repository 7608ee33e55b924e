/*
 * Edits an already parsed workbook part in its pugixml tree: one entry point appends a sheet
 * element and makes its tab active, the other writes a sheet's print titles as a defined name.
 * Both check the root first, and their own errors are thrown before the tree is changed. Elements
 * are found by namespace URI but created by plain qualified name, so each creation first looks up
 * the prefix in scope at its parent. The index that adding a sheet returns is its tab position,
 * the same number that print titles take to scope their name.
 */
#include "workbook/xlsx_write/workbook_part_edit.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "base/failure.h"
#include "workbook/sheet/cell_reference.h"
#include "workbook/sheet/sheet_name.h"
#include "workbook/xml/namespaces.h"

namespace cs {
namespace {

constexpr std::uint64_t kMaxSheetId = 4294967295u;  // sheetId is an xsd:unsignedInt

// The whole text must be decimal digits. The first character is tested because strtoull itself
// would skip white space and accept a sign, wrapping "-1" to a huge value; the test also turns
// away an empty string. On failure `out` is left as it was.
bool parseUnsigned(const char* text, std::uint64_t& out) {
    if (*text < '0' || *text > '9') return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but never clears it, so an older error would otherwise be
    // taken for one here.
    errno = 0;
    unsigned long long value = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

// The prefix comes with its colon, ready to be put before a local name. It is empty where the
// namespace is the default one, and the lookup's result is not passed on.
std::string prefixOrEmpty(pugi::xml_node node, std::string_view uri) {
    std::string prefix;
    prefixFor(node, uri, prefix);
    return prefix;
}

// The next sheetId after the largest; the smallest unused one when that would not fit.
std::uint64_t nextSheetId(const std::vector<pugi::xml_node>& sheets) {
    std::set<std::uint64_t> used;
    for (pugi::xml_node sheet : sheets) {
        std::uint64_t id = 0;
        // A missing or malformed sheetId is passed over, so it neither stops the edit nor counts
        // as used.
        if (parseUnsigned(sheet.attribute("sheetId").value(), id)) used.insert(id);
    }
    if (used.empty()) return 1;
    // Ids 1 and 7 give 8; ids 1, 2 and 4294967295 leave no room above, so the search from 1 gives
    // 3.
    if (*used.rbegin() < kMaxSheetId) return *used.rbegin() + 1;
    std::uint64_t id = 1;
    while (used.count(id)) ++id;
    return id;
}

// The r:id attribute name in a prefix bound to the relationships namespace at `sheets`,
// declaring one on `sheet` when the document has none.
std::string relationshipAttributeName(pugi::xml_node sheets, pugi::xml_node sheet,
                                      std::string_view relationshipsUri) {
    std::string prefix;
    // An empty prefix will not do here: an attribute without a prefix is in no namespace, even
    // where a default one is declared.
    if (prefixFor(sheets, relationshipsUri, prefix) && !prefix.empty()) return prefix + "id";
    std::string name = "r";
    // Tries r, r1, r2 and so on until one is unbound at `sheets`, so the new declaration does not
    // hide a binding already in scope.
    for (int n = 1; !namespaceForPrefix(sheets, name).empty(); ++n) name = "r" + std::to_string(n);
    sheet.append_attribute(("xmlns:" + name).c_str())
        .set_value(std::string(relationshipsUri).c_str());
    return name + ":id";
}

// Makes the new sheet the active tab of the first workbook window, which is the one the new
// sheet's own view (workbookViewId 0) belongs to.
void activate(pugi::xml_node root, pugi::xml_node sheets, std::string_view uri, int index,
              int sheetCount) {
    std::string prefix = prefixOrEmpty(root, uri);
    pugi::xml_node bookViews = childNs(root, uri, "bookViews");
    // The schema wants <bookViews> ahead of <sheets>, hence the insertion before it and not at the
    // end of the root.
    if (!bookViews) bookViews = root.insert_child_before((prefix + "bookViews").c_str(), sheets);
    pugi::xml_node view = childNs(bookViews, uri, "workbookView");
    if (!view) {
        view = bookViews.append_child((prefixOrEmpty(bookViews, uri) + "workbookView").c_str());
    }
    pugi::xml_attribute activeTab = view.attribute("activeTab");
    if (!activeTab) activeTab = view.append_attribute("activeTab");
    activeTab.set_value(index);
    // The first tab shown in the tab bar must be a sheet that exists.
    pugi::xml_attribute firstSheet = view.attribute("firstSheet");
    std::uint64_t first = 0;
    // With 4 sheets a firstSheet of 3 stays, while 4 or unreadable text is removed, which leaves
    // the schema's default of 0.
    if (firstSheet && (!parseUnsigned(firstSheet.value(), first) ||
                       first >= static_cast<std::uint64_t>(sheetCount))) {
        view.remove_attribute(firstSheet);
    }
}

// The workbook part's root and its flavour's URI; error 1004 when it is not a workbook.
pugi::xml_node workbookRoot(XmlDocument& workbook, const std::string& place) {
    pugi::xml_node root = workbook.root();
    if (localName(root) != "workbook" || namespacesFor(namespaceOf(root)) == nullptr) {
        throw Failure(ErrorNumber::WorkbookCannotBeOpened, place + " is not a workbook part");
    }
    return root;
}

}  // namespace

std::string printTitlesFormula(const Text& name, std::int32_t rows, std::int32_t columns) {
    std::string quoted = "'";
    // Going byte by byte is sound in UTF-8, where an apostrophe's byte never occurs inside a
    // longer sequence. O'Brien with 2 rows and 3 columns gives 'O''Brien'!$A:$C,'O''Brien'!$1:$2.
    for (char c : textToUtf8(name)) {
        quoted += c;
        if (c == '\'') quoted += c;
    }
    quoted += "'!";
    const std::string titleRows = quoted + "$1:$" + std::to_string(rows);
    if (columns <= 0) return titleRows;
    return quoted + "$A:$" + columnName(columns) + "," + titleRows;
}

void setPrintTitles(XmlDocument& workbook, int index, const Text& name, std::int32_t rows,
                    const std::string& packagePath, const std::string& partName,
                    std::int32_t columns) {
    const std::string place = "file \"" + packagePath + "\": part \"" + partName + "\"";
    pugi::xml_node root = workbookRoot(workbook, place);
    const std::string_view uri = namespaceOf(root);
    pugi::xml_node names = childNs(root, uri, "definedNames");
    if (!names) {
        // After <sheets> and what the schema puts between it and <definedNames>.
        pugi::xml_node after = childNs(root, uri, "sheets");
        // Listed in schema order, so the last one present decides the place.
        for (const char* between : {"functionGroups", "externalReferences"}) {
            if (pugi::xml_node node = childNs(root, uri, between)) after = node;
        }
        if (!after)
            throw Failure(ErrorNumber::WorkbookCannotBeOpened, place + " has no sheet list");
        names = root.insert_child_after((prefixOrEmpty(root, uri) + "definedNames").c_str(), after);
    }
    const std::string scope = std::to_string(index);
    for (pugi::xml_node node = names.first_child(); node;) {
        // Taken before the removal, since a removed node can no longer be asked for its sibling.
        pugi::xml_node next = node.next_sibling();
        // The scope is compared as text. A name without localSheetId yields an empty string, which
        // equals no index, so workbook-wide names are kept.
        if (node.type() == pugi::node_element && localName(node) == "definedName" &&
            std::string_view(node.attribute("name").value()) == "_xlnm.Print_Titles" &&
            scope == node.attribute("localSheetId").value()) {
            names.remove_child(node);
        }
        node = next;
    }
    pugi::xml_node title = names.append_child((prefixOrEmpty(names, uri) + "definedName").c_str());
    title.append_attribute("name").set_value("_xlnm.Print_Titles");
    title.append_attribute("localSheetId").set_value(index);
    title.append_child(pugi::node_pcdata)
        .set_value(printTitlesFormula(name, rows, columns).c_str());
}

AddedSheet addSheetToWorkbook(XmlDocument& workbook, const Text& wantedName,
                              const std::string& relationshipId, const std::string& packagePath,
                              const std::string& partName) {
    std::string place = "file \"" + packagePath + "\": part \"" + partName + "\"";
    pugi::xml_node root = workbook.root();
    std::string_view uri = namespaceOf(root);
    const Namespaces* flavour = namespacesFor(uri);
    if (localName(root) != "workbook" || flavour == nullptr) {
        throw Failure(ErrorNumber::WorkbookCannotBeOpened, place + " is not a workbook part");
    }
    pugi::xml_node sheetsNode = childNs(root, uri, "sheets");
    if (!sheetsNode) {
        throw Failure(ErrorNumber::WorkbookCannotBeOpened, place + " has no sheet list");
    }

    std::vector<pugi::xml_node> sheets;
    std::vector<Text> names;
    for (pugi::xml_node node : sheetsNode.children()) {
        if (node.type() == pugi::node_element && localName(node) == "sheet" &&
            namespaceOf(node) == uri) {
            sheets.push_back(node);
            names.push_back(textFromUtf8(node.attribute("name").value(), place));
        }
    }

    AddedSheet added;
    added.name = uniqueSheetName(wantedName, names, place);
    // The count before the insertion is the new sheet's 0-based position. Being last, it shifts no
    // other sheet, so the localSheetId of existing defined names still fits.
    added.index = static_cast<int>(sheets.size());

    std::string qualified = prefixOrEmpty(sheetsNode, uri) + "sheet";
    pugi::xml_node sheet = sheets.empty()
                               ? sheetsNode.append_child(qualified.c_str())
                               : sheetsNode.insert_child_after(qualified.c_str(), sheets.back());
    sheet.append_attribute("name").set_value(textToUtf8(added.name).c_str());
    // `sheets` was gathered before the new element was made, so only the older ids are looked at.
    sheet.append_attribute("sheetId").set_value(
        static_cast<unsigned long long>(nextSheetId(sheets)));
    std::string idName = relationshipAttributeName(sheetsNode, sheet, flavour->relationships);
    sheet.append_attribute(idName.c_str()).set_value(relationshipId.c_str());

    activate(root, sheetsNode, uri, added.index, added.index + 1);
    return added;
}

}  // namespace cs
