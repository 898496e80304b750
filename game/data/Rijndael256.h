#pragma once
// Rijndael with a 256-bit block and a 256-bit key (Nb = 8, Nk = 8, 14 rounds). This is the
// wider-block member of the Rijndael family, not AES: AES fixes the block at 128 bits, and the
// save files were specified with 32-byte blocks, so no stock cipher of the crypto library fits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class Rijndael256 {
public:
    static constexpr std::size_t kBlockSize = 32;
    static constexpr std::size_t kKeySize = 32;
    using Block = std::array<std::uint8_t, kBlockSize>;

    explicit Rijndael256(std::span<const std::uint8_t, kKeySize> key);
    // The round keys are key material: wiped on destruction, never copied.
    ~Rijndael256();
    Rijndael256(const Rijndael256&) = delete;
    Rijndael256& operator=(const Rijndael256&) = delete;

    // One block; `in` and `out` may be the same array.
    void EncryptBlock(std::span<const std::uint8_t, kBlockSize> in,
                      std::span<std::uint8_t, kBlockSize> out) const;
    void DecryptBlock(std::span<const std::uint8_t, kBlockSize> in,
                      std::span<std::uint8_t, kBlockSize> out) const;

    // Cipher-block chaining over whole blocks, no padding. Throws std::invalid_argument when the
    // length of `data` is not a multiple of 32.
    std::vector<std::uint8_t> EncryptCbc(std::span<const std::uint8_t, kBlockSize> iv,
                                         std::span<const std::uint8_t> data) const;
    std::vector<std::uint8_t> DecryptCbc(std::span<const std::uint8_t, kBlockSize> iv,
                                         std::span<const std::uint8_t> data) const;

    // PKCS #7 to 32-byte blocks: always adds 1..32 bytes, a whole block when `data` is already
    // a multiple of 32.
    static std::vector<std::uint8_t> Pad(std::span<const std::uint8_t> data);
    // The length of the text before its padding, or nothing when the padding does not check out
    // (empty or ragged input, a count of 0 or above 32, or count bytes that differ).
    static std::optional<std::size_t> UnpaddedSize(std::span<const std::uint8_t> padded);

private:
    static constexpr int kRounds = 14;
    static constexpr int kWords = 8 * (kRounds + 1);
    std::array<std::uint32_t, kWords> encKeys_{};
    // The decryption keys of the equivalent inverse cipher: round order reversed and inner
    // rounds passed through InvMixColumns, so decryption uses the same table-lookup round shape.
    std::array<std::uint32_t, kWords> decKeys_{};
};
