// The shared-string reader on the table's XML, streamed through expat from a package in memory.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "workbook/xlsx_read/shared_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    try {
        const std::string part = "xl/sharedStrings.xml";
        cs::SharedStrings strings = readSharedStrings(cs::fuzz::packageWithPart(part, xml), part);
        std::size_t units = 0;
        for (std::size_t i = 0; i < strings.size(); ++i) units += strings.at(i).size();
        if (units > size * 2 + strings.size()) cs::fuzz::finding("more text than the part holds");
    } catch (const cs::Failure& failure) {
        cs::fuzz::reported(failure);
    }
    return 0;
}
