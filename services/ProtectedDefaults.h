#pragma once
// The installation's protected defaults: the secret settings items (passwords, client
// secrets, the data-file cipher key and vector) kept out of the code, in a settings text
// file of the conf folder that only its owner may read.

#include "services/Style.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace KTV
{

// The conf folder's "secrets.txt".
std::string protectedDefaultsPath();

// The items of the file at path, in the settings line format of "defaults.txt". A missing
// file gives no items and a warning; a file that is not a regular file or that its group or
// other users may read or write gives no items and an error naming the path. Values are
// never logged.
std::vector<StyleEntry> loadProtectedDefaults(const std::string& path);

// Raised by requiredSecret when the installation gives no value for a secret.
class MissingSecret : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The value of a password or client secret item (section + "*" + name) of the settings store,
// for a feature that sends it. A missing or empty item throws MissingSecret naming the setting
// and the secrets file to set it in, so no empty credential is ever sent. The value itself is
// never logged.
std::string requiredSecret(const std::string& section, const std::string& name);

} // namespace KTV
