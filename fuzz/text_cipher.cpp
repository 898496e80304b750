// The toolkit's encrypted text files: any bytes are decrypted or refused with an exception, and
// any UTF-8 text encrypts and decrypts back to itself.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "FuzzCheck.h"
#include "game/data/toolkit/Tamblor.h"

namespace {
constexpr const char* kPass = "fuzz-pass";  // nine characters, as the format wants
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("SNAPDOLL_TEXT_IV", "0123456789abcdef", 1);
    ::setenv("SNAPDOLL_TEXT_PASS", kPass, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        (void)Brisalt::Tamblor::Decrypt(bytes, kPass);
    } catch (const std::exception& e) {
        fuzz::Require(std::string(e.what()).size() <= 300, "a long message");
    }
    std::string sealed;
    try {
        sealed = Brisalt::Tamblor::Encrypt(bytes, kPass);
    } catch (const std::invalid_argument&) {
        return 0;  // not UTF-8
    }
    fuzz::Require(Brisalt::Tamblor::Decrypt(sealed, kPass) == bytes, "a text does not survive encryption");
    return 0;
}
