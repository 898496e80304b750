// snapdoll-synth: writes the game's sound effects and music loops as WAV files.
//   snapdoll-synth [--list] [OUTDIR]     (OUTDIR defaults to assets/Sounds)
#include <cstring>
#include <filesystem>
#include <iostream>

#include "Sounds.h"

// Returns 0 on success, 1 when making or writing a sound fails, and 2 for an unknown flag.
int main(int argc, char** argv) {
    std::filesystem::path out = "assets/Sounds";
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::cout << "usage: snapdoll-synth [--list] [OUTDIR]\nWrites the game's sounds (mono, "
                      << synth::kRate << " Hz, 16-bit WAV) to OUTDIR (default assets/Sounds).\n";
            return 0;
        } else if (argv[i][0] == '-') {
            std::cerr << "snapdoll-synth: unknown flag " << argv[i] << " (see --help)\n";
            return 2;
        } else {
            // When several directories are given, the last one wins.
            out = argv[i];
        }
    }
    // Acted on only after the whole command line is parsed, so a bad flag after --list is still
    // reported.
    if (list) {
        for (const auto& s : synth::AllSounds()) std::cout << "Sounds/" << s.name << "\t" << s.what << "\n";
        return 0;
    }
    // Directory errors also derive from std::exception and end up in the handler below. Files
    // finished before a failure stay on disk.
    try {
        std::filesystem::create_directories(out);
        for (const auto& s : synth::AllSounds()) {
            const auto b = s.make();
            synth::WriteWav(out / (s.name + ".wav"), b);
            // The cast keeps fractions of a second: 33075 samples print as 1.5, where integer
            // division would give 1.
            std::cout << (out / (s.name + ".wav")).string() << "  "
                      << static_cast<float>(b.size()) / synth::kRate << " s\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "snapdoll-synth: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
