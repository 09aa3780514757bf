#pragma once
// The data layer's benchmarks: opening and walking 100,000 rows, applying cached updates.

namespace bench {

// Builds their database, so that nothing of it is timed.
void prepareDatasetBench();

} // namespace bench
