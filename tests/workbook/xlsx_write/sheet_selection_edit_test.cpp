// Clearing the tab selection of a sheet in a package: the sheet's deflated data is reused past
// its start where that is sound, and the sheet is written whole where not. Either way the new
// entry must inflate to the sheet without the attribute, with the right CRC, for libzip,
// Info-ZIP's unzip and Python's zipfile alike.

#include "workbook/xlsx_write/sheet_selection_edit.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>
#include <zlib.h>

#include <memory>

#include "support/paths.h"
#include "support/program_run.h"
#include "support/raw_deflate.h"
#include "support/zip_builder.h"
#include "support/zip_contents.h"
#include "workbook/package/deflate_splice.h"
#include "workbook/package/package.h"
#include "workbook/package/zip_writer.h"

namespace cs {
namespace {

using test::rawInflate;

const std::string kSheetPart = "xl/worksheets/sheet1.xml";
const std::string kSelected = " tabSelected=\"1\"";
const std::string kViews =
    "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>";

std::string sheetXml(int rows) {
    std::string out = "<worksheet>" + kViews + "<sheetData>";
    unsigned state = 11;
    for (int r = 1; r <= rows; ++r) {
        state = state * 1103515245u + 12345u;
        out += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) +
               "\" t=\"s\"><v>" + std::to_string(r % 400) + "</v></c><c r=\"K" + std::to_string(r) +
               "\"><v>" + std::to_string((state >> 8) % 3000) + "</v></c></row>";
    }
    return out + "</sheetData></worksheet>";
}

// Letters with no repeats worth a match, so that zlib ends a block every 16 K or so of them.
std::string noise(std::size_t size) {
    std::string out;
    unsigned state = 5;
    while (out.size() < size) {
        state = state * 1103515245u + 12345u;
        out += static_cast<char>('a' + (state >> 16) % 26);
    }
    return out;
}

// A sheet deflated with a flush before a window has passed since the tab selection, after
// which the sheet views are copied from before the flush: a splice at the flush would make
// that copy refer to the wrong bytes.
struct Trap {
    std::string xml;
    std::string compressed;
};

Trap backReferenceTrap() {
    Trap out;
    const std::string before = "<worksheet>" + kViews + noise(16000);
    std::string after;
    for (int i = 0; i < 50; ++i) after += kViews + noise(40);
    after += "<sheetData/>" + noise(200000) + "</worksheet>";
    out.xml = before + after;
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    out.compressed.resize(deflateBound(&stream, out.xml.size()) + 64);
    stream.next_out = reinterpret_cast<Bytef*>(out.compressed.data());
    stream.avail_out = static_cast<uInt>(out.compressed.size());
    for (const auto& [piece, flush] : {std::pair{&before, Z_SYNC_FLUSH}, {&after, Z_FINISH}}) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece->data()));
        stream.avail_in = static_cast<uInt>(piece->size());
        deflate(&stream, flush);
    }
    out.compressed.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A zip of one deflated entry whose stream is given, since no zip writer takes one ready made.
std::string zipOfDeflated(const std::string& name, const std::string& compressed,
                          const std::string& inflated) {
    const auto crc = static_cast<std::uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(inflated.data()), inflated.size()));
    auto common = [&](std::string& out) {
        putLittleEndian(out, 20, 2);    // version needed
        putLittleEndian(out, 0, 2);     // flags
        putLittleEndian(out, 8, 2);     // deflated
        putLittleEndian(out, 0, 2);     // time
        putLittleEndian(out, 0x21, 2);  // 1 January 1980
        putLittleEndian(out, crc, 4);
        putLittleEndian(out, static_cast<std::uint32_t>(compressed.size()), 4);
        putLittleEndian(out, static_cast<std::uint32_t>(inflated.size()), 4);
        putLittleEndian(out, static_cast<std::uint32_t>(name.size()), 2);
        putLittleEndian(out, 0, 2);  // extra field
    };
    std::string out;
    putLittleEndian(out, 0x04034b50, 4);
    common(out);
    out += name + compressed;
    const auto directory = static_cast<std::uint32_t>(out.size());
    putLittleEndian(out, 0x02014b50, 4);
    putLittleEndian(out, 20, 2);  // made by
    common(out);
    putLittleEndian(out, 0, 2);  // comment
    putLittleEndian(out, 0, 2);  // disk
    putLittleEndian(out, 0, 2);  // internal attributes
    putLittleEndian(out, 0, 4);  // external attributes
    putLittleEndian(out, 0, 4);  // local header offset
    out += name;
    const auto directorySize = static_cast<std::uint32_t>(out.size()) - directory;
    putLittleEndian(out, 0x06054b50, 4);
    putLittleEndian(out, 0, 4);  // disks
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, directorySize, 4);
    putLittleEndian(out, directory, 4);
    putLittleEndian(out, 0, 2);  // comment
    return out;
}

