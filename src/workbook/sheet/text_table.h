#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

// Texts in one buffer, each addressed by its index: one buffer, not one allocation per text, and
// a cell names its text by index, so a text that many cells hold is held once.
class TextTable {
  public:
    std::uint32_t count() const { return static_cast<std::uint32_t>(starts_.size()); }
    std::u16string_view at(std::uint32_t index) const {
        std::size_t start = starts_[index];
        std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : characters_.size();
        return std::u16string_view(characters_).substr(start, end - start);
    }

    // Starts a new text, whose characters the caller appends to the returned buffer.
    std::u16string& begin() {
        starts_.push_back(static_cast<std::uint32_t>(characters_.size()));
        return characters_;
    }
    // The index of the text begun last.
    std::uint32_t last() const { return count() - 1; }

  private:
    std::u16string characters_;
    std::vector<std::uint32_t> starts_;
};

}  // namespace cs
