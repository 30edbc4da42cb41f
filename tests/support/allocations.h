#pragma once

#include <cstdint>

namespace qv::test {

/// Counts the calls of `operator new` that this thread makes from here on.
class AllocationCounter {
public:
    AllocationCounter();
    std::int64_t Count() const;

private:
    std::int64_t mStart;
};

}  // namespace qv::test
