#pragma once

#include <expat.h>

#include <cstddef>
#include <cstdint>

namespace cs {

// What an expat parser may allocate: kXmlParserBaseBytes, plus kXmlParserBytesPerInputByte for
// each byte of the part handed to it so far, at most kXmlParserMaxBytes. A well-formed
// spreadsheet part takes under a megabyte whatever its size; a crafted one (thousands of
// prefixed attributes of a long namespace URI in one tag, each expanded in full) could take
// hundreds of times its size. Past the budget, expat is refused the memory and stops with an
// out-of-memory error, which the stream reports as error 1004.
class XmlMemoryBudget {
  public:
    XmlMemoryBudget() = default;
    XmlMemoryBudget(const XmlMemoryBudget&) = delete;
    XmlMemoryBudget& operator=(const XmlMemoryBudget&) = delete;

    // The allocation functions that count against the budget of the scope they run in.
    static const XML_Memory_Handling_Suite* suite();

    // Counts `size` more bytes of input into the budget.
    void addInput(std::size_t size) { input_ += size; }
    std::uint64_t limit() const;
    std::uint64_t input() const { return input_; }
    // The most it has had allocated at once.
    std::uint64_t peak() const { return peak_; }
    // Whether an allocation has been refused.
    bool exceeded() const { return exceeded_; }

    // While an object of this lives, the parser calls made on this thread allocate from
    // `budget`. expat's allocation functions get no pointer of their own, so the budget of the
    // call in progress is found here; freeing needs none, each block knows its budget.
    class Scope {
      public:
        explicit Scope(XmlMemoryBudget& budget);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        XmlMemoryBudget* previous_;
    };

  private:
    friend struct XmlMemoryBlocks;
    bool take(std::size_t size);
    void give(std::size_t size) { used_ -= size; }

    std::uint64_t input_ = 0;
    std::uint64_t used_ = 0;
    std::uint64_t peak_ = 0;
    bool exceeded_ = false;
};

}  // namespace cs
