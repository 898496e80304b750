// What the player store's uncached properties cost next to the one key derivation each file
// access makes: a read should be about one derivation, a write (load, change, save) about two,
// and waking with both files present about two. Runs in a temporary data folder with its own
// pass phrase.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "game/data/Manager.h"
#include "game/data/SaveSystem.h"

namespace {

constexpr const char* kPass = "b3nc";

// A store after a while of play.
Zorvin::Manager* Store() {
    Zorvin::Manager::PlayerData data;
    data.Level = 37;
    data.PlayedLevels = std::vector<int>(30, 12);
    data.SkinId = 4;
    data.UnlockedSkins = {0, 1, 4, 7};
    Zorvin::Manager::SavePlayerData(data);
    return engine::GameObject::Create("Manager")->AddComponent<Zorvin::Manager>();
}

void BM_DeriveKey(benchmark::State& state) {
    const auto salt = SaveSystem::Generate256BitsOfRandomEntropy();
    std::array<unsigned char, 32> key{};
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC_SHA1(kPass, static_cast<int>(std::strlen(kPass)), salt.data(),
                               static_cast<int>(salt.size()), SaveSystem::DerivationIterations,
                               static_cast<int>(key.size()), key.data());
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_DeriveKey);

void BM_ReadLevel(benchmark::State& state) {
    Zorvin::Manager* store = Store();
    for (auto _ : state) benchmark::DoNotOptimize(store->Level());
    engine::Loop::Reset();
}
BENCHMARK(BM_ReadLevel);

void BM_ReadPlayedLevels(benchmark::State& state) {
    Zorvin::Manager* store = Store();
    for (auto _ : state) benchmark::DoNotOptimize(store->PlayedLevels());
    engine::Loop::Reset();
}
BENCHMARK(BM_ReadPlayedLevels);

void BM_WriteLevel(benchmark::State& state) {
    Zorvin::Manager* store = Store();
    int level = 1;
    for (auto _ : state) store->SetLevel(level++ % 108 + 1);
    engine::Loop::Reset();
}
BENCHMARK(BM_WriteLevel);

void BM_Wake(benchmark::State& state) {
    Store();
    for (auto _ : state) {
        engine::GameObject::Create("Manager")->AddComponent<Zorvin::Manager>();
        state.PauseTiming();
        engine::Loop::Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Wake);

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/snapdoll-bench-store-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::filesystem::path dir = pattern;
    engine::Paths::SetDataDir(dir);
    ::setenv("SNAPDOLL_SAVE_PASS", kPass, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Loop::Reset();
    std::filesystem::remove_all(dir);
    return 0;
}
