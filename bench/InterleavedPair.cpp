/*
 * Times two callables in turn within each benchmark iteration, swapping which goes first each
 * time, and keeps each side's durations in its own list; after the loop the two medians and their
 * ratio become counters.
 */
#include "InterleavedPair.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {
namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // An even count averages the two middle values: {1, 3, 4, 9} gives (3 + 4) / 2 = 3.5.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double MillisecondsOf(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

void RunInterleaved(benchmark::State& state, const TTimedSide& measured, const TTimedSide& baseline)
{
    std::vector<double> measuredMs;
    std::vector<double> baselineMs;
    bool measuredFirst = true;
    for (auto _ : state) {
        if (measuredFirst)
            measuredMs.push_back(MillisecondsOf(measured.Run));
        baselineMs.push_back(MillisecondsOf(baseline.Run));
        if (!measuredFirst)
            measuredMs.push_back(MillisecondsOf(measured.Run));
        measuredFirst = !measuredFirst;
    }
    // With no iterations both lists are empty and Median would read outside them, so no counters
    // are set.
    if (measuredMs.empty())
        return;
    const double measuredMedian = Median(measuredMs);
    const double baselineMedian = Median(baselineMs);
    state.counters[measured.Name + "_ms"] = measuredMedian;
    state.counters[baseline.Name + "_ms"] = baselineMedian;
    state.counters["ratio"] = measuredMedian / baselineMedian;
}

} // namespace bench
