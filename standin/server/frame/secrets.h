#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace standin::Secrets {

/// Unguessable hexadecimal digits. They never come from the seedable dice.
std::string randomToken(std::size_t length);
/// A short, fast hash in hexadecimal: for versions and for tokens, never for passwords.
std::string digest(std::string_view bytes);

/// Encrypts `plain` with a key that only `keyMaterial` gives, and `unseal` decrypts it: nothing when the material is
/// another or the bytes were changed.
std::string seal(std::string_view plain, std::string_view keyMaterial);
std::optional<std::string> unseal(std::string_view sealed, std::string_view keyMaterial);

/// `cheap` hashes are quick to make and to attack; they are for tests.
std::string hashPassword(std::string_view password, bool cheap);
bool isPassword(std::string_view password, const std::string& hash);

}  // namespace standin::Secrets
