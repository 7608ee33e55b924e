/*
 * Adds one worksheet title to a document's extended properties, which keep two lists in step:
 * <HeadingPairs> holds name and count pairs, and <TitlesOfParts> holds the titles of all headings
 * in one run. addWorksheetTitle first reads and checks both, and returns false before the first
 * change when they lack the expected shape, so a refused document is left as it was. Then it
 * inserts the title at the end of the worksheets' stretch and raises the count and the vector's
 * size to match.
 */
#include "workbook/xlsx_write/app_properties_edit.h"

#include <cerrno>
#include <cstdlib>

namespace cs {
namespace {

std::vector<pugi::xml_node> elementChildren(pugi::xml_node node, std::string_view local) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node child : node.children()) {
        // An empty `local` takes any element. The namespace is not compared, and whitespace text
        // and comments are left out.
        if (child.type() == pugi::node_element && (local.empty() || localName(child) == local)) {
            out.push_back(child);
        }
    }
    return out;
}

// The <vt:vector> inside a property element such as <HeadingPairs>.
pugi::xml_node vectorOf(pugi::xml_node root, std::string_view property) {
    pugi::xml_node holder = childNs(root, namespaceOf(root), property);
    if (!holder) return {};
    std::vector<pugi::xml_node> vectors = elementChildren(holder, "vector");
    return vectors.size() == 1 ? vectors[0] : pugi::xml_node();
}

// The single element inside a <vt:variant>.
pugi::xml_node variantValue(pugi::xml_node variant) {
    std::vector<pugi::xml_node> values = elementChildren(variant, "");
    return values.size() == 1 ? values[0] : pugi::xml_node();
}

bool parseCount(const char* text, long& out) {
    // strtol would accept leading spaces and a sign, so the first character must be a digit; this
    // refuses empty text too.
    if (*text < '0' || *text > '9') return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success.
    errno = 0;
    out = std::strtol(text, &end, 10);
    return errno == 0 && *end == '\0';
}

struct Heading {
    std::string name;
    pugi::xml_node countNode;
    long count = 0;
    long offset = 0;  // of its first title in TitlesOfParts
};

}  // namespace

bool addWorksheetTitle(XmlDocument& app, const std::string& title,
                       const std::vector<std::string>& worksheetTitles) {
    pugi::xml_node root = app.root();
    pugi::xml_node pairsVector = vectorOf(root, "HeadingPairs");
    pugi::xml_node titlesVector = vectorOf(root, "TitlesOfParts");
    if (!pairsVector || !titlesVector) return false;

    std::vector<pugi::xml_node> variants = elementChildren(pairsVector, "variant");
    if (variants.size() % 2 != 0) return false;
    std::vector<Heading> headings;
    long total = 0;
    for (std::size_t i = 0; i < variants.size(); i += 2) {
        Heading heading;
        pugi::xml_node name = variantValue(variants[i]);
        heading.countNode = variantValue(variants[i + 1]);
        if (!name || !heading.countNode) return false;
        heading.name = name.text().get();
        if (!parseCount(heading.countNode.text().get(), heading.count)) return false;
        // With Worksheets 2 and Named Ranges 1 the offsets are 0 and 2, and the total is 3.
        heading.offset = total;
        total += heading.count;
        headings.push_back(heading);
    }
    std::vector<pugi::xml_node> titles = elementChildren(titlesVector, "");
    if (static_cast<long>(titles.size()) != total) return false;

    // Finds the worksheets by their titles when no heading is the English word, say in a localized
    // file. worksheetTitles must hold the titles before the addition, in the same order.
    auto titlesMatch = [&](const Heading& heading) {
        if (heading.count != static_cast<long>(worksheetTitles.size())) return false;
        for (long i = 0; i < heading.count; ++i) {
            if (worksheetTitles[static_cast<std::size_t>(i)] !=
                titles[static_cast<std::size_t>(heading.offset + i)].text().get()) {
                return false;
            }
        }
        return true;
    };
    const Heading* worksheets = nullptr;
    for (const Heading& heading : headings) {
        if (heading.name == "Worksheets") worksheets = &heading;
    }
    for (const Heading& heading : headings) {
        if (worksheets == nullptr && titlesMatch(heading)) worksheets = &heading;
    }
    if (worksheets == nullptr) return false;

    // Written like the titles around it, or like the vector's own prefix when it has none.
    std::string element = titles.empty() ? std::string() : titles[0].name();
    if (element.empty()) {
        std::string_view vector = titlesVector.name();
        // "vt:vector" has its colon at 2, which gives "vt:lpstr"; a plain "vector" gives "lpstr".
        std::size_t colon = vector.find(':');
        element = (colon == std::string_view::npos ? std::string()
                                                   : std::string(vector.substr(0, colon + 1))) +
                  "lpstr";
    }
    long end = worksheets->offset + worksheets->count;
    pugi::xml_node added;
    // Offset 0 and count 2 give an end of 2: the title goes after titles[1], ahead of the next
    // heading's first. An end of 0 means no title comes before the new one, so it goes to the
    // front, or stands alone in an empty vector.
    if (end > 0) {
        added = titlesVector.insert_child_after(element.c_str(),
                                                titles[static_cast<std::size_t>(end - 1)]);
    } else if (!titles.empty()) {
        added = titlesVector.insert_child_before(element.c_str(), titles[0]);
    } else {
        added = titlesVector.append_child(element.c_str());
    }
    added.text().set(title.c_str());
    worksheets->countNode.text().set(worksheets->count + 1);
    pugi::xml_attribute size = titlesVector.attribute("size");
    if (!size) size = titlesVector.append_attribute("size");
    // `titles` was collected before the insertion, so the new element is added to its size here.
    size.set_value(static_cast<unsigned long long>(titles.size() + 1));
    return true;
}

}  // namespace cs
