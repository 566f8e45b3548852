// Saving one changed key of a 40-key store, as the frame thread sees it: SettingsStore
// (set + Save: serialise, write a temporary file, rename it into place; the fsync happens on
// the flusher thread) beside SQLite in WAL mode with synchronous=NORMAL (upsert + commit).
// Each operation is timed on its own; the counters give the median and the tail in
// microseconds. The files go to $GOBBLE_BENCH_DIR, or the system's temporary folder.
#include "platform/engine/Log.h"
#include "platform/framework/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Owns one scratch folder for a single benchmark run and deletes it with everything in it on
// destruction. An empty Path() means the folder could not be made, so both benchmarks test for
// that before opening anything in it.
class BenchDir {
 public:
  BenchDir() {
    const char* base = std::getenv("GOBBLE_BENCH_DIR");
    // mkdtemp replaces the six X characters in this buffer, so it has to be writable, and
    // afterwards it holds the real name. Only the last path component is created; the base folder
    // must already exist.
    std::string pattern =
        (base != nullptr ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        "gobble-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchDir() {
    // The error_code overload reports a failed removal through ec, so the destructor does not
    // throw over leftover files.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The kinds of the game's keys: booleans, integers, floats, decimal texts, lists, times.
template <class SetBool, class SetInt, class SetFloat, class SetText>
void FillForty(SetBool setBool, SetInt setInt, SetFloat setFloat, SetText setText) {
  for (int i = 0; i < 8; ++i) setBool("Setting.Flag" + std::to_string(i), i % 2 == 0);
  for (int i = 0; i < 12; ++i) setInt("Setting.Lv.Track" + std::to_string(i), i * 3 + 1);
  for (int i = 0; i < 6; ++i) setFloat("Setting.Volume" + std::to_string(i), 0.3f * i);
  for (int i = 0; i < 6; ++i)
    setText("Setting.Big" + std::to_string(i), "900000000" + std::to_string(i));
  for (int i = 0; i < 4; ++i) setText("Setting.List" + std::to_string(i), "[1,1,1,0,0,1,1,0,1,1]");
  setText("Setting.Time.Last", "04.03.2026 05.06.07");
  setText("Setting.Time.FirstOpen", "01.03.2026 10.00.00");
  setText("Setting.Player.Name", "Player");
  // The timed loops rewrite this key, so they update an existing entry and the key count stays the
  // same.
  setText("Setting.Kcal", "0");
}

// Sorts the samples in place, so their time order is lost; with no samples it sets no counters.
void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  auto at = [&micros](double q) {
    // For 20000 samples, q = 0.99 picks index 19800; the clamp keeps the index inside the vector.
    return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
  };
  state.counters["median_us"] = at(0.5);
  state.counters["p90_us"] = at(0.9);
  state.counters["p99_us"] = at(0.99);
}

void BM_SettingsStore_SetSave(benchmark::State& state) {
  platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
  // Declared before the store, so the folder is removed only after the store has been destroyed.
  BenchDir dir;
  platform::SettingsStore store;
  if (dir.Path().empty() || !store.Load(dir.Path())) {
    state.SkipWithError("no folder");
    return;
  }
  FillForty([&](const std::string& k, bool v) { store.SetBool(k, v); },
            [&](const std::string& k, int v) { store.SetInt(k, v); },
            [&](const std::string& k, float v) { store.SetFloat(k, v); },
            [&](const std::string& k, const std::string& v) { store.SetString(k, v); });
  // Writes the initial fill out before timing, leaving one changed key for each timed Save.
  store.Save();
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  int64_t kcal = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    // The increment comes first, so the first write is "1" against the stored "0" and no iteration
    // saves an unchanged value.
    store.SetString("Setting.Kcal", std::to_string(++kcal));
    if (!store.Save()) state.SkipWithError("save failed");
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  ReportLatencies(state, micros);
  state.counters["keys"] = static_cast<double>(store.Count());
  store.Shutdown();
}
BENCHMARK(BM_SettingsStore_SetSave)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_Sqlite_WalUpsertCommit(benchmark::State& state) {
  BenchDir dir;
  sqlite3* db = nullptr;
  if (dir.Path().empty() || sqlite3_open((dir.Path() + "/settings.db").c_str(), &db) != SQLITE_OK) {
    state.SkipWithError("cannot open the database");
    return;
  }
  // With these settings a commit appends to the log without syncing it; syncs come with
  // checkpoints, which run inside some commits and so show up in the tail.
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
               nullptr);
  sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value;",
                     -1, &upsert, nullptr);
  auto put = [&](const std::string& key, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement never points into the
    // caller's temporary strings.
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(upsert);
    // The statement must be reset before it can be bound again; the step's result is saved first
    // because it decides the return value.
    sqlite3_reset(upsert);
    return rc == SQLITE_DONE;
  };
  FillForty([&](const std::string& k, bool v) { put(k, v ? "true" : "false"); },
            [&](const std::string& k, int v) { put(k, std::to_string(v)); },
            [&](const std::string& k, float v) { put(k, std::to_string(v)); },
            [&](const std::string& k, const std::string& v) { put(k, v); });
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  int64_t kcal = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    // Outside a transaction each statement commits by itself.
    if (!put("Setting.Kcal", std::to_string(++kcal))) state.SkipWithError("upsert failed");
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  ReportLatencies(state, micros);
  // The statement goes first, since sqlite3_close refuses to close a connection that still has
  // unfinalized statements.
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_Sqlite_WalUpsertCommit)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
