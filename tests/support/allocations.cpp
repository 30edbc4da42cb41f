/*
 * Keeps a tally of allocations for each thread, so that a test can measure a stretch of its own
 * code undisturbed by others. Replaced global operators feed it, or a hook in sanitized builds,
 * and a counter gives the growth since its construction.
 */
#include "support/allocations.h"

#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#include <sanitizer/allocator_interface.h>
#define QV_SANITIZED
#endif
#endif

namespace {

thread_local std::int64_t allocations = 0;

}  // namespace

#ifdef QV_SANITIZED

// The sanitizers own the allocator and offer a hook instead.
[[maybe_unused]] static const int kHooked = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, std::size_t) { ++allocations; }, [](const volatile void*) {});

#else

void* operator new(std::size_t size) {
    ++allocations;
    // A request for 0 bytes becomes 1, because `malloc(0)` may return null, which would pass for
    // exhausted memory here.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#endif

namespace qv::test {

AllocationCounter::AllocationCounter() : mStart(allocations) {}

std::int64_t AllocationCounter::Count() const {
    return allocations - mStart;
}

}  // namespace qv::test
