/*
 * Times writing and reading one integer key through the SQLite store against the same work on an
 * in-memory std::map. Each store row opens its own scratch database and deletes the directory when
 * it ends.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/log/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/time/clock.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps concurrent runs apart. Both store rows get the same path within a process,
// so leftovers are removed first and each starts without a database file.
fs::path scratchFile() {
    fs::path dir = fs::temp_directory_path() / ("bluelight-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir / "save.db";
}

// One key written through the SQLite store: a committed transaction per write.
void store_write_ours(benchmark::State& state) {
    fs::path file = scratchFile();
    bl::ManualClock clock;
    auto store = bl::SqliteStore::open(file, clock);
    int v = 0;
    for (auto _ : state)
        store->setInt("coins", ++v);
    // Dropped before the directory goes, so the file is not deleted while this store still holds
    // it.
    store.reset();
    fs::remove_all(file.parent_path());
}
BENCHMARK(store_write_ours);

void store_write_baseline(benchmark::State& state) {
    std::map<std::string, int, std::less<>> values;
    int v = 0;
    for (auto _ : state) {
        values.insert_or_assign("coins", ++v);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(store_write_baseline);

void store_read_ours(benchmark::State& state) {
    fs::path file = scratchFile();
    bl::ManualClock clock;
    auto store = bl::SqliteStore::open(file, clock);
    store->setInt("coins", 500);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->getInt("coins"));
    store.reset();
    fs::remove_all(file.parent_path());
}
BENCHMARK(store_read_ours);

void store_read_baseline(benchmark::State& state) {
    // The transparent comparator lets find compare the literal without building a std::string.
    std::map<std::string, int, std::less<>> values{{"coins", 500}};
    for (auto _ : state)
        benchmark::DoNotOptimize(values.find("coins")->second);
}
BENCHMARK(store_read_baseline);

}  // namespace
