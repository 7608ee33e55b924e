#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "workbook/xml/namespaces.h"

namespace cs {

struct CentredStyles {
    std::string xml;  // the whole styles part
    int formatIndex;  // the centred cell format's index in <cellXfs>
};

// The styles part with one more cell format: the default format (cellXfs entry 0) with
// centred horizontal alignment, added after the existing ones. An existing part is edited in
// place, everything else in it kept; elements are matched by namespace URI. With no existing
// part (nullptr) a minimal one is made in the flavour `namespaces`. Malformed XML, a DTD or a
// root that is not a styles sheet is error 1004 naming `partName` in `packagePath`.
CentredStyles withCentredFormat(const std::string* existingXml, const std::string& packagePath,
                                const std::string& partName, const Namespaces& namespaces);

// How a cell of a new sheet looks beyond the default format.
struct CellLook {
    bool centred = false;               // centred horizontal alignment
    bool bold = false;                  // the default font in bold
    std::optional<std::uint32_t> fill;  // a solid fill's colour as 0xRRGGBB
    int places = -1;                    // a number's fixed decimal places; -1 for General

    bool plain() const { return !centred && !bold && !fill && places < 0; }
    bool operator<(const CellLook& other) const {
        return std::tie(centred, bold, fill, places) <
               std::tie(other.centred, other.bold, other.fill, other.places);
    }
};

struct FormattedStyles {
    std::string xml;                // the whole styles part
    std::map<CellLook, int> index;  // each look's cell format, an index into <cellXfs>
};

// The styles part with one more cell format for each of `looks`: the default format (cellXfs
// entry 0) with centred alignment, the default font (fonts entry 0) made bold, a solid fill,
// and a number format of fixed places (0 and 0.00 built in, others added to <numFmts>), as
// each look asks; a bold font, each fill colour and each number format are added once. Everything
// else is as withCentredFormat says: the part is edited in place, or made when there is none.
FormattedStyles withCellFormats(const std::string* existingXml, const std::string& packagePath,
                                const std::string& partName, const Namespaces& namespaces,
                                const std::vector<CellLook>& looks);

}  // namespace cs
