/*
 * Gives expat its memory with a small header in front of each block, and refuses a request that
 * would lift the live total over a limit that grows with the input. A Scope sets the thread's
 * current budget, which new blocks are charged to. Resizing and freeing find the budget through
 * the header instead, so a budget must outlive its blocks.
 */
#include "workbook/xml/xml_memory_budget.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#include "workbook/limits.h"

namespace cs {
namespace {

// The budget of the parser call in progress on this thread; see XmlMemoryBudget::Scope.
thread_local XmlMemoryBudget* currentBudget = nullptr;

// Each block starts with its budget and size, so that realloc and free count it back.
struct alignas(std::max_align_t) BlockHeader {
    XmlMemoryBudget* budget;
    std::size_t size;
};

}  // namespace

struct XmlMemoryBlocks {
    static void* allocate(XmlMemoryBudget* budget, std::size_t size) {
        // The overflow test runs before take(), so an absurd size is refused without being counted
        // or setting exceeded_.
        if (budget == nullptr || size > SIZE_MAX - sizeof(BlockHeader) || !budget->take(size)) {
            return nullptr;
        }
        auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
        if (header == nullptr) {
            budget->give(size);
            return nullptr;
        }
        header->budget = budget;
        header->size = size;
        return header + 1;
    }

    static void* onMalloc(std::size_t size) { return allocate(currentBudget, size); }

    static void* onRealloc(void* block, std::size_t size) {
        if (block == nullptr) return onMalloc(size);
        BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
        XmlMemoryBudget* budget = header->budget;
        const std::size_t old = header->size;
        // Only growth is charged, and before the block is resized: going from 100 to 160 bytes
        // takes 60. On a refusal the old block stays valid and counted at its old size.
        if (size > old && (size > SIZE_MAX - sizeof(BlockHeader) || !budget->take(size - old))) {
            return nullptr;
        }
        auto* moved = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + size));
        if (moved == nullptr) {
            if (size > old) budget->give(size - old);
            return nullptr;
        }
        if (size < old) budget->give(old - size);
        moved->size = size;
        return moved + 1;
    }

    static void onFree(void* block) {
        if (block == nullptr) return;
        BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
        header->budget->give(header->size);
        std::free(header);
    }
};

const XML_Memory_Handling_Suite* XmlMemoryBudget::suite() {
    static const XML_Memory_Handling_Suite kSuite{
        &XmlMemoryBlocks::onMalloc, &XmlMemoryBlocks::onRealloc, &XmlMemoryBlocks::onFree};
    return &kSuite;
}

std::uint64_t XmlMemoryBudget::limit() const {
    const std::uint64_t proportional = kXmlParserBaseBytes + kXmlParserBytesPerInputByte * input_;
    return proportional < kXmlParserMaxBytes ? proportional : kXmlParserMaxBytes;
}

bool XmlMemoryBudget::take(std::size_t size) {
    // Landing exactly on the limit is allowed. The count covers the bytes asked for, not the
    // headers, and a refusal leaves it unchanged.
    if (used_ + size > limit()) {
        exceeded_ = true;
        return false;
    }
    used_ += size;
    if (used_ > peak_) peak_ = used_;
    return true;
}

// The earlier budget is kept so that nested scopes restore it in reverse order.
XmlMemoryBudget::Scope::Scope(XmlMemoryBudget& budget) : previous_(currentBudget) {
    currentBudget = &budget;
}

XmlMemoryBudget::Scope::~Scope() {
    currentBudget = previous_;
}

}  // namespace cs
