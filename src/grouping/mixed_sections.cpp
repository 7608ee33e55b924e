#include "grouping/mixed_sections.h"

#include "intake/cell_conversion.h"

namespace cs {
namespace {

// The lines shown before the rest are only counted, as the layout checks do.
constexpr std::size_t kNamedGroups = 3;

// "A" and "B", or "A", "B" and "C".
std::string sectionList(const GroupRecord& group) {
    std::string list;
    for (std::size_t i = 0; i < group.earlierSections.size(); ++i)
        list += (i == 0 ? "" : ", ") + quotedOnOneLine(group.earlierSections[i]);
    return list + " and " + quotedOnOneLine(group.section);
}

}  // namespace

std::vector<Notice> mixedSectionWarnings(const GroupTable& groups) {
    std::vector<Notice> warnings;
    long long more = 0;
    for (std::int32_t k = 1; k <= groups.count; ++k) {
        const GroupRecord& group = groups.slots[static_cast<std::size_t>(k)];
        if (group.earlierSections.empty()) continue;
        if (warnings.size() == kNamedGroups) {
            ++more;
            continue;
        }
        warnings.push_back(
            {Notice::Kind::Warning,
             "group " + quotedOnOneLine(group.label) + " stands in sections " + sectionList(group) +
                 ": its percentage uses the area of " + quotedOnOneLine(group.section) +
                 "; --split-sections gives it a row in each section",
             Remedy{"split-sections",
                    "",
                    {onOneLine(textToUtf8(group.label)), onOneLine(textToUtf8(group.section))}}});
    }
    if (more > 0) {
        warnings.push_back({Notice::Kind::Warning,
                            std::to_string(more) + " more group" +
                                (more == 1 ? " stands" : "s stand") +
                                " in more than one section, each percentage using the area of "
                                "its last member's; --split-sections gives each a row in each "
                                "section",
                            Remedy{"split-sections", ""}});
    }
    return warnings;
}

}  // namespace cs
