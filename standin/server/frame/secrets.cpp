/*
 * Makes random tokens, digests, signatures and sealed texts with libsodium, and hashes passwords
 * with the Argon2 library. `hashPassword` and `isPassword` normally do their work at once, in a
 * turn that `Hashers` grants and in memory that it lends. While the thread has a `PasswordSheet`
 * in use, they only look results up there and throw `Wanted` for one that is lacking; `workOut`
 * then fills it in, so that the same request succeeds when it is made again. The sheet and the
 * lent memory are both reached through variables of the thread.
 */
#include "server/frame/secrets.h"

#include <argon2.h>
#include <sodium.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <span>
#include <stdexcept>
#include <thread>

#include "core/strings.h"

namespace standin::Secrets {
namespace {

// Every public function that calls the library starts here. Repeated calls cost little:
// `sodium_init` returns 1 once it has been done, and only a negative result is a failure.
void startLibrary() {
    if (sodium_init() < 0) throw std::runtime_error("cannot start the encryption library");
}

std::string hexadecimal(std::span<const unsigned char> bytes) {
    std::string digits(bytes.size() * 2, '\0');
    // The library also writes a closing zero, which the extra 1 allows for: it falls on the
    // string's own terminator.
    sodium_bin2hex(digits.data(), digits.size() + 1, bytes.data(), bytes.size());
    return digits;
}

using SecretKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

SecretKey keyFrom(std::string_view material) {
    // Keyed, so that it owes nothing to the plain digests of the same material.
    static constexpr std::string_view kPurpose = "sealed with its own call";
    // Material of any length becomes a key of the one length that the cipher takes. Another
    // purpose text would give other keys, and what was sealed before would no longer open.
    SecretKey key;
    crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(material.data()), material.size(),
                       reinterpret_cast<const unsigned char*>(kPurpose.data()), kPurpose.size());
    return key;
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::string randomToken(std::size_t length) {
    startLibrary();
    // Each byte gives two digits, and one more byte covers odd lengths: for 5 digits, 3 bytes give
    // 6, of which the last is cut off.
    std::vector<unsigned char> bytes(length / 2 + 1);
    randombytes_buf(bytes.data(), bytes.size());
    return hexadecimal(bytes).substr(0, length);
}

std::string digest(std::string_view bytes) {
    startLibrary();
    // The shortest hash that the library offers, 16 bytes, hence 32 digits. It serves as a
    // database key, so another length would miss the rows already kept.
    unsigned char hash[crypto_generichash_BYTES_MIN];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr,
                       0);
    return hexadecimal(hash);
}

// Gives 64 digits. The library takes keys of at most 64 bytes, which is just the length of the
// realm's store key.
std::string sign(std::string_view key, std::string_view message) {
    startLibrary();
    unsigned char mac[crypto_generichash_BYTES];
    crypto_generichash(mac, sizeof mac, bytesOf(message), message.size(), bytesOf(key), key.size());
    return hexadecimal(mac);
}

bool isSigned(std::string_view key, std::string_view message, std::string_view signature) {
    const std::string expected = sign(key, message);
    // The lengths are compared first because `sodium_memcmp` reads that many bytes from both. Its
    // time does not depend on where the two differ. The digits are compared as text, so a
    // signature in capitals does not match.
    return signature.size() == expected.size() &&
           sodium_memcmp(signature.data(), expected.data(), expected.size()) == 0;
}

std::string seal(std::string_view plain, std::string_view keyMaterial) {
    startLibrary();
    // Laid out as nonce, authentication tag and ciphertext, 24 + 16 bytes more than the plain
    // text: 100 bytes become 140. `unseal` relies on this order.
    std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // A new nonce each time, so the same text sealed twice under the same material looks
    // different.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, bytesOf(plain), plain.size(), nonce,
                          keyFrom(keyMaterial).data());
    return sealed;
}

std::optional<std::string> unseal(std::string_view sealed, std::string_view keyMaterial) {
    startLibrary();
    constexpr std::size_t kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Must precede the subtraction, which is unsigned and would wrap round to a huge size.
    if (sealed.size() < kOverhead) return std::nullopt;
    std::string plain(sealed.size() - kOverhead, '\0');
    const unsigned char* nonce = bytesOf(sealed);
    // Checks the tag before it decrypts, so other key material or a single altered byte gives
    // nothing, not garbled text. The length passed includes the tag.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   keyFrom(keyMaterial).data()) != 0) {
        return std::nullopt;
    }
    return plain;
}

