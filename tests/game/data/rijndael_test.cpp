/*
 * Checks a Rijndael cipher with 32-byte blocks and keys against libmcrypt, which serves as the
 * independent reference. Single blocks come first, then CBC chains, with the random results also
 * decrypted back to their plain text. The padding tests need no key: they compare Pad with a table
 * of sizes and give UnpaddedSize both good and broken tails. Random inputs use fixed seeds, so a
 * failing trial repeats.
 */
#include <gtest/gtest.h>

#include <random>

#include "McryptReference.h"
#include "game/data/Rijndael256.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes RandomBytes(std::mt19937& rng, std::size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    return b;
}

// The span points into b, so b must outlive it, and b must hold at least 32 bytes, the
// precondition of first<32>().
std::span<const std::uint8_t, 32> First32(const Bytes& b) {
    return std::span<const std::uint8_t>(b).first<32>();
}

TEST(Rijndael256, SingleBlocksMatchLibmcryptForRandomKeys) {
    std::mt19937 rng(20240611);
    for (int trial = 0; trial < 500; ++trial) {
        const Bytes key = RandomBytes(rng, 32), plain = RandomBytes(rng, 32);
        const Rijndael256 cipher(First32(key));
        Rijndael256::Block sealed, opened;
        cipher.EncryptBlock(First32(plain), sealed);
        const Bytes expected = mcrypt_ref::Run("ecb", true, key, {}, plain);
        ASSERT_EQ(Bytes(sealed.begin(), sealed.end()), expected) << "trial " << trial;
        cipher.DecryptBlock(sealed, opened);
        ASSERT_EQ(Bytes(opened.begin(), opened.end()), plain) << "trial " << trial;
    }
}

TEST(Rijndael256, EdgeKeysAndBlocksMatchLibmcrypt) {
    // All-zero and all-one inputs catch tables that are only right for "typical" bytes.
    for (std::uint8_t keyByte : {0x00, 0xff})
        for (std::uint8_t plainByte : {0x00, 0xff}) {
            const Bytes key(32, keyByte), plain(32, plainByte);
            Rijndael256::Block sealed;
            Rijndael256(First32(key)).EncryptBlock(First32(plain), sealed);
            EXPECT_EQ(Bytes(sealed.begin(), sealed.end()), mcrypt_ref::Run("ecb", true, key, {}, plain))
                << int(keyByte) << "/" << int(plainByte);
        }
}

TEST(Rijndael256, EncryptingInPlaceGivesTheSameBlock) {
    std::mt19937 rng(7);
    const Bytes key = RandomBytes(rng, 32), plain = RandomBytes(rng, 32);
    const Rijndael256 cipher(First32(key));
    Rijndael256::Block apart, inPlace;
    std::copy(plain.begin(), plain.end(), inPlace.begin());
    cipher.EncryptBlock(First32(plain), apart);
    // Source and destination are the same array, so a cipher that stored output before reading the
    // whole input would give a different block.
    cipher.EncryptBlock(inPlace, inPlace);
    EXPECT_EQ(apart, inPlace);
    cipher.DecryptBlock(inPlace, inPlace);
    EXPECT_EQ(Bytes(inPlace.begin(), inPlace.end()), plain);
}

TEST(Rijndael256, CbcOverSeveralBlocksMatchesLibmcrypt) {
    std::mt19937 rng(99);
    // One block depends only on the IV; from two on, each block also chains on the cipher block
    // before it.
    for (std::size_t blocks : {1u, 2u, 3u, 8u, 33u}) {
        const Bytes key = RandomBytes(rng, 32), iv = RandomBytes(rng, 32),
                    plain = RandomBytes(rng, 32 * blocks);
        const Rijndael256 cipher(First32(key));
        const Bytes sealed = cipher.EncryptCbc(First32(iv), plain);
        EXPECT_EQ(sealed, mcrypt_ref::Run("cbc", true, key, iv, plain)) << blocks << " blocks";
        EXPECT_EQ(cipher.DecryptCbc(First32(iv), sealed), plain) << blocks << " blocks";
        EXPECT_EQ(mcrypt_ref::Run("cbc", false, key, iv, sealed), plain) << blocks << " blocks";
    }
}

TEST(Rijndael256, CbcRejectsRaggedInput) {
    const Bytes key(32, 1), iv(32, 2);
    const Rijndael256 cipher(First32(key));
    for (std::size_t size : {1u, 31u, 33u, 63u}) {
        EXPECT_THROW(cipher.EncryptCbc(First32(iv), Bytes(size)), std::invalid_argument) << size;
        EXPECT_THROW(cipher.DecryptCbc(First32(iv), Bytes(size)), std::invalid_argument) << size;
    }
    // Zero bytes are a whole number of blocks, so empty input is accepted and gives empty output:
    // CBC itself adds no padding.
    EXPECT_TRUE(cipher.EncryptCbc(First32(iv), Bytes{}).empty());
}

TEST(Rijndael256, PadsToWholeBlocksAndAddsAFullBlockWhenAligned) {
    struct Case {
        std::size_t size, padded;
    };
    for (const Case c : {Case{0, 32}, {1, 32}, {31, 32}, {32, 64}, {33, 64}, {60, 64}, {64, 96}}) {
        const Bytes data(c.size, 'x');
        const Bytes padded = Rijndael256::Pad(data);
        ASSERT_EQ(padded.size(), c.padded) << c.size;
        // Each added byte holds the number of bytes added: 60 bytes become 64 with four bytes of
        // 4, and 32 become 64 with thirty-two bytes of 32.
        const auto count = static_cast<std::uint8_t>(c.padded - c.size);
        for (std::size_t i = c.size; i < padded.size(); ++i) EXPECT_EQ(padded[i], count) << c.size;
        EXPECT_TRUE(std::equal(data.begin(), data.end(), padded.begin()));
        EXPECT_EQ(Rijndael256::UnpaddedSize(padded), c.size);
    }
}

TEST(Rijndael256, RejectsPaddingThatDoesNotCheckOut) {
    Bytes countZero(32, 'a');
    countZero.back() = 0;
    // The last 33 bytes do all hold 33 and the data is long enough, so only the rule that a count
    // may not exceed the 32-byte block refuses this.
    Bytes countTooBig(64, 33);
    Bytes mixed(32, 'a');
    // The last byte asks for three bytes of 3, but the third from the end is 2.
    mixed[31] = 3, mixed[30] = 3, mixed[29] = 2;
    struct Case {
        const char* name;
        Bytes data;
    };
    for (const auto& c : {Case{"empty", {}}, Case{"ragged", Bytes(31, 1)}, Case{"count 0", countZero},
                          Case{"count 33", countTooBig}, Case{"mixed count bytes", mixed}})
        EXPECT_FALSE(Rijndael256::UnpaddedSize(c.data)) << c.name;
}

}  // namespace
