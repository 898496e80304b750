#pragma once
// libmcrypt's "rijndael-256" as an independent reference for the save cipher (tests only).
#include <mcrypt.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace mcrypt_ref {

// Encrypts or decrypts whole 32-byte blocks in "ecb" or "cbc" mode (no padding).
inline std::vector<std::uint8_t> Run(const char* mode, bool encrypt, std::span<const std::uint8_t> key,
                                     std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data) {
    std::string algorithm = "rijndael-256", modeName = mode;
    MCRYPT td = mcrypt_module_open(algorithm.data(), nullptr, modeName.data(), nullptr);
    if (td == MCRYPT_FAILED) throw std::runtime_error("libmcrypt has no rijndael-256/" + modeName);
    std::vector<std::uint8_t> k(key.begin(), key.end()), v(iv.begin(), iv.end()),
        buf(data.begin(), data.end());
    v.resize(32);
    if (mcrypt_generic_init(td, k.data(), static_cast<int>(k.size()), v.data()) < 0) {
        mcrypt_module_close(td);
        throw std::runtime_error("libmcrypt refused the key");
    }
    const int rc = encrypt ? mcrypt_generic(td, buf.data(), static_cast<int>(buf.size()))
                           : mdecrypt_generic(td, buf.data(), static_cast<int>(buf.size()));
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    if (rc != 0) throw std::runtime_error("libmcrypt failed");
    return buf;
}

}  // namespace mcrypt_ref
