#pragma once

#include <cstddef>

namespace testing_support {

// Counts heap allocations (every global operator new but the over-aligned
// forms) from its construction to its destruction, so a test can show that
// steady-state code allocates nothing: warm up first, then
//
//     testing_support::AllocationCounter counter;
//     rt.StepFrames(100);
//     EXPECT_EQ(counter.Count(), 0);
//
// The counting global operators live in the same file as this class, in the
// library tests_allocation_counter: an executable that links it and uses a
// counter gets exactly one replacement (malloc and free underneath, in the
// sanitizer build too), and executables that don't link it keep the
// library's own. One counter is alive at a time.
class AllocationCounter {
  public:
    enum class Threads {
        All,         // every thread's allocations, workers included
        ThisThread,  // only the creating thread's (work running beside it is not measured)
    };

    explicit AllocationCounter(Threads threads = Threads::All);
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations counted so far.
    long Count() const;
    // The size asked for by the latest counted allocation, 0 when none; for
    // the failure message.
    std::size_t LastSize() const;

  private:
    Threads threads_;
};

}  // namespace testing_support
