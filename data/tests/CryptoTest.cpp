/*
 * Checks the AES-128-CBC cipher class and the helper that turns a setting text into cipher text.
 * The local encrypt() and decrypt() build a new Crypto per call, so no state passes between calls,
 * and they use the fixed key and iv unless a test supplies others. The openssl() helper runs the
 * command-line tool on temporary files, which gives a second implementation to compare with. The
 * last two tests need no cipher object and call shuffleCipherSetting() directly.
 */
#include "data/files/Crypto.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

using KTV::Crypto;
using KTV::InvalidCiphertext;

namespace
{
// Sixteen characters are exactly 128 bits, so the default key and iv are neither filled nor cut.
const std::string key = "0123456789abcdef";
const std::string iv = "fedcba9876543210";

std::string encrypt(const std::string& plain, const std::string& k = key, const std::string& v = iv)
{
    std::string out;
    Crypto(k, v).encrypt(plain, out);
    return out;
}

std::string decrypt(const std::string& cipher, const std::string& k = key, const std::string& v = iv)
{
    std::string out;
    Crypto(k, v).decrypt(cipher, out);
    return out;
}

std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: 0xC3 must give indexes 12 and 3 ("c3"), while a signed char would
    // shift to a negative index.
    for (unsigned char c : bytes)
        out += {digits[c >> 4], digits[c & 15]};
    return out;
}

// Runs the openssl command on in and returns its output file's bytes.
std::string openssl(const std::string& mode, const std::string& input)
{
    KTV::test::TempFolder folder("openssl");
    std::string in = folder.file("in"), out = folder.file("out");
    KTV::test::TempFolder::write(in, input);
    std::string command = "openssl enc -aes-128-cbc " + mode + " -K " + hex(key) + " -iv " + hex(iv) +
                          " -in " + in + " -out " + out + " 2>/dev/null";
    // A fatal ASSERT cannot be used here, because it returns without a value and this function
    // returns a string.
    EXPECT_EQ(std::system(command.c_str()), 0) << "openssl failed: " << command;
    return KTV::test::TempFolder::read(out);
}
} // namespace

TEST(Crypto, CipherLengthIsPaddedToWholeBlocks)
{
    // Padding adds at least one byte, so a text of 16 gains a whole block and becomes 32. For
    // 1000, 62 full blocks hold 992 bytes and the remaining 8 are padded to a 63rd, giving 1008.
    const std::pair<size_t, size_t> cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {1000, 1008}};
    for (auto [plainLength, cipherLength] : cases)
    {
        std::string plain(plainLength, 'x');
        std::string cipher = encrypt(plain);
        EXPECT_EQ(cipher.size(), cipherLength) << plainLength;
        EXPECT_EQ(decrypt(cipher), plain) << plainLength;
    }
}

TEST(Crypto, SameTextGivesSameBytes)
{
    const std::string text = "<?xml version=\"1.0\"?><QUORVANE_CASE_XML_2_4/>";
    // One object is used twice on purpose: the second call must start from the iv again, not from
    // the last block of the first call.
    Crypto crypto(key, iv);
    std::string first, second;
    crypto.encrypt(text, first);
    crypto.encrypt(text, second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, encrypt(text));
}

TEST(Crypto, AgreesWithOpenSslInBothDirections)
{
    // The texts cover empty input, one exactly full block, and binary data. The third needs its
    // explicit length, since a plain literal would end at the zero byte after 33 characters.
    for (const std::string& plain :
         {std::string(), std::string("16 bytes exactly"),
          std::string("<RECORD name=\"ozt_transformer\">\xC3\xA4\x00\x01</RECORD>", 38)})
    {
        EXPECT_EQ(encrypt(plain), openssl("-e", plain)) << plain.size();
        EXPECT_EQ(decrypt(openssl("-e", plain)), plain) << plain.size();
        EXPECT_EQ(openssl("-d", encrypt(plain)), plain) << plain.size();
    }
}

TEST(Crypto, ShortTextsAreFilledAndLongTextsCut)
{
    const std::string plain = "some document";
    EXPECT_EQ(encrypt(plain, key.substr(0, 15), iv),
              encrypt(plain, key.substr(0, 15) + KTV::detail::keyFill, iv));
    EXPECT_EQ(encrypt(plain, key, iv.substr(0, 15)),
              encrypt(plain, key, iv.substr(0, 15) + KTV::detail::ivFill));
    // Characters after the sixteenth have no effect on key or iv.
    EXPECT_EQ(encrypt(plain, key + "WXYZ", iv + "wxyz"), encrypt(plain, key, iv));
    EXPECT_NE(encrypt(plain, key.substr(0, 15), iv), encrypt(plain, key, iv));
}

TEST(Crypto, DamagedOrForeignCipherTextFailsCleanly)
{
    // Sixteen characters encrypt to two blocks, the second being pure padding. Cutting it off
    // leaves a block that decrypts to sixteen 'A's, and 'A' (65) is no valid padding length of 1
    // to 16.
    std::string valid = encrypt("AAAAAAAAAAAAAAAA");
    ASSERT_EQ(valid.size(), 32u);
    struct Case
    {
        const char* what;
        std::string cipher;
        std::string key;
    };
    // A wrong key is noticed only through bad padding, which random bytes can match by chance.
    // Fixed key, iv and text keep this case's result the same on each run.
    const Case cases[] = {
        {"17 bytes", std::string(17, '\x42'), key},
        {"one byte short", valid.substr(0, 31), key},
        {"last block holds no padding", valid.substr(0, 16), key},
        {"another key", valid, "another key text"},
    };
    for (const Case& c : cases)
    {
        std::string out = "kept";
        EXPECT_THROW(Crypto(c.key, iv).decrypt(c.cipher, out), InvalidCiphertext) << c.what;
        EXPECT_EQ(out, "kept") << c.what << ": output must be untouched";
    }
}

TEST(Crypto, SettingTextIsShuffledInPiecesOfFour)
{
    // The pieces come out in the order second, fourth, third, first. Text after 16 characters is
    // dropped, and a short fourth piece is used as it is: with 13 characters it is just "c", with
    // 12 it is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"0123456789abcdef", "4567cdef89ab0123"},
        {"0123456789abcdefXYZ", "4567cdef89ab0123"},
        {"0123456789abc", "4567c89ab0123"},
        {"0123456789ab", "456789ab0123"},
    };
    for (auto [setting, text] : cases)
        EXPECT_EQ(KTV::detail::shuffleCipherSetting(setting, "Crypto/Key"), text) << setting;
}

TEST(Crypto, ShortSettingIsAConfigurationErrorThatHidesTheValue)
{
    // A try block is used because the message has to be inspected. Eleven characters is one below
    // the 12 accepted above.
    try
    {
        KTV::detail::shuffleCipherSetting("secretvalue", "Crypto/IV");
        FAIL() << "accepted an 11-character setting";
    }
    catch (const KTV::CipherSettingsError& e)
    {
        std::string message = e.what();
        EXPECT_NE(message.find("Crypto/IV"), std::string::npos);
        EXPECT_EQ(message.find("secretvalue"), std::string::npos);
    }
}
