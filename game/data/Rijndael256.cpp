// Rijndael-256/256, table driven. The state is eight 32-bit columns, row 0 in the high byte.
// One encryption round is SubBytes, ShiftRows, MixColumns and AddRoundKey folded into four
// lookups per column: te(x) holds S[x] multiplied by MixColumns' first column (2, 1, 1, 3), and
// rotating it by 8, 16 or 24 bits gives the columns for rows 1, 2 and 3. With Nb = 8, ShiftRows
// moves rows 1, 2 and 3 left by 1, 3 and 4 places (AES's 1, 2, 3 holds only for Nb = 4).
#include "game/data/Rijndael256.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

using u8 = std::uint8_t;
using u32 = std::uint32_t;

constexpr int kNb = 8;
constexpr int kNk = 8;
constexpr int kNr = 14;
// Row r of output column c reads input column (c + kShift[r]) mod 8.
constexpr int kShift[4] = {0, 1, 3, 4};
// The negated shifts modulo 8, which are 0, 7, 5 and 4. They are written as positive numbers
// because % on a negative index would give a negative result. A shift by 4 undoes itself.
constexpr int kInvShift[4] = {0, kNb - 1, kNb - 3, kNb - 4};

// Doubles x in the cipher's field: a bit shifted out at the top is folded back in with 0x1b, so
// 0x80 becomes 0x1b.
constexpr u8 XTime(u8 x) {
    return static_cast<u8>((x << 1) ^ ((x & 0x80) ? 0x1b : 0));
}

// Adds up, by XOR, the doublings of a that the set bits of b select. Mul(0x80, 3) is 0x80 ^ 0x1b =
// 0x9b.
constexpr u8 Mul(u8 a, u8 b) {
    u8 r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return r;
}

constexpr u8 Rotl8(u8 x, int n) {
    return static_cast<u8>((x << n) | (x >> (8 - n)));
}

struct Tables {
    std::array<u8, 256> sbox{};
    std::array<u8, 256> inv{};
    std::array<u32, 256> te{};
    std::array<u32, 256> td{};
};

constexpr Tables MakeTables() {
    Tables t;
    // Powers of the generator 3 walk every non-zero element, which gives inverses without search.
    std::array<u8, 256> exp{}, log{};
    u8 x = 1;
    for (int i = 0; i < 255; ++i) {
        exp[i] = x;
        log[x] = static_cast<u8>(i);
        x = Mul(x, 3);
    }
    for (int i = 0; i < 256; ++i) {
        // The inverse of 3^n is 3^(255-n). The modulo matters for i = 1, whose log is 0: index 255
        // is never filled, while index 0 holds the right answer, 1. Zero has no inverse and is
        // mapped to itself, which gives S[0] = 0x63.
        const u8 b = i == 0 ? 0 : exp[(255 - log[i]) % 255];
        const u8 s = b ^ Rotl8(b, 1) ^ Rotl8(b, 2) ^ Rotl8(b, 3) ^ Rotl8(b, 4) ^ 0x63;
        t.sbox[i] = s;
        t.inv[s] = static_cast<u8>(i);
    }
    for (int i = 0; i < 256; ++i) {
        const u8 s = t.sbox[i];
        // For i = 0x53, S is 0xed, doubled 0xc1 and tripled 0x2c, so the entry is 0xc1eded2c.
        t.te[i] = u32{Mul(s, 2)} << 24 | u32{s} << 16 | u32{s} << 8 | u32{Mul(s, 3)};
        const u8 v = t.inv[i];
        // The same layout for decryption, with the inverse S-box and the first column of the
        // inverse mix (14, 9, 13, 11).
        t.td[i] = u32{Mul(v, 14)} << 24 | u32{Mul(v, 9)} << 16 | u32{Mul(v, 13)} << 8 | u32{Mul(v, 11)};
    }
    return t;
}

constexpr Tables kT = MakeTables();
static_assert(kT.sbox[0x00] == 0x63 && kT.sbox[0x53] == 0xed && kT.inv[0x63] == 0x00);