// Writes `xml` as the only entry of a zip with Python's zipfile, deflated at `level`, or stored
// when it is 0.
void writeWithPython(const std::string& zipPath, const std::string& xml, int level) {
    test::TempDir folder;
    test::writeFileBytes(folder.file("sheet.xml"), xml);
    const char* script =
        "import sys, zipfile\n"
        "out, name, data, level = sys.argv[1:]\n"
        "level = int(level)\n"
        "method = zipfile.ZIP_DEFLATED if level else zipfile.ZIP_STORED\n"
        "with zipfile.ZipFile(out, 'w', method, compresslevel=level or None) as z:\n"
        "    z.write(data, arcname=name)\n";
    test::RunResult run = test::runExecutable(
        "/usr/bin/python3",
        {"-c", script, zipPath, kSheetPart, folder.file("sheet.xml"), std::to_string(level)});
    ASSERT_TRUE(run.exited && run.status == 0) << test::describeRun(run);
}

// A workbook of one sheet written by libxlsxwriter, selected as its first sheet is.
void writeWithLibxlsxwriter(const std::string& path, int rows) {
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Columns");
    for (int r = 0; r < rows; ++r) {
        worksheet_write_string(sheet, r, 0, ("Story" + std::to_string(25 - r % 25)).c_str(),
                               nullptr);
        worksheet_write_string(sheet, r, 1, ("C" + std::to_string(r % 400 + 1)).c_str(), nullptr);
        worksheet_write_number(sheet, r, 10, (r * 37) % 3000, nullptr);
    }
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
}

std::string entryBytes(const std::string& path, const std::string& name) {
    for (const test::ZipEntry& entry : test::readZipEntries(path)) {
        if (entry.name == name) return entry.bytes;
    }
    ADD_FAILURE() << path << " has no entry " << name;
    return {};
}

