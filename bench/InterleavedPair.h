#pragma once
// A measurement beside its baseline, timed in turn within each iteration (which of the two goes
// first alternates), so that a slow spell of the machine or a cache warmed by the other side
// falls on both alike. Reports each side's median in milliseconds, under its name, and the ratio
// of the two medians (measured / baseline); the iteration's own time is the pair's.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace bench {

struct TTimedSide {
    std::string Name;
    std::function<void()> Run;
};

void RunInterleaved(benchmark::State& state, const TTimedSide& measured, const TTimedSide& baseline);

} // namespace bench
