#pragma once

// xerces-c allocates a reader of about 176 KiB for every document it parses. AddressSanitizer
// maps every block above 128 KiB afresh and unmaps it when freed, so each parse paid page faults
// and, with several fuzzers at once, TLB shoot-downs: two fifths of the XML targets' time went to
// the kernel. This memory manager keeps such large blocks for the next request of the same size.
//
// What it gives up: a use after free of a recycled block inside xerces-c goes unseen. xerces-c is
// Debian's uninstrumented build, whose own accesses AddressSanitizer does not check anyway, and
// blocks below the threshold (every DOM string and node our code reads) still come from the
// checked allocator.
//
// UseRecyclingXercesMemory() must run before anything initialises xerces-c: the first
// initialisation fixes the memory manager, later ones only count.

#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <cstddef>
#include <map>
#include <new>
#include <vector>

namespace fuzzsupport {

class RecyclingXercesMemory : public xercesc::MemoryManager {
public:
    // AddressSanitizer's largest size class; larger blocks are mapped one by one.
    static constexpr std::size_t kRecycledFrom = 128 * 1024;
    // Enough for every reader a nested parse opens, without keeping memory for ever.
    static constexpr std::size_t kKeptPerSize = 8;

    xercesc::MemoryManager* getExceptionMemoryManager() override { return this; }

    void* allocate(XMLSize_t size) override
    {
        if (size >= kRecycledFrom) {
            auto kept = kept_.find(size);
            if (kept != kept_.end() && !kept->second.empty()) {
                Header* block = kept->second.back();
                kept->second.pop_back();
                return block + 1;
            }
        }
        Header* block = nullptr;
        try {
            block = static_cast<Header*>(::operator new(sizeof(Header) + size));
        } catch (const std::bad_alloc&) {
            throw xercesc::OutOfMemoryException();
        }
        block->size = size;
        return block + 1;
    }

    void deallocate(void* p) override
    {
        if (!p)
            return;
        Header* block = static_cast<Header*>(p) - 1;
        if (block->size >= kRecycledFrom) {
            std::vector<Header*>& kept = kept_[block->size];
            if (kept.size() < kKeptPerSize) {
                kept.push_back(block);
                return;
            }
        }
        ::operator delete(block);
    }

private:
    // Keeps the caller's block aligned as operator new would.
    struct alignas(alignof(std::max_align_t)) Header {
        std::size_t size;
    };

    std::map<std::size_t, std::vector<Header*>> kept_;
};

inline void UseRecyclingXercesMemory()
{
    // Never destroyed: xerces-c is never terminated, and the kept blocks stay reachable for the
    // leak check at exit.
    static auto* memory = new RecyclingXercesMemory;
    xercesc::XMLPlatformUtils::Initialize(xercesc::XMLUni::fgXercescDefaultLocale, nullptr, nullptr, memory);
}

} // namespace fuzzsupport
