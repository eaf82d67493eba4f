#pragma once

#include <map>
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

/// A proof that whoever holds `key` vouches for `message`, in hexadecimal.
std::string sign(std::string_view key, std::string_view message);
bool isSigned(std::string_view key, std::string_view message, std::string_view signature);

/// `cheap` hashes are quick to make and to attack; they are for tests.
std::string hashPassword(std::string_view password, bool cheap);
bool isPassword(std::string_view password, const std::string& hash);

/// Password hashes take a tenth of a second and 64 MB each, too long to hold a lock for. So a caller that holds one
/// has them worked out apart: while a sheet is in use on a thread, a password function whose result is not on it yet
/// throws `Wanted`. The caller then lets go of its lock, has the sheet `workOut` that, and tries again.
class PasswordSheet {
public:
    /// Not a `std::exception`, so that nothing on the way takes it for a failure.
    struct Wanted {
        std::string password;
        /// To check against; without it, a new hash is wanted.
        std::optional<std::string> hash;
        bool cheap = false;
    };

    /// Puts the sheet in use on this thread for its lifetime.
    class Use {
    public:
        explicit Use(PasswordSheet& sheet);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        PasswordSheet* mOuter;
    };

    /// Waits its turn behind the hashes asked for before it, as only so many run at once.
    void workOut(const Wanted& wanted);

private:
    friend std::string hashPassword(std::string_view, bool);
    friend bool isPassword(std::string_view, const std::string&);

    std::map<std::string, std::string, std::less<>> mMade;
    std::map<std::pair<std::string, std::string>, bool> mChecked;
};

}  // namespace standin::Secrets
