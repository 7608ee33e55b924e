#pragma once

// Hand-made Excel 97-2003 streams and compound files, for faults no spreadsheet writer makes.

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace cs::test {

inline std::string le16s(std::uint32_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
inline std::string le32s(std::uint32_t value) {
    return le16s(value & 0xFFFF) + le16s(value >> 16);
}
inline std::string leDoubles(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return le32s(static_cast<std::uint32_t>(bits)) + le32s(static_cast<std::uint32_t>(bits >> 32));
}

// One record: number, length, body.
inline std::string record(std::uint16_t id, const std::string& body) {
    return le16s(id) + le16s(static_cast<std::uint32_t>(body.size())) + body;
}

// Characters as BIFF8 stores them: one byte each (Latin-1) or two.
inline std::string characters(const std::u16string& text, bool sixteenBit) {
    std::string out;
    for (char16_t c : text) out += sixteenBit ? le16s(c) : std::string(1, static_cast<char>(c));
    return out;
}
// A string with a 16-bit count (LABEL, STRING, and the plain strings of the SST).
inline std::string unicodeString(const std::u16string& text, bool sixteenBit = false) {
    return le16s(static_cast<std::uint32_t>(text.size())) + std::string(1, sixteenBit ? 1 : 0) +
           characters(text, sixteenBit);
}

inline std::string cellHeader(std::uint16_t row, std::uint16_t column) {
    return le16s(row) + le16s(column) + le16s(15);  // 0-based; format 15, the default
}
inline std::string numberRecord(std::uint16_t row, std::uint16_t column, double value) {
    return record(0x0203, cellHeader(row, column) + leDoubles(value));
}
inline std::string labelSstRecord(std::uint16_t row, std::uint16_t column, std::uint32_t index) {
    return record(0x00FD, cellHeader(row, column) + le32s(index));
}
// An SST record body start: the reference count and the unique count.
inline std::string sstHeader(std::uint32_t unique) {
    return le32s(unique) + le32s(unique);
}

struct StreamSheet {
    std::u16string name;
    std::uint8_t listType = 0x00;    // BOUNDSHEET: 0 worksheet, 1 macro, 2 chart, 6 VB module
    std::uint16_t bofType = 0x0010;  // BOF: 0x10 worksheet, 0x20 chart, 0x40 macro, 0x06 VB
    std::string records;             // the substream between its BOF and EOF
};

inline StreamSheet worksheet(std::u16string name, std::string records = "") {
    StreamSheet sheet;
    sheet.name = std::move(name);
    sheet.records = std::move(records);
    return sheet;
}

inline std::string bofRecord(std::uint16_t type, std::uint16_t version = 0x0600) {
    return record(0x0809, le16s(version) + le16s(type) + le16s(0x0DBB) + le16s(0x07CC) + le32s(0) +
                              le32s(0x0206));
}
inline std::string eofRecord() {
    return record(0x000A, "");
}

inline std::string boundSheetRecord(std::uint32_t offset, const StreamSheet& sheet) {
    return record(0x0085, le32s(offset) + std::string(1, '\0') +
                              std::string(1, static_cast<char>(sheet.listType)) +
                              std::string(1, static_cast<char>(sheet.name.size())) +
                              std::string(1, '\0') + characters(sheet.name, false));
}

// A Workbook stream: the globals (BOF, `globals`, one BOUNDSHEET per sheet pointing at its
// substream, EOF), then each sheet's substream.
inline std::string workbookStream(const std::vector<StreamSheet>& sheets,
                                  const std::string& globals = "") {
    std::size_t listSize = 0;
    for (const StreamSheet& sheet : sheets) listSize += boundSheetRecord(0, sheet).size();
    std::size_t offset = bofRecord(0x0005).size() + globals.size() + listSize + 4;
    std::string list, substreams;
    for (const StreamSheet& sheet : sheets) {
        list += boundSheetRecord(static_cast<std::uint32_t>(offset + substreams.size()), sheet);
        substreams += bofRecord(sheet.bofType) + sheet.records + eofRecord();
    }
    return bofRecord(0x0005) + globals + list + eofRecord() + substreams;
}

// A text of `length` characters, not all alike, for one shared string that many cells hold.
inline std::u16string longSharedText(std::size_t length) {
    std::u16string text(length, u'x');
    for (std::size_t i = 0; i < length; i += 7) text[i] = static_cast<char16_t>(u'a' + i % 26);
    return text;
}

// A Workbook stream of two worksheets: "Cover", whose A1 holds "Cover", and "Texts", whose
// first `cells` cells, four a row, all hold the one shared string longSharedText(`length`)
// (at most 8000 characters, so that the table fits one record).
inline std::string sharedTextWorkbookStream(int cells, std::size_t length) {
    std::string table =
        sstHeader(2) + unicodeString(u"Cover") + unicodeString(longSharedText(length));
    std::string texts;
    for (int i = 0; i < cells; ++i) {
        texts +=
            labelSstRecord(static_cast<std::uint16_t>(i / 4), static_cast<std::uint16_t>(i % 4), 1);
    }
    return workbookStream(
        {worksheet(u"Cover", labelSstRecord(0, 0, 0)), worksheet(u"Texts", texts)},
        record(0x00FC, table));
}

// Writes a compound file holding `streams` (name, bytes) at its top level; a name ending in
// '/' makes an empty storage.
inline void writeCompoundFile(const std::string& path,
                              const std::vector<std::pair<std::string, std::string>>& streams) {
    GError* error = nullptr;
    GsfOutput* output = gsf_output_stdio_new(path.c_str(), &error);
    if (output == nullptr) {
        g_clear_error(&error);
        throw std::runtime_error("cannot create " + path);
    }
    GsfOutfile* file = gsf_outfile_msole_new(output);
    for (const auto& [name, bytes] : streams) {
        bool storage = !name.empty() && name.back() == '/';
        std::string childName = storage ? name.substr(0, name.size() - 1) : name;
        GsfOutput* child = gsf_outfile_new_child(file, childName.c_str(), storage);
        if (!storage) {
            gsf_output_write(child, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
        }
        gsf_output_close(child);
        g_object_unref(child);
    }
    gsf_output_close(GSF_OUTPUT(file));
    g_object_unref(file);
    g_object_unref(output);
}

}  // namespace cs::test
