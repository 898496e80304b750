// snapdoll-save text-encrypt / text-decrypt: the encrypted text files of the toolkit, from the
// shell. The pass phrase and initialisation vector come from the settings as in the game.
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "engine/Paths.h"
#include "game/data/toolkit/Tamblor.h"

namespace {

// Holds the name alone: the folder option is not returned but handed straight to engine::Paths
// while parsing.
struct TextArgs {
    std::string name;
};

// NAME [--data-dir DIR], in any order. Prints the problem and returns nothing on a bad line.
std::optional<TextArgs> ParseTextArgs(const char* command, const std::vector<std::string>& args) {
    TextArgs out;
    // Kept apart from `name`, so an empty word still counts as the one NAME and a second word is
    // refused.
    bool haveName = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "snapdoll-save %s: --data-dir needs a folder\n", command);
                return std::nullopt;
            }
            // Takes effect at once, which is why both commands parse their arguments before they
            // touch a text file. It stays set even if a later word is refused.
            engine::Paths::SetDataDir(args[++i]);
        } else if (args[i].starts_with("--")) {
            // Must come after the --data-dir test, which it would otherwise catch. A word with a
            // single dash is not an option here and is taken as the name.
            std::fprintf(stderr, "snapdoll-save %s: unknown option %s\n", command, args[i].c_str());
            return std::nullopt;
        } else if (haveName) {
            std::fprintf(stderr, "snapdoll-save %s: one NAME only, got '%s' and '%s'\n", command,
                         out.name.c_str(), args[i].c_str());
            return std::nullopt;
        } else {
            out.name = args[i];
            haveName = true;
        }
    }
    if (!haveName) {
        // The command is compared as a string_view because == on two char pointers would compare
        // addresses, not text.
        std::fprintf(stderr, "usage: snapdoll-save %s NAME [--data-dir DIR]%s\n", command,
                     std::string_view(command) == "text-encrypt" ? " < text" : "");
        return std::nullopt;
    }
    return out;
}

}  // namespace

int RunTextEncrypt(const std::vector<std::string>& args) {
    const auto parsed = ParseTextArgs("text-encrypt", args);
    if (!parsed) return 2;
    try {
        // One byte past the limit is enough to know the input is too long: the rest is never read.
        std::string text(Brisalt::Tamblor::kMaxTextBytes + 1, '\0');
        std::cin.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(std::cin.gcount()));
        if (std::cin.bad()) {
            std::fputs("snapdoll-save text-encrypt: cannot read standard input\n", stderr);
            return 1;
        }
        if (text.size() > Brisalt::Tamblor::kMaxTextBytes) {
            std::fprintf(stderr,
                         "snapdoll-save text-encrypt: standard input is longer than the %zu bytes an "
                         "encrypted text file holds; %s left as it was\n",
                         Brisalt::Tamblor::kMaxTextBytes,
                         Brisalt::Tamblor::TextFilePath(parsed->name).c_str());
            return 1;
        }
        Brisalt::Tamblor::WriteString(parsed->name, text);
        std::fprintf(stderr, "wrote %s\n", Brisalt::Tamblor::TextFilePath(parsed->name).c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snapdoll-save text-encrypt: %s\n", e.what());
        return 1;
    }
}

// An absent file comes back as an empty optional and gets its own message; other failures arrive
// as exceptions. Both give exit code 1.
int RunTextDecrypt(const std::vector<std::string>& args) {
    const auto parsed = ParseTextArgs("text-decrypt", args);
    if (!parsed) return 2;
    try {
        const auto text = Brisalt::Tamblor::ReadString(parsed->name);
        if (!text) {
            std::fprintf(stderr, "snapdoll-save text-decrypt: %s does not exist\n",
                         Brisalt::Tamblor::TextFilePath(parsed->name).c_str());
            return 1;
        }
        // Written by length and with no newline added, so zero bytes survive and the output is
        // just the stored text.
        std::fwrite(text->data(), 1, text->size(), stdout);
        // Text may still sit in the buffer, so a full disk can show up only at this flush, while
        // the exit code can still tell of it.
        if (std::fflush(stdout) != 0) {
            std::perror("snapdoll-save text-decrypt: cannot write the text");
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snapdoll-save text-decrypt: %s\n", e.what());
        return 1;
    }
}
