#include "output/reinforcement_text.h"

#include "base/plain_number.h"

namespace cs {

std::string tiesText(const Ties& ties) {
    std::string text = textToUtf8(ties.mark) + " @ " + plainNumberText(ties.spacingMm);
    if (!ties.circular && ties.legsAcrossB > 0) {
        text += ", " + std::to_string(ties.legsAcrossB) + " \u00D7 " +
                std::to_string(ties.legsAcrossH) + " legs";
    }
    return text;
}

std::string perFaceText(const Arrangement& arrangement) {
    return std::to_string(arrangement.alongB + 2) + " \u00D7 " +
           std::to_string(arrangement.alongH + 2);
}

}  // namespace cs
