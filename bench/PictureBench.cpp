// Run-length BMP decoding: a picture whose runs reach far past its right edge (every run of 255
// pixels, none ending its row, as a hostile file holds; sizes in megabytes of run data), beside a
// whole picture of runs of 16 pixels within their rows.
#include "platform/BmpHeader.h"
#include "platform/BmpRunLength.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr int Side = 1024;

void PutLittleEndian(std::string& to, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        to.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A Side-square 8-bit run-length BMP of eight colours holding Rows.
std::string RunLengthBmp(const std::string& rows)
{
    std::string header;
    for (const uint32_t field : {40u, uint32_t{Side}, uint32_t{Side}})
        PutLittleEndian(header, field, 4);
    PutLittleEndian(header, 1, 2);
    PutLittleEndian(header, 8, 2);
    for (const uint32_t field : {1u, uint32_t(rows.size()), 2835u, 2835u, 8u, 0u})
        PutLittleEndian(header, field, 4);
    for (uint32_t i = 0; i < 8; ++i)
        PutLittleEndian(header, i * 0x202020, 4);
    std::string file = "BM";
    const auto rowsStart = static_cast<uint32_t>(14 + header.size());
    PutLittleEndian(file, rowsStart + static_cast<uint32_t>(rows.size()), 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, rowsStart, 4);
    return file + header + rows;
}

void Decode(benchmark::State& state, const std::string& file)
{
    const platform::TBmpHeader header = *platform::ReadBmpHeader(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::DecodeBmpRunLength(file, header));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}

void BM_RunLengthBmpRunsPastTheEdge(benchmark::State& state)
{
    std::string rows;
    for (int64_t i = 0; i < state.range(0) * 1024 * 1024 / 2; ++i)
        rows += "\xFF\x07";
    Decode(state, RunLengthBmp(rows));
}
BENCHMARK(BM_RunLengthBmpRunsPastTheEdge)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_RunLengthBmpRunsWithinRows(benchmark::State& state)
{
    std::string rows;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; x += 16) {
            rows.push_back(16);
            rows.push_back(static_cast<char>(x / 16 % 8));
        }
        rows += std::string("\0\0", 2);
    }
    Decode(state, RunLengthBmp(rows + std::string("\0\1", 2)));
}
BENCHMARK(BM_RunLengthBmpRunsWithinRows)->Unit(benchmark::kMillisecond);

} // namespace
