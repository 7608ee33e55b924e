#include "intake/element_reader.h"

#include "base/failure.h"
#include "intake/cell_conversion.h"

namespace cs {
namespace {

int16 readInt16(const Host& host, int16 row, std::int32_t column, const NumberLocale& locale) {
    try {
        return cellToInt16(host.readCell(row, column), locale);
    } catch (const Failure& failure) {
        throw failure.at(host.cellPlace(row, column));
    }
}

Text readText(const Host& host, int16 row, std::int32_t column, const NumberLocale& locale) {
    try {
        return cellToText(host.readCell(row, column), locale);
    } catch (const Failure& failure) {
        throw failure.at(host.cellPlace(row, column));
    }
}

}  // namespace

ElementTable readElements(const Host& host, int16 rowCount, const NumberLocale& locale,
                          const FieldColumns& columns) {
    ElementTable table;
    int16 row = kFirstElementRow;
    while (row <= rowCount) {
        // The element's value is the largest station value, and never below 0.
        int16 value = 0;
        for (int16 station = 0; station < kRowsPerElement; ++station) {
            int16 stationValue = readInt16(host, add16(row, station), columns.value, locale);
            if (stationValue > value) value = stationValue;
        }
        table.count = add16(table.count, 1);
        if (table.count > kElementCapacity) {
            throw Failure(ErrorNumber::SubscriptOutOfRange,
                          "the element table holds " + std::to_string(kElementCapacity) +
                              " elements; the one starting at " +
                              host.cellPlace(row, columns.level) + " is one too many");
        }
        ElementRecord element;
        element.value = value;
        element.label = readText(host, row, columns.label, locale);
        element.levelKey = readText(host, row, columns.level, locale);
        element.section = readText(host, row, columns.section, locale);
        table.slots.push_back(std::move(element));
        row = add16(row, kRowsPerElement);
    }
    return table;
}

}  // namespace cs
