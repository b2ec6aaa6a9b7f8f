// Save-file latency. A set is committed when it returns, and screens call it from the main
// loop, so the figure that matters is the typical (median) committed set, with p99 for the
// occasional checkpoint. Google Benchmark's own time column is the mean; the p50/p99
// counters come from timing each call.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/store/SqliteStore.h"

namespace {

using cc::SqliteStore;
namespace fs = std::filesystem;

// A fresh save folder per run, next to where real saves would be on this disk's filesystem.
class BenchSave {
 public:
  BenchSave() : dir_(fs::temp_directory_path() / ("cc-bench-store-" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~BenchSave() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  BenchSave(const BenchSave&) = delete;
  BenchSave& operator=(const BenchSave&) = delete;

  fs::path file() const { return dir_ / "save.db"; }

 private:
  fs::path dir_;
};

SqliteStore::Durability durabilityOf(const benchmark::State& state) {
  return state.range(0) == 0 ? SqliteStore::Durability::PowerLoss
                             : SqliteStore::Durability::ProcessKill;
}

void reportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
}

void BM_SetIntCommitted(benchmark::State& state) {
  BenchSave save;
  SqliteStore store(save.file(), {}, durabilityOf(state));
  std::vector<double> micros;
  int32_t coins = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    store.setInt("coins", ++coins);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  reportPercentiles(state, micros);
  state.SetLabel(state.range(0) == 0 ? "WAL synchronous=FULL (default)" : "WAL synchronous=NORMAL");
}
BENCHMARK(BM_SetIntCommitted)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_SetStringCommitted(benchmark::State& state) {
  BenchSave save;
  SqliteStore store(save.file(), {});
  int lap = 0;
  for (auto _ : state) store.setString("best-lap", "lap-" + std::to_string(++lap));
}
BENCHMARK(BM_SetStringCommitted)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// A realistic save: a few hundred keys, read one at a time as a screen would.
void BM_GetInt(benchmark::State& state) {
  BenchSave save;
  SqliteStore store(save.file(), {}, SqliteStore::Durability::ProcessKill);
  constexpr int kKeys = 300;
  for (int i = 0; i < kKeys; ++i) store.setInt("track-" + std::to_string(i) + "-best", i);
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("track-" + std::to_string(i) + "-best");
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.getInt(keys[next]));
    next = (next + 1) % keys.size();
  }
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

void BM_GetIntMissing(benchmark::State& state) {
  BenchSave save;
  SqliteStore store(save.file(), {});
  store.setInt("coins", 1);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("never-saved", 5));
}
BENCHMARK(BM_GetIntMissing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
