#include "server/frame/secrets.h"

#include <sodium.h>

#include <span>
#include <stdexcept>

namespace standin::Secrets {
namespace {

void startLibrary() {
    if (sodium_init() < 0) throw std::runtime_error("cannot start the encryption library");
}

std::string hexadecimal(std::span<const unsigned char> bytes) {
    std::string digits(bytes.size() * 2, '\0');
    sodium_bin2hex(digits.data(), digits.size() + 1, bytes.data(), bytes.size());
    return digits;
}

}  // namespace

std::string randomToken(std::size_t length) {
    startLibrary();
    std::vector<unsigned char> bytes(length / 2 + 1);
    randombytes_buf(bytes.data(), bytes.size());
    return hexadecimal(bytes).substr(0, length);
}

std::string digest(std::string_view bytes) {
    startLibrary();
    unsigned char hash[crypto_generichash_BYTES_MIN];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr,
                       0);
    return hexadecimal(hash);
}

std::string hashPassword(std::string_view password, bool cheap) {
    startLibrary();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(),
                          cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("no memory to hash a password");
    }
    return hash;
}

bool isPassword(std::string_view password, const std::string& hash) {
    startLibrary();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace standin::Secrets
