/*
 * Turns two texts into an AES key and initialisation vector and runs whole strings through CBC
 * mode in either direction. The constructor fits both texts to 16 bytes and builds one cipher
 * chain for each direction; encrypt and decrypt then rewind their chain before use, so calls do
 * not depend on one another.
 */
#include "data/files/Crypto.h"

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

namespace KTV
{

namespace detail
{
// Cuts or fills to exactly 16 characters, which is what the fixed key and vector arrays can take.
// A text of 12 characters, for example, gets four fill characters at its end.
std::string fitCipherText(const std::string& text, char fill)
{
    std::string fitted = text.substr(0, 16);
    fitted.resize(16, fill);
    return fitted;
}

// Reorders the setting in blocks of four: "abcdefghijklmnop" becomes "efghmnopijklabcd".
std::string shuffleCipherSetting(const std::string& value, const std::string& item)
{
    // With exactly 12 characters piece(3) starts at the end of the value and is empty, so 12
    // characters come out; with fewer, substr would throw std::out_of_range instead of an error
    // that names the setting.
    if (value.size() < 12)
        throw CipherSettingsError("The setting " + item + " must hold 16 characters; it holds " +
                                  std::to_string(value.size()) + ".");
    auto piece = [&](size_t index) { return value.substr(index * 4, 4); };
    return piece(1) + piece(3) + piece(2) + piece(0);
}
} // namespace detail

struct Crypto::Impl
{
    CryptoPP::byte key[CryptoPP::AES::DEFAULT_KEYLENGTH];
    CryptoPP::byte iv[CryptoPP::AES::BLOCKSIZE];
    std::unique_ptr<CryptoPP::AES::Encryption> aesEncryption;
    std::unique_ptr<CryptoPP::CBC_Mode_ExternalCipher::Encryption> cbcEncryption;
    std::unique_ptr<CryptoPP::AES::Decryption> aesDecryption;
    std::unique_ptr<CryptoPP::CBC_Mode_ExternalCipher::Decryption> cbcDecryption;

    // The CBC objects refer to the AES objects without owning them, so each mode is released
    // before its cipher.
    ~Impl()
    {
        cbcEncryption.reset();
        aesEncryption.reset();
        cbcDecryption.reset();
        aesDecryption.reset();
    }
};

Crypto::Crypto(const std::string& keyText, const std::string& ivText) : m_impl(std::make_unique<Impl>())
{
    std::string key = detail::fitCipherText(keyText, detail::keyFill);
    std::string iv = detail::fitCipherText(ivText, detail::ivFill);
    std::copy(key.begin(), key.end(), m_impl->key);
    std::copy(iv.begin(), iv.end(), m_impl->iv);
    m_impl->aesEncryption = std::make_unique<CryptoPP::AES::Encryption>(m_impl->key, sizeof m_impl->key);
    m_impl->cbcEncryption =
        std::make_unique<CryptoPP::CBC_Mode_ExternalCipher::Encryption>(*m_impl->aesEncryption, m_impl->iv);
    m_impl->aesDecryption = std::make_unique<CryptoPP::AES::Decryption>(m_impl->key, sizeof m_impl->key);
    m_impl->cbcDecryption =
        std::make_unique<CryptoPP::CBC_Mode_ExternalCipher::Decryption>(*m_impl->aesDecryption, m_impl->iv);
}

Crypto::~Crypto() = default;

void Crypto::encrypt(const std::string& plain, std::string& output) const
{
    // Each message starts from the initialisation vector.
    m_impl->cbcEncryption->Resynchronize(m_impl->iv);
    // The filter owns the sink and deletes it; the sink appends to output.
    CryptoPP::StreamTransformationFilter filter(*m_impl->cbcEncryption, new CryptoPP::StringSink(output));
    filter.Put(reinterpret_cast<const CryptoPP::byte*>(plain.data()), plain.size());
    // Writes the last, padded block. Padding is added even to full blocks: 5 bytes give 16, and 16
    // bytes give 32.
    filter.MessageEnd();
}

void Crypto::decrypt(const std::string& cipher, std::string& output) const
{
    m_impl->cbcDecryption->Resynchronize(m_impl->iv);
    // Deciphered bytes gather here first, so output stays unchanged when the length or padding
    // proves invalid.
    std::string plain;
    try
    {
        CryptoPP::StreamTransformationFilter filter(*m_impl->cbcDecryption, new CryptoPP::StringSink(plain));
        filter.Put(reinterpret_cast<const CryptoPP::byte*>(cipher.data()), cipher.size());
        filter.MessageEnd();
    }
    catch (const CryptoPP::Exception& e)
    {
        throw InvalidCiphertext(e.what());
    }
    output += plain;
}

} // namespace KTV
