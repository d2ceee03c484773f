// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the number conversions and of one calculation, against the C
// library's conversions on the same texts and values.  The counter
// "allocs/op" counts heap allocations per conversion.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "calc/number_text.h"
#include "calc/telescope.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace lumivex;

// What people type into the fields: focal distances, diameters, eyepieces,
// some with decimals, a few empty, with blanks or an exponent.
const std::vector<std::string> kTexts = {
    "1000", "100",  "25",   "4",     "2000",   "9.9",  "1200", "150",   "6.5",    "10",
    "800",  "254",  "3.5",  "0.5",   "1e3",    "",     "  70", "114.3", "1800",   "32",
    "12.5", "8,5",  "500",  "40",    "2.45",   "1500", "203",  "18",    "-100",   "0.35",
};

std::vector<StoredReal> StoredMix() {
  std::vector<StoredReal> values;
  for (const auto& t : kTexts) values.push_back(ReadValue(t));
  for (const char* t : {"9.84251968504", "211.0", "12.31", "1.14173228346", "0.04"}) {
    values.push_back(ReadValue(t));
  }
  std::erase_if(values, [](StoredReal v) { return v.isZero(); });
  return values;
}

void BM_ReadValue(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadValue(kTexts[i]));
    if (++i == kTexts.size()) i = 0;
  }
}
BENCHMARK(BM_ReadValue);

void BM_strtold(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    char* end;
    benchmark::DoNotOptimize(std::strtold(kTexts[i].c_str(), &end));
    benchmark::DoNotOptimize(end);
    if (++i == kTexts.size()) i = 0;
  }
}
BENCHMARK(BM_strtold);

void BM_FormatOneDecimal(benchmark::State& state) {
  const auto values = StoredMix();
  std::size_t i = 0;
  const long before = gAllocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatOneDecimal(values[i]));
    if (++i == values.size()) i = 0;
  }
  state.counters["allocs/op"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FormatOneDecimal);

void BM_snprintf(benchmark::State& state) {
  std::vector<long double> values;
  for (const auto v : StoredMix()) values.push_back(LoadReal(v));
  std::size_t i = 0;
  char buffer[64];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%6.1Lf", values[i]));
    benchmark::DoNotOptimize(buffer);
    if (++i == values.size()) i = 0;
  }
}
BENCHMARK(BM_snprintf);

void BM_ParseDecimal_allocations(benchmark::State& state) {
  std::size_t i = 0;
  const long before = gAllocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseDecimal(kTexts[i]));
    if (++i == kTexts.size()) i = 0;
  }
  state.counters["allocs/op"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ParseDecimal_allocations);

// The logarithm of the limiting magnitude over light gains of small and
// large telescopes (400 is that of example A) and over values close to 1, on
// either side.
void BM_NaturalLog(benchmark::State& state) {
  const Extended values[] = {
      Join(false, 16383 + 8, 0xC800000000000000u),   // 400
      Join(false, 16383 + 2, 0xB1C71C71C71C71C7u),   // 50/9
      Join(false, 16383 + 10, 0xE6A8F5C28F5C28F6u),  // about 1845
      Join(false, 16383 + 16, 0xA1B2C3D4E5F60718u),
      Join(false, 16383 + 1, 0xA0A3D70A3D70A3D7u),   // 2.51
      Join(false, 16383, 0x8000000000ABCDEFu),       // 1 + 2^-40 or so
      Join(false, 16382, 0xFFFFFFFF12345678u),       // 1 - 2^-32 or so
      Join(false, 16383 - 3, 0xD555555555555555u),
  };
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NaturalLogOfNormal(values[i]));
    if (++i == std::size(values)) i = 0;
  }
}
BENCHMARK(BM_NaturalLog);

void BM_CalculateTelescope_ExampleA(benchmark::State& state) {
  CalculationState calculation;
  const CalculationInput input{"1000", "100", "mm", "25", "30 until 50"};
  const MessageSink sink = [](const std::string&) {};
  for (auto _ : state) benchmark::DoNotOptimize(CalculateTelescope(calculation, input, sink));
}
BENCHMARK(BM_CalculateTelescope_ExampleA);

}  // namespace

BENCHMARK_MAIN();
