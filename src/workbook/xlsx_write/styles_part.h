#pragma once

#include <string>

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

}  // namespace cs
