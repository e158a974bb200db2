#pragma once
// AES-128-CBC cipher of the enciphered (".qmf") data files.

#include <memory>
#include <stdexcept>
#include <string>

namespace KTV
{

// Deciphering met a length that is no multiple of 16 or padding that is not valid PKCS #7.
class InvalidCiphertext : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The cipher settings cannot make a key or initialisation vector (too short).
class CipherSettingsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Enciphers or deciphers one whole byte string at a time: AES with a 128-bit key in CBC mode,
// PKCS #7 padding, the same initialisation vector for every message (files are obfuscated, not
// authenticated). The key and IV are the bytes of the two texts after the length rule: 16
// characters are used as they are, shorter texts are filled up, longer ones cut to 16.
// Lives for one load or save; not shared between threads.
class Crypto
{
public:
    Crypto(const std::string& keyText, const std::string& ivText);
    virtual ~Crypto();

    Crypto(const Crypto&) = delete;
    Crypto& operator=(const Crypto&) = delete;

    // Appends the cipher bytes of the whole plain string to output.
    void encrypt(const std::string& plain, std::string& output) const;
    // Appends the plain bytes of the whole cipher string to output; throws InvalidCiphertext.
    void decrypt(const std::string& cipher, std::string& output) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Key and IV texts built from the settings "*Crypto*Key" and "*Crypto*IV". Throw the settings
// store's ConfigItemNotFound when an item is missing and CipherSettingsError when it is shorter
// than 12 characters. The texts are secrets: never log or show them.
std::string getCipherKeyText();
std::string getCipherIvText();

namespace detail
{
constexpr char keyFill = 'k';
constexpr char ivFill = 'v';

// The text after the length rule, 16 characters.
std::string fitCipherText(const std::string& text, char fill);
// Pieces 2, 4, 3 and 1 of four characters each, joined; characters after the 16th are unused.
// Throws CipherSettingsError, naming item, for a value shorter than 12 characters.
std::string shuffleCipherSetting(const std::string& value, const std::string& item);
} // namespace detail

} // namespace KTV
