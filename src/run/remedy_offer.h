#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/notices.h"
#include "base/remedy.h"
#include "run/desktop_windows.h"
#include "run/options/command_line.h"

namespace cs {

// The remedy a desktop window offers among `candidates` (in their order): the first that
// `options` can take and that this workbook has not been summarised with already, so that a
// remedy that did not help is not offered again.
std::optional<Remedy> offeredRemedy(const std::vector<Remedy>& candidates,
                                    const std::vector<Remedy>& taken, const CommandLine& options);

// The remedies a window offers, each as offeredRemedy finds the first: at most `most`, in the
// candidates' order, none twice.
std::vector<Remedy> offeredRemedies(const std::vector<Remedy>& candidates,
                                    const std::vector<Remedy>& taken, const CommandLine& options,
                                    std::size_t most);

// The remedies the warnings among `notices` name, in their order, then those of its hints (a
// later sheet that holds the table, when sheet 1 holds no element).
std::vector<Remedy> noticeRemedies(const Notices& notices);

// Whether `notices` hold a warning.
bool hasWarning(const Notices& notices);

// A warning or a hint as a window's paragraph says it: its own plain words where its maker gave
// them, else in plain words where its remedy's entry has them, else its own text.
std::string plainWarning(const Notice& notice);

// The remedy as a window's button offers it.
RemedyButton remedyButton(const Remedy& remedy);

// The remedy as the settings file holds it: its value, or "yes" for a switch.
std::string rememberedValue(const Remedy& remedy);

// "Always do this": each option of the remedy set in the user's settings file, in one change.
void rememberRemedy(const Remedy& remedy);

}  // namespace cs
