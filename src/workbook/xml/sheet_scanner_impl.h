#pragma once

// The definitions of XmlScanner's members, for the one source file of each walk that
// instantiates it (`template class XmlScanner<TheWalk>;`). Kept out of sheet_scanner.h so that
// the walks' other users compile only the declarations.

#include "workbook/xml/sheet_scanner_feed.h"
#include "workbook/xml/sheet_scanner_tags.h"
#include "workbook/xml/sheet_scanner_text.h"
#include "workbook/xml/sheet_scanner_usual_cell.h"
