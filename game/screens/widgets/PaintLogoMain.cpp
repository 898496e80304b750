// paint-logo OUT.cpp: paints the logo at the size the game shows and writes it as the bytes of
// a PNG file in a C++ source (LogoPng), which the game is built with.
#include <fstream>
#include <iostream>

#include "game/screens/widgets/LogoPicture.h"
#include "game/screens/widgets/LogoPng.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: paint-logo OUT.cpp\n";
        return 2;
    }
    const auto png = PaintLogo(kLogoPngPixels)->EncodeToPNG();
    if (png.empty()) {
        std::cerr << "paint-logo: the logo cannot be encoded as a PNG\n";
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Written by paint-logo when the game is built; do not edit.\n"
           "#include \"game/screens/widgets/LogoPng.h\"\n\nnamespace {\nconst std::uint8_t kBytes[] = {";
    for (std::size_t i = 0; i < png.size(); ++i) {
        if (i % 24 == 0) out << "\n   ";
        out << ' ' << static_cast<int>(png[i]) << ',';
    }
    out << "\n};\n}  // namespace\n\nstd::span<const std::uint8_t> LogoPng() {\n    return kBytes;\n}\n";
    if (!out.flush()) {
        std::cerr << "paint-logo: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
