// What one save-file access costs next to the key derivation inside it. Every read and write of
// the player's progress derives a key (1000 PBKDF2-HMAC-SHA1 rounds); the cipher, Base64 and
// the durable write should add little on top. Run: bench_save [--data-dir DIR] to choose the
// disk the writes go to (default: a temporary folder).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Paths.h"
#include "game/data/SaveSystem.h"

namespace {

constexpr const char* kPass = "rg4d";

// Shaped like the player's progress record after a while of play.
struct Progress {
    int Level = 37;
    std::vector<int> PlayedLevels = std::vector<int>(30, 12);
    int SkinId = 4;
    std::vector<int> UnlockedSkins = {0, 1, 4, 7};
};
void to_json(nlohmann::ordered_json& j, const Progress& p) {
    j = {{"Level", p.Level},
         {"PlayedLevels", p.PlayedLevels},
         {"SkinId", p.SkinId},
         {"UnlockedSkins", p.UnlockedSkins}};
}
void from_json(const nlohmann::ordered_json& j, Progress& p) {
    p.Level = j.value("Level", p.Level);
    p.PlayedLevels = j.value("PlayedLevels", p.PlayedLevels);
    p.SkinId = j.value("SkinId", p.SkinId);
    p.UnlockedSkins = j.value("UnlockedSkins", p.UnlockedSkins);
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

void BM_EncryptInMemory(benchmark::State& state) {
    const std::string text = nlohmann::ordered_json(Progress{}).dump();
    for (auto _ : state) benchmark::DoNotOptimize(SaveSystem::Encrypt(text, kPass));
}
BENCHMARK(BM_EncryptInMemory);

void BM_SaveRecord(benchmark::State& state) {
    const Progress record;
    for (auto _ : state) SaveSystem::Save(record, "PlayerData", "", kPass);
}
BENCHMARK(BM_SaveRecord);

void BM_LoadRecord(benchmark::State& state) {
    SaveSystem::Save(Progress{}, "PlayerData", "", kPass);
    for (auto _ : state) benchmark::DoNotOptimize(SaveSystem::Load<Progress>("PlayerData", "", kPass));
}
BENCHMARK(BM_LoadRecord);

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path dir;
    bool temporary = false;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc)
            dir = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    if (dir.empty()) {
        char pattern[] = "/tmp/snapdoll-bench-save-XXXXXX";
        if (!::mkdtemp(pattern)) return 1;
        dir = pattern;
        temporary = true;
    }
    engine::Paths::SetDataDir(dir);
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (temporary)
        fs::remove_all(dir);
    else
        fs::remove(dir / "PlayerData.txt");
    return 0;
}