TEST(SheetSelectionEdit, EditedSheetInflatesToThePartWithoutTheAttribute) {
    enum class Writer { Libxlsxwriter, Python, ByHand };
    struct Case {
        const char* what;
        Writer writer;
        int level;  // Python's deflate level, 0 stored
        int rows;   // of libxlsxwriter's sheet
        std::string xml;
        bool spliced;
    };
    const Case cases[] = {
        {"libxlsxwriter, many blocks", Writer::Libxlsxwriter, 0, 6000, "", true},
        {"libxlsxwriter, one block", Writer::Libxlsxwriter, 0, 20, "", false},
        {"zipfile at level 1", Writer::Python, 1, 0, sheetXml(8000), true},
        {"zipfile at level 9", Writer::Python, 9, 0, sheetXml(8000), true},
        {"zipfile, stored", Writer::Python, 0, 0, sheetXml(3000), false},
        {"zipfile, one block", Writer::Python, 6, 0, sheetXml(50), false},
        {"a block that refers back into the edit", Writer::ByHand, 0, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir folder;
        const std::string input = folder.file("in.zip");
        if (c.writer == Writer::Python) {
            writeWithPython(input, c.xml, c.level);
        } else if (c.writer == Writer::ByHand) {
            Trap trap = backReferenceTrap();
            test::writeFileBytes(input, zipOfDeflated(kSheetPart, trap.compressed, trap.xml));
        } else {
            writeWithLibxlsxwriter(input, c.rows);
        }
        std::string expected = entryBytes(input, kSheetPart);
        const std::size_t at = expected.find(kSelected);
        ASSERT_NE(at, std::string::npos);
        expected.erase(at, kSelected.size());

        Package package = Package::open(input);
        std::optional<SheetWithoutSelection> edited = withoutTabSelection(package, kSheetPart, 3);
        ASSERT_TRUE(edited);
        EXPECT_EQ(edited->spliced.has_value(), c.spliced);
        ZipWriter writer("the test archive");
        if (edited->spliced) {
            writer.addSpliced(kSheetPart, std::move(*edited->spliced));
        } else {
            EXPECT_TRUE(edited->bytes == expected);
            writer.addBytes(kSheetPart, std::move(edited->bytes), 3);
        }
        const std::string output = folder.file("out.zip");
        test::writeFileBytes(output, writer.finish());

        // libzip checks the CRC as it reads to the end.
        EXPECT_TRUE(entryBytes(output, kSheetPart) == expected);
        test::RunResult unzip = test::runExecutable("/usr/bin/unzip", {"-tq", output});
        EXPECT_TRUE(unzip.exited && unzip.status == 0) << test::describeRun(unzip);
        test::RunResult python = test::runExecutable(
            "/usr/bin/python3", {"-c",
                                 "import sys, zipfile\n"
                                 "z = zipfile.ZipFile(sys.argv[1])\n"
                                 "assert z.testzip() is None\n"
                                 "sys.stdout.buffer.write(z.read(sys.argv[2]))\n",
                                 output, kSheetPart});
        EXPECT_TRUE(python.exited && python.status == 0) << test::describeRun(python);
        EXPECT_TRUE(python.standardOutput == expected);
    }
}

// The trap is real: reusing the stream from the flush does not give the edited sheet (here it
// refers back past the start).
TEST(SheetSelectionEdit, TrapHasABoundaryTooCloseToTheEdit) {
    const Trap trap = backReferenceTrap();
    std::size_t taken = 0;
    DeflateHeadReader reader(
        [&](char* buffer, std::size_t size) -> std::int64_t {
            std::size_t n = std::min(size, trap.compressed.size() - taken);
            trap.compressed.copy(buffer, n, taken);
            taken += n;
            return static_cast<std::int64_t>(n);
        },
        1 << 24);
    const std::size_t editAt = trap.xml.find(kSelected);
    std::string expected = trap.xml;
    expected.erase(editAt, kSelected.size());
    int tried = 0;
    for (;;) {
        std::optional<BlockBoundary> boundary = reader.nextBoundary(0);
        ASSERT_TRUE(boundary);
        if (boundary->inflatedOffset >= editAt + kSelected.size() + kDeflateWindow) break;
        const std::string newHead = expected.substr(0, boundary->inflatedOffset - kSelected.size());
        std::optional<SplicedStart> start = spliceAt(newHead, *boundary, 3);
        if (!start) continue;
        ++tried;
        std::optional<std::string> inflated =
            rawInflate(start->bytes + trap.compressed.substr(start->originalFrom));
        EXPECT_TRUE(!inflated || *inflated != expected) << "at bit " << boundary->bitOffset;
    }
    EXPECT_GT(tried, 0);
}

TEST(SheetSelectionEdit, SheetsWithNothingToChangeOrUnreadableStartsAreLeftAlone) {
    test::TempDir folder;
    std::string unselected = sheetXml(3000);
    unselected.erase(unselected.find(kSelected), kSelected.size());
    const std::string plain = folder.file("plain.zip");
    writeWithPython(plain, unselected, 6);

    // The start of the deflated data turned to garbage.
    const std::string selected = folder.file("selected.zip");
    writeWithPython(selected, sheetXml(3000), 6);
    std::string bytes = test::readFileBytes(selected);
    const std::size_t data = 30 + kSheetPart.size();  // past the local header
    for (std::size_t i = data + 2; i < data + 40; ++i) bytes[i] = static_cast<char>(0xFF);
    const std::string damaged = folder.file("damaged.zip");
    test::writeFileBytes(damaged, bytes);

    for (const std::string& path : {plain, damaged}) {
        SCOPED_TRACE(path);
        Package package = Package::open(path);
        EXPECT_FALSE(withoutTabSelection(package, kSheetPart, 3));
    }
}

}  // namespace
}  // namespace cs
