#pragma once
// Time bounds in tests measure the calling thread's CPU time: on a loaded machine (CI runs every test at
// once) wall time grows with the others' work, while what the code itself spends does not.
#include <ctime>

namespace testsupport {

class CpuClock {
public:
    CpuClock() { start(); }
    void start() { start_ = now(); }
    // Milliseconds of this thread's CPU time since start().
    long long elapsed() const { return (now() - start_) / 1'000'000; }

private:
    static long long now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    }
    long long start_ = 0;
};

} // namespace testsupport
