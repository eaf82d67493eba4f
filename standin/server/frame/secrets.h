#pragma once

#include <string>
#include <string_view>

namespace standin::Secrets {

/// Unguessable hexadecimal digits. They never come from the seedable dice.
std::string randomToken(std::size_t length);
/// A short, fast hash in hexadecimal: for versions and for tokens, never for passwords.
std::string digest(std::string_view bytes);

/// `cheap` hashes are quick to make and to attack; they are for tests.
std::string hashPassword(std::string_view password, bool cheap);
bool isPassword(std::string_view password, const std::string& hash);

}  // namespace standin::Secrets
