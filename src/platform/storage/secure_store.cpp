/*
 * Keeps values encrypted in an SQLite table, under a secret stored in a file beside the database.
 * The constructor starts the library, makes the folder and loads the secret before it opens the
 * database, since each step relies on those before. Later statements go through `run`, which turns
 * a database error into a log entry and an empty result. A write that meets damage replaces the
 * database with an empty one and is tried once more.
 */
#include "platform/storage/secure_store.h"

#include <sodium.h>

#include <filesystem>

#include "core/files.h"
#include "core/log.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSecretSize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
// A sealed entry is the nonce, the encrypted bytes and the authentication tag. With 24 and 16
// bytes for the first and last, a value of 5 bytes takes 45.
constexpr std::size_t kOverhead = kNonceSize + crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr const char* kInMemory = ":memory:";

unsigned char* bytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

const unsigned char* constBytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string loadOrMakeSecret(const std::string& path) {
    // A file of any other length is replaced by a new secret, and entries sealed with an earlier
    // one then read as absent. If the new one cannot be written, it serves for this run only.
    if (const auto stored = Files::read(path); stored && stored->size() == kSecretSize) return *stored;
    std::string secret(kSecretSize, '\0');
    randombytes_buf(secret.data(), secret.size());
    if (!Files::writePrivate(path, secret)) Log::warn("cannot write ", path);
    return secret;
}

/// The key is authenticated with the value, so that entries cannot be swapped.
std::string seal(std::string_view plain, std::string_view key, std::string_view secret) {
    std::string sealed(plain.size() + kOverhead, '\0');
    // A new nonce for each sealing, so the same value sealed twice gives different bytes. It is
    // stored in front because `unseal` needs it again.
    randombytes_buf(sealed.data(), kNonceSize);
    crypto_aead_xchacha20poly1305_ietf_encrypt(bytesOf(sealed) + kNonceSize, nullptr, constBytesOf(plain), plain.size(),
                                               constBytesOf(key), key.size(), nullptr, bytesOf(sealed),
                                               constBytesOf(secret));
    return sealed;
}

std::optional<std::string> unseal(std::string_view sealed, std::string_view key, std::string_view secret) {
    // Keeps the subtraction below from wrapping round. An entry of exactly this size holds an
    // empty value, which differs from an absent one.
    if (sealed.size() < kOverhead) return std::nullopt;
    std::string plain(sealed.size() - kOverhead, '\0');
    const int outcome = crypto_aead_xchacha20poly1305_ietf_decrypt(
        bytesOf(plain), nullptr, nullptr, constBytesOf(sealed) + kNonceSize, sealed.size() - kNonceSize,
        constBytesOf(key), key.size(), constBytesOf(sealed), constBytesOf(secret));
    // The tag does not match if the bytes, the key or the secret differ from those used in
    // sealing.
    if (outcome != 0) return std::nullopt;
    return plain;
}

}  // namespace

SecureStore::SecureStore(std::string folder) : mFolder(std::move(folder)) {
    if (sodium_init() < 0) Log::fault("cannot start the encryption library");
    std::error_code ignored;
    fs::create_directories(mFolder, ignored);
    fs::permissions(mFolder, fs::perms::owner_all, ignored);
    mSecret = loadOrMakeSecret(mFolder + "/store.key");
    try {
        open(databasePath());
    } catch (const Sqlite::Error& error) {
        Log::warn("local store: ", error.what());
        // Only damage justifies deleting the files. After any other failure they stay as they are,
        // and this run works in memory.
        error.damaged ? startAgain() : open(kInMemory);
    }
}

std::optional<std::string> SecureStore::get(std::string_view key) {
    const auto rows = run("SELECT sealed FROM entries WHERE key = ?", {key});
    return rows.empty() ? std::nullopt : unseal(rows[0][0], key, mSecret);
}

bool SecureStore::set(std::string_view key, std::string_view bytes) {
    // An insert returns no rows by itself, which would look like the empty result of a failure.
    // `RETURNING 1` yields a row when it succeeds.
    return !run("INSERT OR REPLACE INTO entries VALUES (?, ?) RETURNING 1", {key, seal(bytes, key, mSecret)}).empty();
}

void SecureStore::remove(std::string_view key) {
    run("DELETE FROM entries WHERE key = ?", {key});
}

void SecureStore::clear() {
    run("DELETE FROM entries");
}

void SecureStore::open(const std::string& path) {
    mDatabase.emplace(path);
    mDatabase->run("CREATE TABLE IF NOT EXISTS entries (key BLOB PRIMARY KEY, sealed BLOB)");
}

void SecureStore::startAgain() {
    // The database is closed before its files go. The log and shared memory files go too, since
    // they belong to the old database and not to the new one.
    mDatabase.reset();
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(databasePath() + suffix, ignored);
    try {
        open(databasePath());
    } catch (const Sqlite::Error&) {
        open(kInMemory);
    }
}

std::vector<Sqlite::Row> SecureStore::run(const char* statement, std::initializer_list<std::string_view> arguments) {
    // A failed read spares the file, whose other entries may be sound. A failed write has no other way out.
    const bool isWrite = !std::string_view(statement).starts_with("SELECT");
    // A read gets one try and a write at most two: the second pass clears the flag, so damage
    // found again ends the loop instead of starting over for ever.
    for (bool mayStartAgain = isWrite;; mayStartAgain = false) {
        try {
            return mDatabase->run(statement, arguments);
        } catch (const Sqlite::Error& error) {
            Log::warn("local store: ", error.what());
            if (!error.damaged || !mayStartAgain) return {};
        }
        startAgain();
    }
}
