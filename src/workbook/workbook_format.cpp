#include "workbook/workbook_format.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "base/failure.h"
#include "platform/files/input_file.h"
#include "workbook/xls/compound_file.h"

namespace cs {
namespace {

Failure notReadable(const std::string& path, const std::string& why) {
    return Failure(ErrorNumber::WorkbookCannotBeOpened, "file \"" + path + "\": " + why);
}

std::uint16_t le16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Excel 2.x to 4.0 wrote their records as the whole file, without a container; the first is a
// BOF record whose number tells the version. Returns what to report, or an empty string.
std::string rawBiffReport(std::string_view head) {
    if (head.size() < 8) return {};
    std::uint16_t length = le16(head, 2);
    if (length < 4 || length > 32) return {};  // a BOF record's body is 4 to 20 bytes
    const char* format = nullptr;
    switch (le16(head, 0)) {
        case 0x0009:
            format = "Excel 2.x (BIFF2)";
            break;
        case 0x0209:
            format = "Excel 3.0 (BIFF3)";
            break;
        case 0x0409:
            format = "Excel 4.0 (BIFF4)";
            break;
        case 0x0809:
            // Excel 5 and later always put their records in a compound file; a bare stream
            // comes from an unusual writer.
            if (le16(head, 4) != 0x0600) return kExcel95Workbook;
            return "Excel 97-2003 records without their compound file are not supported; save it "
                   "as .xlsx";
        default:
            return {};
    }
    return std::string(format) + " is an old Excel format that is not supported; save it as .xlsx";
}

WorkbookFormat compoundFileFormat(const std::string& path) {
    CompoundFile file = CompoundFile::open(path);
    // Office puts an encrypted .xlsx into a compound file, beside the data needed to decrypt it.
    if (file.has("EncryptedPackage") || file.has("EncryptionInfo")) {
        throw notReadable(path, kEncryptedWorkbook);
    }
    // Excel 97 could save both streams in one file, for Excel 95; the Workbook stream is ours.
    if (file.has("Workbook")) return WorkbookFormat::Biff8;
    if (file.has("Book")) throw notReadable(path, kExcel95Workbook);
    throw notReadable(path,
                      "not a workbook (a compound file without a Workbook stream, such as "
                      "another Office document)");
}

}  // namespace

WorkbookFormat detectWorkbookFormat(const std::string& path) {
    std::string head(8, '\0');
    {
        InputFile file = openInputFile(path);
        std::size_t got = std::fread(&head[0], 1, head.size(), file.get());
        if (got < head.size() && std::ferror(file.get())) {
            throw Failure(ErrorNumber::PermissionDenied, "file \"" + path + "\" cannot be read");
        }
        head.resize(got);
    }
    std::string_view bytes(head);
    if (bytes.empty()) throw notReadable(path, "not a workbook (the file is empty)");
    // A zip's first entry header, or the end record of an empty zip.
    if (bytes.substr(0, 4) == std::string_view("PK\3\4", 4) ||
        bytes.substr(0, 4) == std::string_view("PK\5\6", 4)) {
        return WorkbookFormat::Xlsx;
    }
    if (bytes == kCompoundFileSignature) return compoundFileFormat(path);
    std::string oldFormat = rawBiffReport(bytes);
    if (!oldFormat.empty()) throw notReadable(path, oldFormat);
    throw notReadable(path, "not a workbook (neither a zip package nor a compound file)");
}

}  // namespace cs