namespace {

/// Password hashes are Argon2id in the usual text form, `$argon2id$v=19$m=KIB,t=PASSES,p=LANES$SALT$HASH` with
/// unpadded base 64, so that every hash kept before still checks.
constexpr std::uint32_t kVersion = ARGON2_VERSION_13;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
// Bounds what is accepted from a kept text, and so what `checkHash` has made.
constexpr std::size_t kLongestHash = 64;
constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;

// `parametersOf` fills in every field from a kept hash; `makeHash` leaves `hash` empty and `lanes`
// at 1.
struct Parameters {
    std::uint32_t kib = 0;
    std::uint32_t passes = 0;
    std::uint32_t lanes = 1;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
};

/// The memory of one hash, kept for the next. Mapping 64 MB filled in advance and unmapping it each time cost the
/// kernel nearly as long as the hash itself, and held up every other thread of the process that mapped memory
/// meanwhile.
class HashMemory {
public:
    HashMemory() = default;
    // The source is left with null, so its destructor does not unmap what now belongs here.
    HashMemory(HashMemory&& other) noexcept
        : mBytes(std::exchange(other.mBytes, nullptr)), mSize(std::exchange(other.mSize, 0)) {}
    // Taken by value: after the swap, `other` holds the old mapping and unmaps it on its way out.
    HashMemory& operator=(HashMemory other) noexcept {
        std::swap(mBytes, other.mBytes);
        std::swap(mSize, other.mSize);
        return *this;
    }
    ~HashMemory() {
        if (mBytes) munmap(mBytes, mSize);
    }

    /// Null when there is no such memory.
    std::uint8_t* bytes(std::size_t size) {
        // A smaller request uses the larger mapping as it is. To grow, the old one is released
        // before the new one is made, so the two never take up memory together; if mapping fails,
        // this object is empty and can be asked again.
        if (size > mSize) {
            *this = HashMemory();
            void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapped == MAP_FAILED) return nullptr;
            // A hash reads its memory here and there: in large pages, the processor finds its way a seventh faster.
            madvise(mapped, size, MADV_HUGEPAGE);
            mBytes = static_cast<std::uint8_t*>(mapped);
            mSize = size;
        }
        return mBytes;
    }

private:
    std::uint8_t* mBytes = nullptr;
    std::size_t mSize = 0;
};

/// Lets a hash run on each of three quarters of the cores, in the order they were asked for, each in memory that an
/// earlier one used. The other cores go on answering the other calls.
class Hashers {
public:
    class Turn {
    public:
        // Waits until the ticket is admitted. The destructor hands memory and place on, also when
        // the hash ends in an exception, without which the later tickets would wait for ever.
        explicit Turn(Hashers& hashers) : mHashers(hashers), mMemory(hashers.take()) {}
        ~Turn() { mHashers.giveBack(std::move(mMemory)); }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        HashMemory& memory() { return mMemory; }

    private:
        Hashers& mHashers;
        HashMemory mMemory;
    };

    static Hashers& get() {
        static Hashers hashers;
        return hashers;
    }

private:
    /// More only wait for the memory's bandwidth, and take more memory.
    static constexpr unsigned kMostAtOnce = 12;

    static unsigned atOnce() {
        const unsigned cores = std::thread::hardware_concurrency();
        // 8 cores give 6 at once, and 32 give 24, cut to 12. A single core, or 0 when the number
        // is unknown, is raised to 2.
        return std::clamp(cores - cores / 4, 2U, kMostAtOnce);
    }

    // `mAdmitted` starts from `mAtOnce`, which must therefore stay declared before it.
    Hashers() : mAtOnce(atOnce()), mAdmitted(mAtOnce) {}

    HashMemory take() {
        std::unique_lock lock(mMutex);
        // With 6 at once, tickets 0 to 5 pass straight away, and ticket 6 waits until the first
        // `giveBack` raises `mAdmitted` to 7.
        const std::uint64_t ticket = mIssued++;
        mTurnCame.wait(lock, [&] { return ticket < mAdmitted; });
        // Nothing is mapped yet: the hash maps what it needs when it asks for its bytes.
        if (mMemory.empty()) return HashMemory();
        HashMemory memory = std::move(mMemory.back());
        mMemory.pop_back();
        return memory;
    }

