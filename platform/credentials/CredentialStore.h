#pragma once
// Secrets of the user (a proxy password) in the platform's protected credential storage: the Secret
// Service of the desktop session, through QtKeychain, with its insecure fallback off. Without a
// Secret Service nothing is stored and nothing is found, so the caller asks the user again. Each call
// waits for its answer; it needs a running Qt application. GUI thread only.

#include <string>

namespace credentials
{

enum class Status
{
    Ok,
    NotFound,   // no secret under the key
    Unavailable // no protected storage (no Secret Service, locked, refused)
};

// Stores the secret under (service, key), replacing an earlier one.
Status store(const std::string& service, const std::string& key, const std::string& secret);
// The secret under (service, key); secret is emptied unless the answer is Ok.
Status read(const std::string& service, const std::string& key, std::string& secret);
// Removes the secret; NotFound when there was none.
Status remove(const std::string& service, const std::string& key);

} // namespace credentials
