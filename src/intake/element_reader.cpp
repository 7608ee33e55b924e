#include "intake/element_reader.h"

#include <type_traits>

#include "base/failure.h"
#include "intake/cell_conversion.h"

namespace cs {
namespace {

// A station's value: rounded into the range (with the exact number beside it), or with
// --units exact.
template <typename Number>
Number valueOf(const CellValue& cell, const HostReading& host, std::int32_t row,
               std::int32_t column, const NumberLocale& locale, const TableReading& reading) {
    try {
        if constexpr (std::is_same_v<Number, double>) {
            return cellToNumber(cell, locale);
        } else {
            return cellToRoundedNumber(cell, locale, reading.limits.values);
        }
    } catch (const Failure& failure) {
        Failure placed = failure.at(host.cellPlace(row, column));
        if (isOverstressedMark(cell)) {
            placed = placed.withHint(
                "\"O/S\" is the export's mark of an overstressed station: --overstressed "
                "summarises such columns as O/S",
                Remedy{"overstressed", ""});
        }
        throw placed;
    }
}

Text readText(const HostReading& host, std::int32_t row, std::int32_t column,
              const NumberLocale& locale) {
    try {
        return cellToText(host.readCell(row, column), locale);
    } catch (const Failure& failure) {
        throw failure.at(host.cellPlace(row, column));
    }
}

// A schedule field's cell as a number; nullopt when it is empty. A cell that holds anything but
// a number fails, naming it.
std::optional<double> detailNumber(const HostReading& host, std::int32_t row, std::int32_t column,
                                   const NumberLocale& locale) {
    const CellValue cell = host.readCell(row, column);
    if (cell.kind == CellValue::Kind::Empty) return std::nullopt;
    try {
        return cellToNumber(cell, locale);
    } catch (const Failure& failure) {
        throw failure.at(host.cellPlace(row, column));
    }
}

// The largest of two values either of which may be missing.
std::optional<double> larger(std::optional<double> a, std::optional<double> b) {
    if (!a) return b;
    if (!b) return a;
    return *a > *b ? a : b;
}

ElementDetail readDetail(const HostReading& host, std::int32_t row, const NumberLocale& locale,
                         const TableReading& reading) {
    const ScheduleFieldColumns& columns = reading.scheduleColumns;
    ElementDetail detail;
    for (std::int32_t station = 0; station < kRowsPerElement; ++station) {
        const std::int32_t stationRow = addInRange(row, station, reading.limits.values);
        if (columns.station != 0 && station == kRowsPerElement - 1)
            detail.lastStation = detailNumber(host, stationRow, columns.station, locale);
        if (columns.shearMajor != 0) {
            detail.shearMajor = larger(detail.shearMajor,
                                       detailNumber(host, stationRow, columns.shearMajor, locale));
        }
        if (columns.shearMinor != 0) {
            detail.shearMinor = larger(detail.shearMinor,
                                       detailNumber(host, stationRow, columns.shearMinor, locale));
        }
    }
    return detail;
}

}  // namespace

ElementTable readElements(const HostReading& host, std::int32_t rowCount,
                          const NumberLocale& locale, const TableReading& reading) {
    const FieldColumns& columns = reading.columns;
    const RunLimits& limits = reading.limits;
    ElementTable table;
    std::int32_t row = kFirstElementRow;
    while (row <= rowCount) {
        // The element's value is the largest station value, and never below 0.
        std::int32_t value = 0;
        double exactValue = 0;
        bool overstressed = false;
        for (std::int32_t station = 0; station < kRowsPerElement; ++station) {
            const std::int32_t stationRow = addInRange(row, station, limits.values);
            const CellValue cell = host.readCell(stationRow, columns.value);
            if (reading.overstressed && isOverstressedMark(cell)) {
                overstressed = true;
                continue;
            }
            if (reading.exactValues) {
                const double stationValue =
                    valueOf<double>(cell, host, stationRow, columns.value, locale, reading);
                if (stationValue > exactValue) exactValue = stationValue;
                continue;
            }
            const RoundedCellNumber stationValue =
                valueOf<RoundedCellNumber>(cell, host, stationRow, columns.value, locale, reading);
            if (stationValue.rounded > value) value = stationValue.rounded;
            // The value as written too, which the steel ratios of another reading are judged
            // on (steel_ratios.h).
            if (stationValue.number > exactValue) exactValue = stationValue.number;
        }
        table.count = addInRange(table.count, 1, limits.values);
        if (table.count > limits.elements) {
            throw Failure(ErrorNumber::SubscriptOutOfRange,
                          "the element table holds " + std::to_string(limits.elements) +
                              " elements; the one starting at " +
                              host.cellPlace(row, columns.level) + " is one too many")
                .ofLimit();
        }
        ElementRecord element;
        element.value = value;
        element.exactValue = exactValue;
        element.overstressed = overstressed;
        element.label = readText(host, row, columns.label, locale);
        element.levelKey = readText(host, row, columns.level, locale);
        element.section = readText(host, row, columns.section, locale);
        if (reading.scheduleFields) {
            if (table.details.empty()) table.details.resize(1);
            table.details.push_back(readDetail(host, row, locale, reading));
        }
        table.slots.push_back(std::move(element));
        row = addInRange(row, kRowsPerElement, limits.values);
    }
    return table;
}

}  // namespace cs