constexpr u32 Ror(u32 w, int n) {
    // Row 0 asks for no rotation, and shifting a 32-bit value by 32 would be undefined.
    return n == 0 ? w : (w >> n) | (w << (32 - n));
}
constexpr u8 Byte(u32 w, int row) {
    return static_cast<u8>(w >> (24 - 8 * row));
}

u32 SubWord(u32 w) {
    return u32{kT.sbox[Byte(w, 0)]} << 24 | u32{kT.sbox[Byte(w, 1)]} << 16 | u32{kT.sbox[Byte(w, 2)]} << 8 |
           u32{kT.sbox[Byte(w, 3)]};
}

u32 InvMixColumn(u32 w) {
    // td already holds InvSubBytes, so feed it S[x] to keep only the column mix.
    u32 r = 0;
    for (int row = 0; row < 4; ++row) r ^= Ror(kT.td[kT.sbox[Byte(w, row)]], 8 * row);
    return r;
}

// Big-endian word `i` of a block or key: byte 4i is row 0.
u32 Word(std::span<const u8, 32> bytes, std::size_t i) {
    return u32{bytes[4 * i]} << 24 | u32{bytes[4 * i + 1]} << 16 | u32{bytes[4 * i + 2]} << 8 |
           u32{bytes[4 * i + 3]};
}

void Load(std::span<const u8, 32> in, u32 (&s)[kNb]) {
    for (std::size_t c = 0; c < kNb; ++c) s[c] = Word(in, c);
}

void Store(const u32 (&s)[kNb], std::span<u8, 32> out) {
    for (int c = 0; c < kNb; ++c)
        for (int row = 0; row < 4; ++row) out[4 * c + row] = Byte(s[c], row);
}

// Runs the whole cipher: `table` is te or td, `box` the S-box of the last round.
void Crypt(const u32* rk, const std::array<u32, 256>& table, const std::array<u8, 256>& box,
           const int (&shift)[4], std::span<const u8, 32> in, std::span<u8, 32> out) {
    u32 s[kNb], t[kNb];
    Load(in, s);
    for (int c = 0; c < kNb; ++c) s[c] ^= rk[c];
    // Rounds 1 to 13 use the folded tables. Each new column reads four different old columns, so
    // results gather in t and are copied back only when all eight are done.
    for (int round = 1; round < kNr; ++round) {
        rk += kNb;
        for (int c = 0; c < kNb; ++c) {
            u32 w = rk[c];
            for (int row = 0; row < 4; ++row) w ^= Ror(table[Byte(s[(c + shift[row]) % kNb], row)], 8 * row);
            t[c] = w;
        }
        for (int c = 0; c < kNb; ++c) s[c] = t[c];
    }
    // The last round has no column mix, so it takes plain S-box bytes and puts each back in its
    // own row.
    rk += kNb;
    for (int c = 0; c < kNb; ++c) {
        u32 w = 0;
        for (int row = 0; row < 4; ++row)
            w |= u32{box[Byte(s[(c + shift[row]) % kNb], row)]} << (24 - 8 * row);
        t[c] = w ^ rk[c];
    }
    // The output is written only after the input was read into s, so both spans may be the same
    // block, as in EncryptCbc.
    Store(t, out);
}

// Empty data passes and gives an empty result in both CBC methods.
void CheckWhole(std::span<const u8> data) {
    if (data.size() % Rijndael256::kBlockSize != 0)
        throw std::invalid_argument("Rijndael256: data of " + std::to_string(data.size()) +
                                    " bytes is not a whole number of 32-byte blocks");
}

}  // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t, kKeySize> key) {
    for (std::size_t i = 0; i < kNk; ++i) encKeys_[i] = Word(key, i);
    u8 rcon = 1;
    for (int i = kNk; i < kWords; ++i) {
        u32 w = encKeys_[i - 1];
        if (i % kNk == 0) {
            // Rotating right by 24 is rotating left by 8, the key schedule's word rotation. The
            // round constant doubles at each use, and after 0x80 it continues with 0x1b.
            w = SubWord(Ror(w, 24)) ^ (u32{rcon} << 24);
            rcon = XTime(rcon);
        } else if (i % kNk == 4) {
            // This extra substitution in the middle of each group of eight belongs to the schedule
            // for 256-bit keys.
            w = SubWord(w);
        }
        encKeys_[i] = encKeys_[i - kNk] ^ w;
    }
    for (int round = 0; round <= kNr; ++round)
        for (int c = 0; c < kNb; ++c) {
            // Decryption takes the round keys in reverse order. The inner ones are passed through
            // the inverse mix so that Crypt can run the same order of steps in both directions;
            // the first and last rounds' keys meet no mix and stay as they are.
            const u32 w = encKeys_[(kNr - round) * kNb + c];
            decKeys_[round * kNb + c] = (round == 0 || round == kNr) ? w : InvMixColumn(w);
        }
}

