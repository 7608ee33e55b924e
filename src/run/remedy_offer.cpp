#include "run/remedy_offer.h"

#include <algorithm>

#include "run/option_table.h"
#include "run/settings_file.h"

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

std::string remedyButtonText(const Remedy& remedy) {
    return "Summarise with " + commandLineText(remedy);
}

std::string rememberedValue(const Remedy& remedy) {
    return remedy.value.empty() ? "yes" : remedy.value;
}

void rememberRemedy(const Remedy& remedy) {
    std::vector<std::pair<std::string, std::string>> settings;
    for (const auto& [option, value] : remedy.options())
        settings.push_back({option, value.empty() ? "yes" : value});
    rememberSettings(settings);
}

}  // namespace cs
