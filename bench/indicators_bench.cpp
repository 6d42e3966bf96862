// Every chart indicator over a full series of 3000 sessions with scattered unknown values, at the
// default lengths and at the longest the dialogs allow.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "analysis/technical/indicator_bounds.h"
#include "analysis/technical/indicators.h"

namespace meron {
namespace {

constexpr std::size_t kSessions = 3000;

struct Series {
  std::vector<Real> price, volume;
  Series() : price(kSessions), volume(kSessions) {
    std::mt19937 random(42);
    std::normal_distribution<double> step(0, 0.02);
    std::uniform_real_distribution<double> traded(1000, 90000);
    std::bernoulli_distribution unknown(0.05);
    Real p = 100;
    for (std::size_t k = 0; k < kSessions; ++k) {
      p *= 1 + step(random);
      price[k] = unknown(random) ? kMissingValue : p;
      volume[k] = unknown(random) ? kMissingValue : static_cast<Real>(traded(random));
    }
  }
};

const Series& series() {
  static const Series s;
  return s;
}

struct Outputs {
  std::vector<Real> a = std::vector<Real>(kSessions), b = std::vector<Real>(kSessions),
                    c = std::vector<Real>(kSessions);
};

void finish(benchmark::State& state, Outputs& out) {
  benchmark::DoNotOptimize(out.a.data());
  benchmark::DoNotOptimize(out.b.data());
  benchmark::DoNotOptimize(out.c.data());
  state.SetItemsProcessed(state.iterations() * static_cast<long>(kSessions));
}

void BM_SimpleAverage(benchmark::State& state) {
  Outputs out;
  for (auto _ : state) simpleAverage(series().price, out.a, static_cast<int>(state.range(0)));
  finish(state, out);
}
BENCHMARK(BM_SimpleAverage)->Arg(45)->Arg(200);

void BM_WeightedAverage(benchmark::State& state) {
  Outputs out;
  for (auto _ : state) weightedAverage(series().price, out.a, static_cast<int>(state.range(0)));
  finish(state, out);
}
BENCHMARK(BM_WeightedAverage)->Arg(45)->Arg(200);

void BM_ExponentialAverage(benchmark::State& state) {
  Outputs out;
  for (auto _ : state) exponentialAverage(series().price, out.a, static_cast<int>(state.range(0)));
  finish(state, out);
}
BENCHMARK(BM_ExponentialAverage)->Arg(45);

void BM_ChangeIndex(benchmark::State& state) {
  Outputs out;
  for (auto _ : state) changeIndex(series().price, 15, out.a);
  finish(state, out);
}
BENCHMARK(BM_ChangeIndex);

void BM_BollingerBand(benchmark::State& state) {
  Outputs out;
  for (auto _ : state) {
    bollingerBand(series().price, static_cast<int>(state.range(0)), 2.0L, out.a, out.b);
  }
  finish(state, out);
}
BENCHMARK(BM_BollingerBand)->Arg(20)->Arg(200);

void BM_VolumeIndex(benchmark::State& state) {
  Outputs out;
  for (auto _ : state) {
    volumeIndex(series().price, series().volume, true, 5, 5, out.a, out.b, out.c);
  }
  finish(state, out);
}
BENCHMARK(BM_VolumeIndex);

void BM_Macd(benchmark::State& state) {
  Outputs out;
  for (auto _ : state) macd(series().price, 8, 17, 9, out.a, out.b);
  finish(state, out);
}
BENCHMARK(BM_Macd);

void BM_BkIndex(benchmark::State& state) {
  Outputs out;
  for (auto _ : state) bkIndex(series().price, 15, out.a, out.b);
  finish(state, out);
}
BENCHMARK(BM_BkIndex);

void BM_OverboughtOversold(benchmark::State& state) {
  Outputs out;
  for (auto _ : state) {
    overboughtOversold(series().price, static_cast<int>(state.range(0)), out.a);
  }
  finish(state, out);
}
BENCHMARK(BM_OverboughtOversold)->Arg(75)->Arg(1000);

void BM_OnBalanceVolume(benchmark::State& state) {
  Outputs out;
  for (auto _ : state) onBalanceVolume(series().price, series().volume, out.a);
  finish(state, out);
}
BENCHMARK(BM_OnBalanceVolume);

void BM_RelativeStrengthIndex(benchmark::State& state) {
  Outputs out;
  for (auto _ : state) relativeStrengthIndex(series().price, 15, out.a, out.b, out.c);
  finish(state, out);
}
BENCHMARK(BM_RelativeStrengthIndex);

// The layout's share: every bound over all 3000 sessions visible, then the OBV mapping.
void BM_ScaleBounds(benchmark::State& state) {
  Outputs out;
  onBalanceVolume(series().price, series().volume, out.a);
  const int n = static_cast<int>(kSessions);
  for (auto _ : state) {
    Real bound = 0, lowest = kMissingValue, lo = 0, hi = 0, lowestPrice = kNoLowestPrice;
    extendAbsoluteBound(series().price, 0, n, bound);
    extendLowestValue(series().price, 0, n, lowest);
    extendPositiveMinimum(series().price, 0, n, lowestPrice);
    extendRange(out.a, 0, n, lo, hi);
    mapObv(out.a, obvMapping(200, lo, hi), out.b);
    benchmark::DoNotOptimize(bound + lowest + lowestPrice);
  }
  finish(state, out);
}
BENCHMARK(BM_ScaleBounds);

}  // namespace
}  // namespace meron
