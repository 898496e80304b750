#pragma once
// Where an address that comes from outside the program (remote values, a promotion catalogue)
// may lead. Every such address goes through Admit once, before anything opens it, and what is
// opened is the address Admit hands back, never the text it was given:
//   - http and https addresses, to any host;
//   - a local file (a file:// address or an absolute path) inside one of the folders the
//     program allows (its assets, its own cache), symbolic links and ".." resolved first.
// Everything else is refused: other schemes (ftp:, gopher:, tcp:, data: ...) and the pseudo-
// protocols of the video libraries (pipe:, concat:, subfile:, async: ...), relative paths, files
// outside the folders, and texts with spaces, control characters or backslashes in them.
//
// Main thread only: the record of refusals already logged is not shared.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::AddressPolicy {

// A folder whose files an outside address may name: the assets folder or the data folder
// (engine/Paths.h), or a folder inside one of them. Looked up at every check, so it follows the
// folders the program chooses later.
struct FileRoot {
    enum class Base { Assets, Data };
    Base base = Base::Assets;
    std::filesystem::path sub;  // relative to the base; empty: the whole folder
};

// Replaces the allowed folders. At first there are none: no local file is admitted.
void SetFileRoots(std::vector<FileRoot> roots);

// An admitted address.
struct Address {
    enum class Kind { Network, File };
    Kind kind = Kind::Network;
    // Network: the address with its scheme in lower case. File: a file:// address of `file`,
    // percent-encoded where a URL needs it.
    std::string url;
    std::filesystem::path file;  // File: the file's canonical path
    bool local() const { return kind == Kind::File; }
};

struct Verdict {
    std::optional<Address> address;  // set when admitted
    std::string refusal;             // why not, when refused
};

// The file:// address of an absolute path, percent-encoded where a URL needs it (what an
// admitted file's `url` is).
std::string FileUrlOf(const std::filesystem::path& file);

// The verdict on `text`; logs nothing.
Verdict Check(std::string_view text);

// The admitted address, or nullopt with the refusal logged as a warning, once per text and run:
// a catalogue read again every launch does not fill the log.
std::optional<Address> Admit(std::string_view text);

// No folders and nothing logged yet (tests).
void Reset();

}  // namespace engine::AddressPolicy
