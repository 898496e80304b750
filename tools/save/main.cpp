// snapdoll-save: reads and writes the game's encrypted save files from the command line, with
// the same pass phrase and folder the game uses.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/Program.h"
#include "commands.h"
#include "engine/CommandLine.h"
#include "engine/Json.h"
#include "engine/Paths.h"
#include "game/data/Manager.h"
#include "game/data/SavePassPhrase.h"
#include "game/data/SaveSystem.h"

// show: both player records and the store's preferences as JSON (show_command.cpp).
int RunShow(const std::vector<std::string>& args);

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;
using Json = nlohmann::ordered_json;
using Zorvin::Manager;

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

// The members of record `T` and their kinds, as the game reads them: a member the record does
// not have, or one of the wrong kind, would make the next launch set the file aside.
template <class T>
void CheckRecord(const Json& json, std::string_view record) {
    const Json fields(T{});
    if (!json.is_object())
        throw std::runtime_error(std::string(record) + " is a JSON object, not " + json.type_name() + " (" +
                                 engine::Json::Excerpt(json) + ")");
    std::string names;
    for (const auto& [name, value] : fields.items()) names += (names.empty() ? "" : ", ") + name;
    for (const auto& [name, value] : json.items())
        if (!fields.contains(name))
            throw std::runtime_error("member '" + engine::Json::ShortText(name) + "' is not a field of " +
                                     std::string(record) + " (" + names + ")");
    (void)json.get<T>();  // the record's own reader names a member of the wrong kind
}

int RunEncrypt(const Args& args) {
    if (args.size() != 1) return Usage("encrypt takes one FILE and reads the JSON from standard input");
    const fs::path path = SaveFilePath(args[0]);
    std::string record = path.filename().string();
    if (record.ends_with(".txt")) record.resize(record.size() - 4);
    void (*check)(const Json&, std::string_view) = nullptr;
    if (record == Manager::kPlayerDataFile) check = CheckRecord<Manager::PlayerData>;
    if (record == Manager::kPlayerSettingsFile) check = CheckRecord<Manager::PlayerSetting>;
    if (!check) {
        std::cerr << "snapdoll-save: " << path.string() << ": encrypt writes the game's records, "
                  << Manager::kPlayerDataFile << " or " << Manager::kPlayerSettingsFile << "\n";
        return kFailed;
    }
    // One byte past the limit is enough to know the input is too big.
    std::string input(SaveSystem::kMaxFileBytes + 1, '\0');
    std::cin.read(input.data(), static_cast<std::streamsize>(input.size()));
    input.resize(static_cast<std::size_t>(std::cin.gcount()));
    if (std::cin.bad()) {
        std::cerr << "snapdoll-save: cannot read standard input; " << path.string() << " left as it was\n";
        return kFailed;
    }
    Json json;
    try {
        json = engine::Json::Parse<Json>(
            input, "standard input",
            {.maxBytes = SaveSystem::kMaxFileBytes, .maxDepth = SaveSystem::kMaxRecordDepth});
        check(json, record);
    } catch (const std::exception& e) {
        std::cerr << "snapdoll-save: " << path.string() << " left as it was: " << e.what() << '\n';
        return kFailed;
    }
    // Stored compact, members in the order given, as the game writes its records.
    SaveSystem::WriteFile(path, json.dump(), SavePassPhrase());
    return kOk;
}

struct Command {
    std::string_view name;
    std::string_view operand;  // "FILE", "NAME" or nothing
    std::string_view synopsis;
    int (*run)(const Args&);
};

// New sub-commands join this table.
constexpr Command kCommands[] = {
    {"show", "", "show                       print both player records and the store's preferences as JSON",
     RunShow},
    {"decrypt", "FILE", "decrypt FILE               print the plain JSON of a save file", RunDecrypt},
    {"encrypt", "FILE",
     "encrypt FILE < JSON        store the JSON as FILE (the old file stays if this fails)", RunEncrypt},
    {"text-encrypt", "NAME", "text-encrypt NAME < TEXT   store the text as the encrypted text file NAME",
     RunTextEncrypt},
    {"text-decrypt", "NAME", "text-decrypt NAME          print the text of the encrypted text file NAME",
     RunTextDecrypt},
};

std::string Footer() {
    std::string text = "Commands:\n";
    for (const auto& c : kCommands) text += "  " + std::string(c.synopsis) + "\n";
    text +=
        "\nFILE is a save in the data folder (PlayerData or PlayerData.txt), or a path when it\n"
        "contains '/'. --data-dir and --assets may come anywhere; the data folder defaults to\n"
        "$SNAPDOLL_DATA_DIR, then $XDG_DATA_HOME/snapdoll, then ~/.local/share/snapdoll.\n"
        "The pass phrase is the setting save_pass_phrase, or $SNAPDOLL_SAVE_PASS when set.\n"
        "show and decrypt only read: they create and change nothing in the data folder. show\n"
        "prints the records even when the preferences cannot be read (they show as null).\n"
        "encrypt accepts only the members of the record the FILE holds, of their kinds.\n"
        "Exit status: 0 done, 1 a file could not be read or written, 2 wrong usage.";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    snapdoll::UsePaths();
    CLI::App cli("Reads and writes the game's encrypted save files.", "snapdoll-save");
    engine::CommandLine::Prepare(cli, snapdoll::VersionLine("snapdoll-save"));
    fs::path dataDir, assets;
    cli.add_option("--data-dir", dataDir, "the persistent data folder")->type_name("DIR");
    cli.add_option("--assets", assets, "the assets folder holding settings.json")
        ->type_name("DIR")
        ->check(engine::CommandLine::Folder());
    cli.footer(Footer());
    std::string operand;
    for (const auto& command : kCommands) {
        const std::string_view synopsis = command.synopsis;
        const auto what = synopsis.substr(synopsis.find("  ") +
                                          synopsis.substr(synopsis.find("  ")).find_first_not_of(' '));
        CLI::App* sub = cli.add_subcommand(std::string(command.name), std::string(what));
        sub->group("");  // listed with their operands in the footer
        sub->fallthrough();
        sub->footer("--data-dir DIR and --assets DIR may come anywhere (see snapdoll-save --help).");
        if (!command.operand.empty())
            sub->add_option(std::string(command.operand), operand, "the save file or text file")->required();
    }
    if (const auto end = engine::CommandLine::Parse(cli, argc, argv)) return *end;
    if (!dataDir.empty()) engine::Paths::SetDataDir(dataDir);
    if (!assets.empty()) engine::Paths::SetAssetsDir(assets);
    for (const auto& command : kCommands) {
        if (!cli.got_subcommand(std::string(command.name))) continue;
        const Args words = command.operand.empty() ? Args{} : Args{operand};
        int code = kFailed;
        try {
            code = command.run(words);
        } catch (const std::exception& e) {
            std::cerr << "snapdoll-save: " << e.what() << '\n';
            return kFailed;
        }
        // What was printed is the result: not getting it out (a full disk) is a failure.
        errno = 0;
        if (!std::cout.flush() || std::fflush(stdout) != 0) {
            std::cerr << "snapdoll-save: cannot write to standard output"
                      << (errno ? ": " + std::error_code(errno, std::generic_category()).message() : "")
                      << '\n';
            return kFailed;
        }
        return code;
    }
    return Usage("no command given");
}
