// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the number conversions and of one calculation, against the C
// library's conversions on the same texts and values.  Each class of input
// text is timed on its own.  The counter "allocs/op" counts heap
// allocations per conversion.
//
// The C library's functions serve only as the yardstick: the value passed
// to snprintf is built from the bits of the program's own value.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "calc/natural_log.h"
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
using Texts = std::vector<std::string>;

// What people type into the fields, by class: focal distances, diameters
// and eyepieces as whole numbers, with one to three decimals, or with an
// exponent.
const Texts kWhole = {"1000", "25", "100", "4", "2000", "1200", "150", "10", "800", "254"};
const Texts kDecimals = {"101.6", "2.45", "0.35", "1234.5", "9.9", "114.3", "6.5", "12.5",
                         "0.965", "1.25"};
const Texts kExponents = {"1.5e3", "2.5E-2", "4.123e-7", "1e3", "2.54e1", "1.2E+3",
                          "7.5e-1", "3.25e2"};

void BM_ReadValue(benchmark::State& state, const Texts& texts) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadValue(texts[i]));
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK_CAPTURE(BM_ReadValue, whole, kWhole);
BENCHMARK_CAPTURE(BM_ReadValue, decimals, kDecimals);
BENCHMARK_CAPTURE(BM_ReadValue, exponents, kExponents);

void BM_strtold(benchmark::State& state, const Texts& texts) {
  std::size_t i = 0;
  for (auto _ : state) {
    char* end;
    benchmark::DoNotOptimize(std::strtold(texts[i].c_str(), &end));
    benchmark::DoNotOptimize(end);
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK_CAPTURE(BM_strtold, whole, kWhole);
BENCHMARK_CAPTURE(BM_strtold, decimals, kDecimals);
BENCHMARK_CAPTURE(BM_strtold, exponents, kExponents);

// Stored values as the calculation shows them: the input texts and the
// figures of a few calculations.
std::vector<StoredReal> StoredMix() {
  std::vector<StoredReal> values;
  for (const Texts* texts : {&kWhole, &kDecimals, &kExponents}) {
    for (const auto& t : *texts) values.push_back(ReadValue(t));
  }
  for (const char* t : {"9.84251968504", "211.0", "12.31", "1.14173228346", "0.04", "-100"}) {
    values.push_back(ReadValue(t));
  }
  return values;
}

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
  for (const auto v : StoredMix()) {
    const ExtendedParts p = Split(LoadReal(v));
    const long double magnitude = std::ldexp(static_cast<long double>(p.significand),
                                             p.biasedExponent - kExtendedBias - 63);
    values.push_back(p.negative ? -magnitude : magnitude);
  }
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
  const Texts texts = {"1000", "101.6", "4.123e-7", std::string(300, '9'), "0." + std::string(60, '3')};
  std::size_t i = 0;
  const long before = gAllocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseDecimal(texts[i]));
    if (++i == texts.size()) i = 0;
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
