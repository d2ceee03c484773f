// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the number conversions and of one calculation, each beside its
// yardstick on the same inputs:
//
//   ReadValue/<class>          strtold/<class>, fast_float/<class>
//   FormatOneDecimal           snprintf/6.1Lf
//   FormatWhole                snprintf/6.0Lf
//   CalculateTelescope/ExampleA
//
// and the same pairs side by side in one benchmark each, ReadSideBySide/
// <class> and FormatSideBySide/{one_decimal,whole}, whose counters give the
// ratios (see SideBySide below).
//
// The classes of number texts: whole numbers, one decimal, two or three
// decimals, exponent forms, mantissas of 19 to 25 digits, and a mix as
// texts are typed into the window.  Each class is a fixed set of texts in
// a shuffled order, the same set and the same order for every reader, and
// each timed loop holds nothing but the call and the step to the next text;
// no result is converted on either side.  fast_float (from_chars to double)
// is the state of the art in reading decimal texts; strtold reads to the
// same 80-bit precision as ReadValue.
//
// Run the repetitions interleaved, so that a busy moment of the machine
// falls on every benchmark alike; bench/run-calc-bench does so and prints
// the medians.  The counter "allocs/op" counts heap allocations per call.
#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "calc/internal/natural_log.h"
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

// A text with its end, so that no reader has to look for it.
struct Text {
  const char* begin;
  const char* end;
};

// The texts of one class, in a shuffled order; a power of two of them.
class Texts {
 public:
  explicit Texts(std::vector<std::string> texts) : owned_(std::move(texts)) {
    std::mt19937 random(20261225);
    std::shuffle(owned_.begin(), owned_.end(), random);
    for (const std::string& t : owned_) texts_.push_back({t.data(), t.data() + t.size()});
  }
  const Text& operator[](std::size_t i) const { return texts_[i & (kCount - 1)]; }

  static constexpr std::size_t kCount = 1024;

 private:
  std::vector<std::string> owned_;
  std::vector<Text> texts_;
};

std::string Digits(std::mt19937& random, int count, bool leadingZeroAllowed) {
  std::string digits;
  for (int i = 0; i < count; ++i) {
    const int low = i == 0 && !leadingZeroAllowed ? 1 : 0;
    digits += static_cast<char>('0' + std::uniform_int_distribution<int>(low, 9)(random));
  }
  return digits;
}

// The classes of texts.
enum class Shape { kWhole, kOneDecimal, kDecimals, kExponents, kLongMantissas, kTyped };

// One random text of a class.
std::string RandomText(std::mt19937& random, Shape shape) {
  const auto upTo = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  switch (shape) {
    case Shape::kWhole:  // 1 to 5 digits
      return Digits(random, upTo(1, 5), false);
    case Shape::kOneDecimal:
      return Digits(random, upTo(1, 4), false) + "." + Digits(random, 1, true);
    case Shape::kDecimals:  // two or three decimals
      return Digits(random, upTo(1, 4), false) + "." + Digits(random, upTo(2, 3), true);
    case Shape::kExponents: {  // "1e3", "2.54E+1", "4.123e-7"
      std::string t = Digits(random, 1, false);
      if (upTo(0, 3) != 0) {
        t += '.';
        t += Digits(random, upTo(1, 3), true);
      }
      t += upTo(0, 1) ? 'e' : 'E';
      const int sign = upTo(0, 2);
      if (sign != 0) t += sign == 1 ? '+' : '-';
      return t + std::to_string(upTo(0, 12));
    }
    case Shape::kLongMantissas: {  // 19 to 25 digits, the point anywhere or nowhere
      const int digits = upTo(19, 25);
      std::string t = Digits(random, digits, false);
      const auto point = static_cast<std::size_t>(upTo(0, digits + 4));
      return point <= t.size() ? t.substr(0, point) + "." + t.substr(point) : t;
    }
    case Shape::kTyped:
      break;
  }
  // As typed into the window: mostly whole numbers and one decimal, now
  // and then more decimals, a leading blank, a sign or an exponent.
  const int kind = upTo(0, 19);
  std::string t = kind < 10   ? RandomText(random, Shape::kWhole)
                  : kind < 15 ? RandomText(random, Shape::kOneDecimal)
                  : kind < 18 ? RandomText(random, Shape::kDecimals)
                              : RandomText(random, Shape::kExponents);
  if (upTo(0, 9) == 0) return (upTo(0, 1) ? " " : "+") + t;
  return t;
}

