/*
 * Checks that findFieldColumns locates the storey, label, section, value and unique name columns
 * from the names in row 2, and that a missing required name throws a Failure listing the names
 * found.
 */
#include "intake/field_columns.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "support/memory_host.h"

namespace cs {
namespace {

using test::MemoryHost;
using test::num;
using test::txt;

// The first name goes to column 1, so a name's index plus one is the column expected.
MemoryHost namedRow(const std::vector<CellValue>& names) {
    MemoryHost host;
    for (std::size_t i = 0; i < names.size(); ++i)
        host.set(2, static_cast<std::int32_t>(i) + 1, names[i]);
    return host;
}

// A name must match as a whole: "AsMin" in column 6 is passed over and "as " in column 7 wins over
// column 8. The number in column 4 does no harm.
TEST(FieldColumns, FoundByNameWhateverTheirCaseBlanksAndPlace) {
    MemoryHost host = namedRow({txt(u"Label"), txt(u" STORY"), txt(u"Unique Name"), num(4),
                                txt(u"Design Section"), txt(u"AsMin"), txt(u"as "), txt(u"As")});
    FieldColumns columns = findFieldColumns(host, host.range.columnCount);
    EXPECT_EQ(columns.level, 2);
    EXPECT_EQ(columns.label, 1);
    EXPECT_EQ(columns.uniqueName, 3);
    EXPECT_EQ(columns.section, 5);
    EXPECT_EQ(columns.value, 7);  // the first column that names it

    MemoryHost plain = namedRow({txt(u"Story"), txt(u"Label"), txt(u"DesignSect"), txt(u"As")});
    // 0 stands for an absent unique name, which is no failure.
    EXPECT_EQ(findFieldColumns(plain, 4).uniqueName, 0);
    EXPECT_EQ(findFieldColumns(plain, 4).section, 3);
}

// "Section" alone is not accepted. The list leaves out the number in column 3 and escapes the line
// break.
TEST(FieldColumns, AMissingNameIsError13NamingTheNamesRowTwoHolds) {
    MemoryHost host =
        namedRow({txt(u"Story"), txt(u"Label"), num(3), txt(u"Section"), txt(u"As\nreq")});
    try {
        findFieldColumns(host, host.range.columnCount);
        FAIL() << "found";
    } catch (const Failure& f) {
        EXPECT_EQ(f.report(),
                  "error 13: Type mismatch: row 2 names no section field \"DesignSect\" or "
                  "\"Design Section\" (--fields auto finds the fields by name); it names "
                  "\"Story\", \"Label\", \"Section\", \"As\\nreq\"");
    }
}

}  // namespace
}  // namespace cs
