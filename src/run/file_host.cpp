#include "run/file_host.h"

#include "base/failure.h"
#include "platform/atomic_file.h"
#include "platform/file_identity.h"
#include "run/output_name.h"
#include "workbook/sheet/cell_reference.h"
#include "workbook/workbook_format.h"
#include "workbook/xlsx_write/xlsx_from_sheets.h"
#include "workbook/xlsx_write/xlsx_writer.h"

namespace cs {
namespace {

const char* kindName(SheetEntry::Kind kind) {
    switch (kind) {
        case SheetEntry::Kind::Worksheet:
            return "worksheet";
        case SheetEntry::Kind::Chartsheet:
            return "chart sheet";
        case SheetEntry::Kind::Dialogsheet:
            return "dialog sheet";
        case SheetEntry::Kind::Macrosheet:
            return "macro sheet";
        case SheetEntry::Kind::Other:
            break;
    }
    return "sheet of an unknown kind";
}

}  // namespace

FileHost::FileHost(FileHostOptions options) : options_(std::move(options)) {}

FileHost::~FileHost() = default;

void FileHost::openWorkbook(const std::string& path) {
    inputPath_ = path;
    // The format is told by the content: an export renamed by hand still opens.
    if (detectWorkbookFormat(path) == WorkbookFormat::Biff8) {
        legacy_.emplace(readBiff8Workbook(path));
    } else {
        workbook_.emplace(openXlsxWorkbook(path));
    }
}

void FileHost::takeFirstWorksheet() {
    Text name = legacy_ ? legacy_->sheets.front().name : workbook_->sheets.front().name;
    SheetEntry::Kind kind = legacy_ ? legacy_->sheets.front().kind : workbook_->sheets.front().kind;
    sheetName_ = name;
    if (kind != SheetEntry::Kind::Worksheet) {
        throw Failure(ErrorNumber::TypeMismatch, "file \"" + inputPath_ + "\": sheet 1 \"" +
                                                     textToUtf8(name) + "\" is a " +
                                                     kindName(kind) + ", not a worksheet");
    }
    // The legacy reader keeps leftmost columns: as far as the last one the run reads.
    sheet_ = legacy_
                 ? biffSheetCells(*legacy_, legacy_->sheets.front(), options_.readColumns.last())
                 : readXlsxWorksheet(*workbook_, workbook_->sheets.front(), options_.readColumns);
    if (sheet_.empty) {
        range_ = UsedRange{};
    } else {
        range_.firstRow = sheet_.firstRow;
        range_.firstColumn = sheet_.firstColumn;
        range_.rowCount = sheet_.lastRow - sheet_.firstRow + 1;
        range_.columnCount = sheet_.lastColumn - sheet_.firstColumn + 1;
    }
}

UsedRange FileHost::usedRange() const {
    return range_;
}

CellValue FileHost::readCell(std::int32_t row, std::int32_t column) const {
    std::optional<CellValue> value =
        sheet_.cell(range_.firstRow + row - 1, range_.firstColumn + column - 1);
    return value ? std::move(*value) : CellValue();
}

std::string FileHost::cellPlace(std::int32_t row, std::int32_t column) const {
    return "sheet \"" + textToUtf8(sheetName_) + "\" cell " +
           cellName(range_.firstRow + row - 1, range_.firstColumn + column - 1);
}

int16 FileHost::sheetCount() const {
    // A legacy workbook's output holds its worksheets only, so those are its sheets here.
    size_t count = workbook_ ? workbook_->sheets.size() : 0;
    if (legacy_) {
        for (const BiffSheet& sheet : legacy_->sheets)
            count += sheet.kind == SheetEntry::Kind::Worksheet;
    }
    return toInt16(static_cast<long long>(count), "the sheet count");
}

void FileHost::addSheetAfter(int16 index) {
    // The file-backed workbook can only grow at the end, which is where the run adds.
    if (index != sheetCount()) {
        throw Failure(ErrorNumber::SubscriptOutOfRange,
                      "a sheet can only be added after the last sheet, not after sheet " +
                          std::to_string(index));
    }
    summary_.emplace();
    summary_->name = u"Summary";
}

void FileHost::centreColumnA() {
    summary_->centreColumnA = true;
}

void FileHost::writeCell(std::int32_t row, std::int32_t column, const Text& value) {
    summary_->cells[{row, column}] = CellValue::makeText(value);
}

void FileHost::writeCell(std::int32_t row, std::int32_t column, int16 value) {
    summary_->cells[{row, column}] = CellValue::makeNumber(value);
}

void FileHost::show() {
    if (legacy_) {
        save(packageFromSheets(biffWorksheets(*legacy_), *summary_, inputPath_), false);
        if (options_.onRemark) {
            options_.onRemark(
                "\"" + inputPath_ +
                "\" is an Excel 97-2003 workbook: its sheets' values were copied into "
                "the new .xlsx, their formatting was not");
        }
        return;
    }
    save(packageWithNewSheet(*workbook_, *summary_), workbook_->macroEnabled);
}

void FileHost::save(const std::string& bytes, bool macroEnabled) {
    std::string saved;
    if (options_.outputPath) {
        saved = *options_.outputPath;
        if (sameFile(saved, inputPath_)) {
            throw Failure(ErrorNumber::PermissionDenied,
                          "file \"" + saved + "\" is the input workbook, which is never replaced");
        }
        writeFileAtomically(saved, bytes, ExistingFile::Replace);
    } else {
        // Try the next name whenever one is taken, even if it was taken by someone else
        // after we looked: an existing file is never replaced by a default name.
        for (int attempt = 1;; ++attempt) {
            saved = defaultOutputPath(inputPath_, attempt, macroEnabled);
            if (writeFileAtomically(saved, bytes, ExistingFile::Keep)) break;
            if (attempt == 9999) {
                throw Failure(ErrorNumber::PermissionDenied,
                              "file \"" + saved + "\": every default output name is taken");
            }
        }
    }
    if (options_.onSaved) options_.onSaved(saved);
}

}  // namespace cs