    void giveBack(HashMemory memory) {
        // Declared outside the lock's block, so that the unmapping, which is slow, happens after
        // the mutex is free.
        std::vector<HashMemory> unneeded;
        {
            const std::scoped_lock lock(mMutex);
            // `mAdmitted` is always `mAtOnce` plus the turns finished. It therefore equals
            // `mIssued + mAtOnce` just when every ticket issued is finished.
            ++mAdmitted;
            mMemory.push_back(std::move(memory));
            // Once nobody hashes or waits, the memory of one hash is enough to keep.
            if (mIssued + mAtOnce == mAdmitted) {
                std::move(mMemory.begin() + 1, mMemory.end(), std::back_inserter(unneeded));
                mMemory.resize(1);
            }
        }
        // Wakes all, since only one particular ticket may go on: a single wake could reach
        // another, which would sleep again and leave the right one waiting.
        mTurnCame.notify_all();
    }

    const unsigned mAtOnce;
    std::mutex mMutex;
    std::condition_variable mTurnCame;
    std::uint64_t mIssued = 0;
    /// Tickets below it may hash.
    std::uint64_t mAdmitted;
    std::vector<HashMemory> mMemory;
};

thread_local PasswordSheet* sheetInUse = nullptr;
// The library's callbacks are given no pointer of the caller's, so `argon2` leaves the memory here
// for `lendMemory`. It is set only while a hash runs.
thread_local HashMemory* memoryOfThisHash = nullptr;

int lendMemory(std::uint8_t** memory, std::size_t size) {
    *memory = memoryOfThisHash->bytes(size);
    return *memory ? ARGON2_OK : ARGON2_MEMORY_ALLOCATION_ERROR;
}

/// The library has cleared the memory before it gives it back.
void keepMemory(std::uint8_t*, std::size_t) {}

/// The hash of `password` under `parameters`, whose own hash is ignored.
std::vector<unsigned char> argon2(std::string_view password, Parameters& parameters, std::size_t hashBytes) {
    std::vector<unsigned char> hash(hashBytes);
    argon2_context context{};
    context.out = hash.data();
    context.outlen = std::uint32_t(hash.size());
    // The cast only satisfies the library's type: with the flags left at zero, it does not clear
    // the password.
    context.pwd = reinterpret_cast<std::uint8_t*>(const_cast<char*>(password.data()));
    context.pwdlen = std::uint32_t(password.size());
    context.salt = parameters.salt.data();
    context.saltlen = std::uint32_t(parameters.salt.size());
    context.t_cost = parameters.passes;
    context.m_cost = parameters.kib;
    context.lanes = parameters.lanes;
    // However many lanes a kept hash names, they are filled one after another on this thread, so a
    // turn occupies one core. The number of threads does not change the result.
    context.threads = 1;
    context.version = kVersion;
    context.allocate_cbk = lendMemory;
    context.free_cbk = keepMemory;

    // May wait here. The turn lasts until the function returns, so the memory is not lent again
    // while the library uses it.
    Hashers::Turn turn(Hashers::get());
    memoryOfThisHash = &turn.memory();
    const int outcome = argon2_ctx(&context, Argon2_id);
    memoryOfThisHash = nullptr;
    // Thrown, because `checkHash` would take an empty result for a wrong password. Other failures,
    // such as parameters that the library rejects, do give an empty result: no match for
    // `checkHash`, an exception in `makeHash`.
    if (outcome == ARGON2_MEMORY_ALLOCATION_ERROR) throw std::runtime_error("no memory to hash a password");
    if (outcome != ARGON2_OK) return {};
    return hash;
}

std::string base64(const std::vector<unsigned char>& bytes) {
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), kBase64), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kBase64);
    // The computed length counts a closing zero, which is cut off: 16 bytes need 23 characters
    // with it and leave 22.
    text.resize(text.size() - 1);
    return text;
}