// A few typical texts of a class, and random ones of the same shape to make
// up kCount.
Texts MakeTexts(std::vector<std::string> typical, Shape shape) {
  std::mt19937 random(static_cast<unsigned>(shape) + 1);
  std::vector<std::string> texts = std::move(typical);
  while (texts.size() < Texts::kCount) texts.push_back(RandomText(random, shape));
  texts.resize(Texts::kCount);
  return Texts(std::move(texts));
}

const Texts kWhole = MakeTexts({"1000", "25", "100", "4", "2000", "1200", "150", "10", "800", "254"}, Shape::kWhole);
const Texts kOneDecimal = MakeTexts({"101.6", "1234.5", "9.9", "114.3", "6.5", "12.5"}, Shape::kOneDecimal);
const Texts kDecimals = MakeTexts({"2.45", "0.35", "0.965", "1.25", "2.54", "114.30"}, Shape::kDecimals);
const Texts kExponents = MakeTexts({"1.5e3", "2.5E-2", "4.123e-7", "1e3", "2.54e1", "1.2E+3", "7.5e-1",
                                    "3.25e2"},
                                   Shape::kExponents);
const Texts kLongMantissas = MakeTexts({"1234567890123456789012345", "18446744073709551619",
                                        "3.141592653589793238462643", "0.1000000000000000000001"},
                                       Shape::kLongMantissas);
const Texts kTyped = MakeTexts({"1000", "100", "25", "4.5", "114.3", "  1200", "6.5", "10", "2.54", "+900"},
                               Shape::kTyped);

// One call of each reader, as every timed loop below makes it: nothing but
// the call, its result kept from the optimiser.
[[gnu::always_inline]] inline void ReadWithReadValue(const Text& t) {
  benchmark::DoNotOptimize(ReadValue({t.begin, static_cast<std::size_t>(t.end - t.begin)}));
}
[[gnu::always_inline]] inline void ReadWithStrtold(const Text& t) {
  char* end;
  benchmark::DoNotOptimize(std::strtold(t.begin, &end));
  benchmark::DoNotOptimize(end);
}
[[gnu::always_inline]] inline void ReadWithFastFloat(const Text& t) {
  double value;
  benchmark::DoNotOptimize(fast_float::from_chars(t.begin, t.end, value));
  benchmark::DoNotOptimize(value);
}

void BM_ReadValue(benchmark::State& state, const Texts& texts) {
  std::size_t i = 0;
  for (auto _ : state) ReadWithReadValue(texts[i++]);
}
BENCHMARK_CAPTURE(BM_ReadValue, whole, kWhole);
BENCHMARK_CAPTURE(BM_ReadValue, one_decimal, kOneDecimal);
BENCHMARK_CAPTURE(BM_ReadValue, decimals, kDecimals);
BENCHMARK_CAPTURE(BM_ReadValue, exponents, kExponents);
BENCHMARK_CAPTURE(BM_ReadValue, long_mantissas, kLongMantissas);
BENCHMARK_CAPTURE(BM_ReadValue, typed, kTyped);

void BM_strtold(benchmark::State& state, const Texts& texts) {
  std::size_t i = 0;
  for (auto _ : state) ReadWithStrtold(texts[i++]);
}
BENCHMARK_CAPTURE(BM_strtold, whole, kWhole);
BENCHMARK_CAPTURE(BM_strtold, one_decimal, kOneDecimal);
BENCHMARK_CAPTURE(BM_strtold, decimals, kDecimals);
BENCHMARK_CAPTURE(BM_strtold, exponents, kExponents);
BENCHMARK_CAPTURE(BM_strtold, long_mantissas, kLongMantissas);
BENCHMARK_CAPTURE(BM_strtold, typed, kTyped);