Rijndael256::~Rijndael256() {
    // A plain memset on an object about to die may be optimised away; OPENSSL_cleanse is made to
    // stay.
    OPENSSL_cleanse(encKeys_.data(), sizeof(encKeys_));
    OPENSSL_cleanse(decKeys_.data(), sizeof(decKeys_));
}

void Rijndael256::EncryptBlock(std::span<const std::uint8_t, kBlockSize> in,
                               std::span<std::uint8_t, kBlockSize> out) const {
    Crypt(encKeys_.data(), kT.te, kT.sbox, kShift, in, out);
}

void Rijndael256::DecryptBlock(std::span<const std::uint8_t, kBlockSize> in,
                               std::span<std::uint8_t, kBlockSize> out) const {
    Crypt(decKeys_.data(), kT.td, kT.inv, kInvShift, in, out);
}

std::vector<std::uint8_t> Rijndael256::EncryptCbc(std::span<const std::uint8_t, kBlockSize> iv,
                                                  std::span<const std::uint8_t> data) const {
    CheckWhole(data);
    std::vector<u8> out(data.size());
    Block chain;
    std::copy(iv.begin(), iv.end(), chain.begin());
    for (std::size_t at = 0; at < data.size(); at += kBlockSize) {
        for (std::size_t i = 0; i < kBlockSize; ++i) chain[i] ^= data[at + i];
        // The encrypted block stays in chain and is mixed into the next plaintext block. The IV
        // itself is not part of the output.
        EncryptBlock(chain, chain);
        std::copy(chain.begin(), chain.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return out;
}

std::vector<std::uint8_t> Rijndael256::DecryptCbc(std::span<const std::uint8_t, kBlockSize> iv,
                                                  std::span<const std::uint8_t> data) const {
    CheckWhole(data);
    std::vector<u8> out(data.size());
    Block chain, plain;
    std::copy(iv.begin(), iv.end(), chain.begin());
    for (std::size_t at = 0; at < data.size(); at += kBlockSize) {
        const auto block = data.subspan(at).first<kBlockSize>();
        DecryptBlock(block, plain);
        for (std::size_t i = 0; i < kBlockSize; ++i) out[at + i] = plain[i] ^ chain[i];
        // The next block needs this ciphertext, not the plaintext, so it is kept after the XOR
        // with the previous one.
        std::copy(block.begin(), block.end(), chain.begin());
    }
    return out;
}

std::vector<std::uint8_t> Rijndael256::Pad(std::span<const std::uint8_t> data) {
    // From 1 to 32, never 0: 5 bytes get 27 bytes of value 27, and a full block of 32 gets another
    // 32. The last byte can therefore always be read as a count.
    const std::size_t count = kBlockSize - data.size() % kBlockSize;
    std::vector<u8> out(data.begin(), data.end());
    out.insert(out.end(), count, static_cast<u8>(count));
    return out;
}

std::optional<std::size_t> Rijndael256::UnpaddedSize(std::span<const std::uint8_t> padded) {
    // Undoes Pad by size only, without copying: 32 bytes ending in 27 bytes of value 27 give 5. A
    // count outside 1 to 32, or a padding byte that differs from it, gives no size.
    if (padded.empty() || padded.size() % kBlockSize != 0) return std::nullopt;
    const std::size_t count = padded.back();
    if (count == 0 || count > kBlockSize) return std::nullopt;
    for (std::size_t i = padded.size() - count; i < padded.size(); ++i)
        if (padded[i] != count) return std::nullopt;
    return padded.size() - count;
}
