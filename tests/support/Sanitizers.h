#pragma once
// Bounds on time and memory in tests hold for the plain build; under the sanitizers code runs several
// times slower and freed memory waits in quarantine, so such bounds are scaled by these factors.
#include <sys/resource.h>

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderSanitizers = true;
#else
constexpr bool kUnderSanitizers = false;
#endif
#else
constexpr bool kUnderSanitizers = false;
#endif

constexpr int kTimeFactor = kUnderSanitizers ? 10 : 1;
constexpr int kMemoryFactor = kUnderSanitizers ? 3 : 1;

// The process's highest resident size so far, in megabytes.
inline long peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace testsupport
