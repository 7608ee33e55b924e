#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "workbook/xml/part_reading.h"

namespace cs {

class Package;

// The workbook's shared-string table. Exports hold tens of thousands of short strings, so they
// are kept end to end in one buffer with the end of each, not as separate strings.
class SharedStrings {
  public:
    std::size_t size() const { return ends_.size(); }
    std::u16string_view at(std::size_t index) const {
        std::size_t begin = index == 0 ? 0 : ends_[index - 1];
        return std::u16string_view(units_).substr(begin, ends_[index] - begin);
    }
    // Adds the next entry; false when the table would outgrow its 32-bit offsets.
    bool append(std::u16string_view text);

  private:
    Text units_;
    std::vector<std::uint32_t> ends_;
};

// Reads the shared-string part: one entry per <si> in order, its text the <t> directly in it
// or the <t> of its rich-text runs joined; phonetic runs are skipped; escapes decoded. Faults
// (malformed XML, a DTD, invalid UTF-8, over kMaxSharedStringsBytes) are error 1004. Like a
// worksheet, the part goes through XmlScanner, and expat reads what the scanner leaves.
SharedStrings readSharedStrings(const Package& package, const std::string& partName);

// The same reading from the part's XML in memory, for tests and fuzzing. nullopt only with
// PartParser::Scanner, when the scanner leaves the part to expat.
std::optional<SharedStrings> readSharedStringsXml(std::string_view xml,
                                                  const PartXmlOptions& options);

}  // namespace cs
