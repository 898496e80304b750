// snapdoll-save: reads and writes the game's encrypted save files from the command line, with
// the same pass phrase and folder the game uses.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "data/SavePassPhrase.h"
#include "data/SaveSystem.h"
#include "engine/Paths.h"

// show: both player records and the store's preferences as JSON (show_command.cpp).
int RunShow(const std::vector<std::string>& args);

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

int Usage(std::string_view problem) {
    std::cerr << "snapdoll-save: " << problem << " (see snapdoll-save --help)\n";
    return kUsage;
}

// A plain name is a save in the data folder ("PlayerData" or "PlayerData.txt"); anything with
// a '/' is a path used as given.
fs::path SaveFilePath(std::string_view file) {
    if (file.find('/') != std::string_view::npos) return fs::path(file);
    if (file.ends_with(".txt")) file.remove_suffix(4);
    return SaveSystem::PathOf(file);
}

int RunDecrypt(const Args& args) {
    if (args.size() != 1) return Usage("decrypt takes one FILE");
    const fs::path path = SaveFilePath(args[0]);
    const auto text = SaveSystem::ReadFile(path, SavePassPhrase());
    if (!text) {
        std::cerr << "snapdoll-save: " << path.string() << ": no such save file\n";
        return kFailed;
    }
    std::cout << *text << '\n';
    return kOk;
}

int RunEncrypt(const Args& args) {
    if (args.size() != 1) return Usage("encrypt takes one FILE and reads the JSON from standard input");
    const fs::path path = SaveFilePath(args[0]);
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(input);
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "snapdoll-save: standard input is not valid JSON, " << path.string()
                  << " left as it was: " << e.what() << '\n';
        return kFailed;
    }
    // Stored compact, members in the order given, as the game writes its records.
    SaveSystem::WriteFile(path, json.dump(), SavePassPhrase());
    return kOk;
}

struct Command {
    std::string_view name;
    std::string_view synopsis;
    int (*run)(const Args&);
};

// New sub-commands join this table.
constexpr Command kCommands[] = {
    {"show", "show                       print both player records and the store's preferences as JSON",
     RunShow},
    {"decrypt", "decrypt FILE               print the plain JSON of a save file", RunDecrypt},
    {"encrypt", "encrypt FILE < JSON        store the JSON as FILE (the old file stays if this fails)",
     RunEncrypt},
    {"text-encrypt", "text-encrypt NAME < TEXT   store the text as the encrypted text file NAME",
     RunTextEncrypt},
    {"text-decrypt", "text-decrypt NAME          print the text of the encrypted text file NAME",
     RunTextDecrypt},
};

void PrintHelp() {
    std::cout << "snapdoll-save: read and write the game's encrypted save files\n"
                 "usage: snapdoll-save [--data-dir DIR] [--assets DIR] COMMAND ARGS...\n\n";
    for (const auto& c : kCommands) std::cout << "  " << c.synopsis << '\n';
    std::cout << "\nFILE is a save in the data folder (PlayerData or PlayerData.txt), or a path when it\n"
                 "contains '/'. Options may come anywhere:\n"
                 "  --data-dir DIR   the persistent data folder (default: $SNAPDOLL_DATA_DIR, then\n"
                 "                   $XDG_DATA_HOME/snapdoll, then ~/.local/share/snapdoll)\n"
                 "  --assets DIR     the assets folder holding settings.json\n"
                 "  --help           this text\n"
                 "The pass phrase is the setting save_pass_phrase, or $SNAPDOLL_SAVE_PASS when set.\n"
                 "Exit status: 0 done, 1 a file could not be read or written, 2 wrong usage.\n";
}

}  // namespace

int main(int argc, char** argv) {
    Args words;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return kOk;
        }
        if (arg == "--data-dir" || arg == "--assets") {
            if (i + 1 >= argc) return Usage(std::string(arg) + " needs a folder");
            const fs::path dir = argv[++i];
            arg == "--data-dir" ? engine::Paths::SetDataDir(dir) : engine::Paths::SetAssetsDir(dir);
            continue;
        }
        words.emplace_back(arg);
    }
    if (words.empty()) return Usage("no command given");
    for (const auto& command : kCommands) {
        if (command.name != words.front()) continue;
        try {
            return command.run(Args(words.begin() + 1, words.end()));
        } catch (const std::exception& e) {
            std::cerr << "snapdoll-save: " << e.what() << '\n';
            return kFailed;
        }
    }
    return Usage("unknown command '" + words.front() + "'");
}
