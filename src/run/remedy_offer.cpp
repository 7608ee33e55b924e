#include "run/remedy_offer.h"

#include <algorithm>

#include "run/options/option_table.h"
#include "run/options/settings_file.h"

namespace cs {

std::optional<Remedy> offeredRemedy(const std::vector<Remedy>& candidates,
                                    const std::vector<Remedy>& taken, const CommandLine& options) {
    for (const Remedy& remedy : candidates) {
        if (std::find(taken.begin(), taken.end(), remedy) != taken.end()) continue;
        CommandLine trial = options;
        std::string problem;
        if (applyRemedy(trial, remedy, problem)) return remedy;
    }
    return std::nullopt;
}

std::vector<Remedy> offeredRemedies(const std::vector<Remedy>& candidates,
                                    const std::vector<Remedy>& taken, const CommandLine& options,
                                    std::size_t most) {
    std::vector<Remedy> offered;
    std::vector<Remedy> passed = taken;
    while (offered.size() < most) {
        std::optional<Remedy> next = offeredRemedy(candidates, passed, options);
        if (!next) break;
        offered.push_back(*next);
        passed.push_back(*next);
    }
    return offered;
}

std::vector<Remedy> noticeRemedies(const Notices& notices) {
    std::vector<Remedy> remedies;
    for (Notice::Kind kind : {Notice::Kind::Warning, Notice::Kind::Hint}) {
        for (const Notice& notice : notices.items) {
            if (notice.kind == kind && notice.remedy) remedies.push_back(*notice.remedy);
        }
    }
    return remedies;
}

bool hasWarning(const Notices& notices) {
    for (const Notice& notice : notices.items) {
        if (notice.kind == Notice::Kind::Warning) return true;
    }
    return false;
}

std::string plainWarning(const Notice& notice) {
    if (!notice.plain.empty()) return notice.plain;
    if (notice.remedy) {
        if (std::optional<std::string> problem = plainProblemOf(*notice.remedy)) return *problem;
    }
    return notice.text;
}

RemedyButton remedyButton(const Remedy& remedy) {
    RemedyButton button{remedy, "Summarise with " + commandLineText(remedy), ""};
    if (const OptionSpec* entry = findOption(remedy.option)) {
        if (entry->plainRemedy != nullptr) button.text = entry->plainRemedy(remedy);
        if (entry->alwaysLabel != nullptr) button.alwaysLabel = entry->alwaysLabel;
    }
    return button;
}

std::string rememberedValue(const Remedy& remedy) {
    return takenValue(remedy.value);
}

void rememberRemedy(const Remedy& remedy) {
    std::vector<std::pair<std::string, std::string>> settings;
    for (const auto& [option, value] : remedy.options())
        settings.push_back({option, takenValue(value)});
    rememberSettings(settings);
}

}  // namespace cs