void BM_fast_float(benchmark::State& state, const Texts& texts) {
  std::size_t i = 0;
  for (auto _ : state) ReadWithFastFloat(texts[i++]);
}
BENCHMARK_CAPTURE(BM_fast_float, whole, kWhole);
BENCHMARK_CAPTURE(BM_fast_float, one_decimal, kOneDecimal);
BENCHMARK_CAPTURE(BM_fast_float, decimals, kDecimals);
BENCHMARK_CAPTURE(BM_fast_float, exponents, kExponents);
BENCHMARK_CAPTURE(BM_fast_float, long_mantissas, kLongMantissas);
BENCHMARK_CAPTURE(BM_fast_float, typed, kTyped);

// Side by side: the program's conversion and its yardsticks on the same
// inputs, in batches, one batch of each in turn (the first one changing from
// batch to batch), each batch timed on its own.  A busy moment of the
// machine or a change of its clock rate thus meets all of them alike; the
// counters give each one's time per call and the ratios "<yardstick>_x",
// the yardstick's time over the program's.
using Duration = std::chrono::steady_clock::duration;

template <typename Call>
[[gnu::noinline]] Duration Timed(std::size_t count, Call call) {
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < count; ++i) call(i);
  return std::chrono::steady_clock::now() - start;
}

template <std::size_t N, typename Batch>
void SideBySide(benchmark::State& state, const std::array<const char*, N>& names, std::size_t callsPerBatch,
                Batch batch) {
  std::array<Duration, N> spent{};
  std::size_t round = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < N; ++k) {
      const std::size_t which = (round + k) % N;
      spent[which] += batch(which, round);
    }
    ++round;
  }
  const auto perCall = [&](std::size_t which) {
    return std::chrono::duration<double, std::nano>(spent[which]).count() /
           (static_cast<double>(state.iterations()) * static_cast<double>(callsPerBatch));
  };
  for (std::size_t k = 0; k < N; ++k) state.counters[std::string(names[k]) + "_ns"] = perCall(k);
  for (std::size_t k = 1; k < N; ++k) state.counters[std::string(names[k]) + "_x"] = perCall(k) / perCall(0);
}

constexpr std::size_t kBatch = 256;

void BM_ReadSideBySide(benchmark::State& state, const Texts& texts) {
  SideBySide<3>(state, {"ReadValue", "strtold", "fast_float"}, kBatch, [&](std::size_t which, std::size_t round) {
    const std::size_t from = round * kBatch % Texts::kCount;
    switch (which) {
      case 0: return Timed(kBatch, [&](std::size_t i) { ReadWithReadValue(texts[from + i]); });
      case 1: return Timed(kBatch, [&](std::size_t i) { ReadWithStrtold(texts[from + i]); });
      default: return Timed(kBatch, [&](std::size_t i) { ReadWithFastFloat(texts[from + i]); });
    }
  });
}
BENCHMARK_CAPTURE(BM_ReadSideBySide, whole, kWhole);
BENCHMARK_CAPTURE(BM_ReadSideBySide, one_decimal, kOneDecimal);
BENCHMARK_CAPTURE(BM_ReadSideBySide, decimals, kDecimals);
BENCHMARK_CAPTURE(BM_ReadSideBySide, exponents, kExponents);
BENCHMARK_CAPTURE(BM_ReadSideBySide, long_mantissas, kLongMantissas);
BENCHMARK_CAPTURE(BM_ReadSideBySide, typed, kTyped);

