#pragma once

#include <optional>
#include <string>

namespace cs::test {

// The whole stream inflated, or nothing when it is not one complete raw deflate stream.
std::optional<std::string> rawInflate(const std::string& compressed);

}  // namespace cs::test
