/*
 * Plays the store towards a running server: it signs notifications with the key the server gives,
 * has one player send them in the name of another, and watches the buyer's coins. The refusals
 * come first and must leave the balance alone, so that the rise at the end can only come from the
 * one valid notification.
 */
#include <gmock/gmock.h>
#include <sodium.h>

#include "core/strings.h"
#include "harness/server_process.h"

namespace {

/// What a simulated store sends, signed with `key`.
Value notification(const std::string& uid, const std::string& receipt, const std::string& key) {
    const std::string message = concat(uid, '/', receipt);
    unsigned char mac[crypto_generichash_BYTES];
    crypto_generichash(mac, sizeof mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                       reinterpret_cast<const unsigned char*>(key.data()), key.size());
    std::string digits(2 * sizeof mac, '\0');
    // The 32-byte hash makes 64 digits, and the terminating zero that sodium_bin2hex adds lands on
    // the string's own terminator, hence the size plus one.
    sodium_bin2hex(digits.data(), digits.size() + 1, mac, sizeof mac);
    return Value::object({{"uid", uid}, {"receipt", receipt}, {"signature", digits}});
}

}  // namespace

TEST(Store, OnlyANotificationSignedWithTheServersKeyCredits) {
    ASSERT_GE(sodium_init(), 0);
    ServerProcess server;
    const ServerProcess::Account ann = server.makeAccount(ServerProcess::Start::named);
    const ServerProcess::Account bea = server.makeAccount(ServerProcess::Start::named);
    const Value coin = server.player(ann.uid)["coin"];
    const std::string key = server.storeKey();
    // The key's text is hashed as it stands, and crypto_generichash takes a key of at most 64
    // bytes.
    ASSERT_EQ(key.size(), 64u);

    const Value unsigned_ = Value::object({{"uid", ann.uid}, {"receipt", "paid/P030/1"}});
    const Value forged = notification(ann.uid, "paid/P030/2", "guessed");
    const Value otherBuyer = notification(bea.uid, "paid/P030/3", key);
    // The signature still covers bea's uid, so it does not fit a notification that now names ann.
    otherBuyer.set("uid", ann.uid);
    for (const Value& refused : {unsigned_, forged, otherBuyer}) {
        EXPECT_NE(server.callAs(bea, "store.notify", refused)["return_code"], 0) << refused["receipt"];
    }
    EXPECT_EQ(server.player(ann.uid)["coin"], coin);

    EXPECT_EQ(server.callAs(bea, "store.notify", notification(ann.uid, "paid/P030/4", key))["return_code"], 0);
    EXPECT_GT(server.player(ann.uid)["coin"].number(), coin.number());
    // The key stays the server's across a restart, for the store that was given it.
    server.restart();
    EXPECT_EQ(server.storeKey(), key);
}