std::optional<std::vector<unsigned char>> fromBase64(std::string_view text) {
    // Decoding never lengthens, so the text's own size is enough room.
    std::vector<unsigned char> bytes(text.size());
    std::size_t size = 0;
    // With no pointer for the end of the parsed text, the library fails on anything left over, so
    // a stray character spoils the whole text.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &size, nullptr, kBase64) != 0)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

/// Reads "NAME=NUMBER" and leaves what follows.
std::optional<std::uint32_t> take(std::string_view& text, std::string_view name) {
    if (!text.starts_with(name) || text.size() == name.size() || text[name.size()] != '=') return std::nullopt;
    text.remove_prefix(name.size() + 1);
    std::uint32_t number = 0;
    // From "m=65536,t=2", the name "m" yields 65536 and leaves ",t=2". Missing digits, a minus
    // sign or a number beyond 32 bits give nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc()) return std::nullopt;
    text.remove_prefix(std::size_t(end - text.data()));
    return number;
}

std::optional<Parameters> parametersOf(std::string_view text) {
    // Hashes of another variant or version stop here, since `argon2` computes only this one.
    const std::string prefix = concat("$argon2id$v=", kVersion, '$');
    if (!text.starts_with(prefix)) return std::nullopt;
    text.remove_prefix(prefix.size());
    const auto kib = take(text, "m");
    if (!kib || !text.starts_with(',')) return std::nullopt;
    text.remove_prefix(1);
    const auto passes = take(text, "t");
    if (!passes || !text.starts_with(',')) return std::nullopt;
    text.remove_prefix(1);
    const auto lanes = take(text, "p");
    if (!lanes || !text.starts_with('$')) return std::nullopt;
    text.remove_prefix(1);
    const std::size_t dollar = text.find('$');
    if (dollar == std::string_view::npos) return std::nullopt;
    auto salt = fromBase64(text.substr(0, dollar));
    auto hash = fromBase64(text.substr(dollar + 1));
    // An empty hash must not pass: the library would fail on it, `argon2` would return an empty
    // result, and `checkHash` would find the two equal for any password.
    if (!salt || !hash || hash->empty() || hash->size() > kLongestHash) return std::nullopt;
    return Parameters{
        .kib = *kib, .passes = *passes, .lanes = *lanes, .salt = std::move(*salt), .hash = std::move(*hash)};
}

std::string makeHash(std::string_view password, bool cheap) {
    startLibrary();
    // libsodium states its limits in bytes and Argon2 counts KiB, hence the division: 64 MiB
    // becomes 65536, and the cheap 8192 bytes become 8.
    Parameters parameters{
        .kib = std::uint32_t((cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) / 1024),
        .passes = std::uint32_t(cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE),
        .salt = std::vector<unsigned char>(kSaltBytes)};
    randombytes_buf(parameters.salt.data(), parameters.salt.size());
    const std::vector<unsigned char> hash = argon2(password, parameters, kHashBytes);
    if (hash.empty()) throw std::runtime_error("cannot hash a password");
    return concat("$argon2id$v=", kVersion, "$m=", parameters.kib, ",t=", parameters.passes, ",p=", parameters.lanes,
                  '$', base64(parameters.salt), '$', base64(hash));
}

bool checkHash(std::string_view password, const std::string& hash) {
    startLibrary();
    std::optional<Parameters> parameters = parametersOf(hash);
    if (!parameters) return false;
    // Cost, salt and length come from the kept text, so hashes made with other settings, cheap
    // ones included, still check.
    const std::vector<unsigned char> made = argon2(password, *parameters, parameters->hash.size());
    return made.size() == parameters->hash.size() &&
           sodium_memcmp(made.data(), parameters->hash.data(), made.size()) == 0;
}

}  // namespace

std::string hashPassword(std::string_view password, bool cheap) {
    if (!sheetInUse) return makeHash(password, cheap);
    const auto made = sheetInUse->mMade.find(password);
    // No hash in `Wanted` asks `workOut` to make one; `isPassword` passes the hash to be checked
    // instead.
    if (made == sheetInUse->mMade.end()) throw PasswordSheet::Wanted{std::string(password), std::nullopt, cheap};
    return made->second;
}

bool isPassword(std::string_view password, const std::string& hash) {
    if (!sheetInUse) return checkHash(password, hash);
    const auto checked = sheetInUse->mChecked.find({std::string(password), hash});
    if (checked == sheetInUse->mChecked.end()) throw PasswordSheet::Wanted{std::string(password), hash};
    return checked->second;
}

// Uses may nest: each remembers the sheet before it and restores it at its end. They must end in
// reverse order, on the thread where they began.
PasswordSheet::Use::Use(PasswordSheet& sheet) : mOuter(std::exchange(sheetInUse, &sheet)) {}

PasswordSheet::Use::~Use() {
    sheetInUse = mOuter;
}

// Calls the hashing itself and not the public functions, so it never throws `Wanted`, even on a
// thread with a sheet in use. A failed check is kept as well, as false.
void PasswordSheet::workOut(const Wanted& wanted) {
    if (wanted.hash) {
        mChecked[{wanted.password, *wanted.hash}] = checkHash(wanted.password, *wanted.hash);
    } else {
        mMade[wanted.password] = makeHash(wanted.password, wanted.cheap);
    }
}

}  // namespace standin::Secrets
