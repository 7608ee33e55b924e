#pragma once

#include "run/host/host_writing.h"
#include "summary/summary_model.h"

namespace cs {

// What the summary and the schedule sheets both write of the summary's rows, so that the two
// line up: the row placement is the summary model's, computed once.

// The headings of columns A to C: S.No, COLUMN LABEL, SECTION.
void writeGroupHeadings(HostWriting& host);

// The storeys' headings over their columns, from column D.
void writeStoreyHeadings(HostWriting& host, const SummaryModel& summary);

// A group's number, label and section in columns A to C of its row.
void writeGroupCells(HostWriting& host, const SummaryRow& row);

}  // namespace cs
