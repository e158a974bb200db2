// Key and IV texts of the enciphered data files, built from the settings.
#include "data/files/Crypto.h"

#include "services/Config.h"

namespace KTV
{

std::string getCipherKeyText()
{
    return detail::shuffleCipherSetting(Config::getString("Crypto", "Key"), "Crypto/Key");
}

std::string getCipherIvText()
{
    return detail::shuffleCipherSetting(Config::getString("Crypto", "IV"), "Crypto/IV");
}

} // namespace KTV