// Reading texts of 10^3, 10^4 and 10^5 digits, with the point in the middle:
// the bytes per second stay the same when reading is linear in the length.
void BM_ReadValueLength(benchmark::State& state) {
  std::mt19937 random(static_cast<unsigned>(state.range(0)));
  const int half = static_cast<int>(state.range(0) / 2);
  std::string text = Digits(random, half, false);
  text += '.';
  text += Digits(random, half, true);
  text += "e-4000";
  for (auto _ : state) benchmark::DoNotOptimize(ReadValue(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadValueLength)->Arg(1000)->Arg(10000)->Arg(100000);

// Stored values as the calculation shows them: the values of the texts
// above and the figures of a few calculations, shuffled.
std::vector<StoredReal> StoredMix() {
  std::vector<StoredReal> values;
  for (const Texts* texts : {&kWhole, &kOneDecimal, &kDecimals, &kExponents}) {
    for (std::size_t i = 0; i < 64; ++i) {
      const Text& t = (*texts)[i];
      values.push_back(ReadValue({t.begin, static_cast<std::size_t>(t.end - t.begin)}));
    }
  }
  for (const char* t : {"9.84251968504", "211.0", "12.31", "1.14173228346", "0.04", "-100"}) {
    values.push_back(ReadValue(t));
  }
  std::mt19937 random(7);
  std::shuffle(values.begin(), values.end(), random);
  return values;
}

// The same values for snprintf, built from the bits of the stored values.
std::vector<long double> LongDoubleMix() {
  std::vector<long double> values;
  for (const auto v : StoredMix()) {
    const ExtendedParts p = Split(LoadReal(v));
    const long double magnitude =
        std::ldexp(static_cast<long double>(p.significand), p.biasedExponent - kExtendedBias - 63);
    values.push_back(p.negative ? -magnitude : magnitude);
  }
  return values;
}

template <std::string (*Format)(StoredReal)>
void BM_Format(benchmark::State& state) {
  const auto values = StoredMix();
  std::size_t i = 0;
  const long before = gAllocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Format(values[i]));
    if (++i == values.size()) i = 0;
  }
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                   benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Format<FormatOneDecimal>)->Name("BM_FormatOneDecimal");
BENCHMARK(BM_Format<FormatWhole>)->Name("BM_FormatWhole");

void BM_snprintf(benchmark::State& state, const char* format) {
  const auto values = LongDoubleMix();
  std::size_t i = 0;
  char buffer[64];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, format, values[i]));
    benchmark::DoNotOptimize(buffer);
    if (++i == values.size()) i = 0;
  }
}
BENCHMARK_CAPTURE(BM_snprintf, 6.1Lf, "%6.1Lf");
BENCHMARK_CAPTURE(BM_snprintf, 6.0Lf, "%6.0Lf");

void BM_FormatSideBySide(benchmark::State& state, int decimals) {
  const std::vector<StoredReal> values = StoredMix();
  const std::vector<long double> longDoubles = LongDoubleMix();
  const char* const format = decimals == 1 ? "%6.1Lf" : "%6.0Lf";
  const auto ours = decimals == 1 ? FormatOneDecimal : FormatWhole;
  SideBySide<2>(state, {decimals == 1 ? "FormatOneDecimal" : "FormatWhole", "snprintf"}, values.size(),
                [&](std::size_t which, std::size_t) {
                  if (which == 0) {
                    return Timed(values.size(), [&](std::size_t i) { benchmark::DoNotOptimize(ours(values[i])); });
                  }
                  return Timed(values.size(), [&](std::size_t i) {
                    char buffer[64];
                    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, format, longDoubles[i]));
                    benchmark::DoNotOptimize(buffer);
                  });
                });
}
BENCHMARK_CAPTURE(BM_FormatSideBySide, one_decimal, 1);
BENCHMARK_CAPTURE(BM_FormatSideBySide, whole, 0);

void BM_ParseDecimal_allocations(benchmark::State& state) {
  const std::string texts[] = {"1000", "101.6", "4.123e-7", std::string(300, '9'),
                               "0." + std::string(60, '3')};
  std::size_t i = 0;
  const long before = gAllocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseDecimal(texts[i]));
    if (++i == std::size(texts)) i = 0;
  }
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                   benchmark::Counter::kAvgIterations);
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

// One press of "Calculate!" with the texts of example A, all eight texts
// built.
void BM_CalculateTelescope(benchmark::State& state) {
  CalculationState calculation;
  const CalculationInput input{"1000", "100", "mm", "25", "30 until 50"};
  const MessageSink sink = [](const std::string&) {};
  for (auto _ : state) benchmark::DoNotOptimize(CalculateTelescope(calculation, input, sink));
}
BENCHMARK(BM_CalculateTelescope)->Name("BM_CalculateTelescope/ExampleA");

}  // namespace

BENCHMARK_MAIN();
