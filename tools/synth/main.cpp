// snapdoll-synth: writes the game's sound effects and music loops as WAV files.
//   snapdoll-synth [--list] [OUTDIR]     (OUTDIR defaults to assets/Sounds)
#include <filesystem>
#include <iostream>

#include "Sounds.h"
#include "app/Program.h"
#include "engine/CommandLine.h"

// Parses the options, then either prints the sound table or renders the recipes one after another,
// holding one buffer at a time. An exception while rendering or writing ends the run with exit
// code 1; the files finished before it stay on disk.
int main(int argc, char** argv) {
    std::filesystem::path out = "assets/Sounds";
    bool list = false;
    CLI::App cli(
        "Writes the game's sounds (mono, " + std::to_string(synth::kRate) + " Hz, 16-bit WAV) to OUTDIR.",
        "snapdoll-synth");
    engine::CommandLine::Prepare(cli, snapdoll::VersionLine("snapdoll-synth"));
    cli.add_flag("--list", list, "list the sounds and what each is for, write nothing");
    cli.add_option("OUTDIR", out, "the folder to write into (default assets/Sounds)")->type_name("");
    // A value here means the run ends now with that exit code; an empty result means carry on.
    if (const auto end = engine::CommandLine::Parse(cli, argc, argv)) return *end;
    if (list) {
        for (const auto& s : synth::AllSounds()) std::cout << "Sounds/" << s.name << "\t" << s.what << "\n";
        return 0;
    }
    try {
        // Creates missing parents too, and an existing folder is no error, so reruns work.
        std::filesystem::create_directories(out);
        for (const auto& s : synth::AllSounds()) {
            const auto b = s.make();
            synth::WriteWav(out / (s.name + ".wav"), b);
            // Mono, so samples over rate is seconds: 44100 samples print as 2 s. The cast keeps
            // the fraction that integer division would drop.
            std::cout << (out / (s.name + ".wav")).string() << "  "
                      << static_cast<float>(b.size()) / synth::kRate << " s\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "snapdoll-synth: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
