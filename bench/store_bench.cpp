#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/TestHarness.h"
#include "engine/store/SqliteStore.h"
#include "game/profile/UserData.h"

namespace {

// One profile save as the game does it on pause: serialise, store, commit to disk.
void BM_UserDataSaveWithFlush(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "velkaro_bench_store";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Harness h;
    h.engine().SetStore(engine::SqliteStore::Open((dir / "prefs.sqlite3").string()));
    game::UserData::current.reset();
    game::UserData::isLoaded = false;
    game::UserData::Load(false);
    for (int i = 1; i <= 14; ++i)
        game::UserData::current->carData.AddCar("car_" + std::to_string(i));
    for (auto _ : state) {
        game::UserData::current->cash += 1;  // a real change each time
        game::UserData::Save();
    }
    game::UserData::current.reset();
    game::UserData::isLoaded = false;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_UserDataSaveWithFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
