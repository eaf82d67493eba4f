/*
 * Exercises the platform services against real files, the SDL mixer and a loopback connection.
 * Device and Audio are driven through static calls that share state across the process, which is
 * why their tests end with a reset. Sounds and sockets report back while the test polls, so the
 * waiting loops call poll until the expected event has come.
 */
#include <SDL2/SDL_mixer.h>
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/files.h"
#include "platform/audio/audio.h"
#include "platform/device/device.h"
#include "platform/socket/tcp_socket.h"
#include "platform/storage/secure_store.h"
#include "support/silent_mp3.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(SecureStore, KeepsValuesEncryptedUnderAPrivateKey) {
    const TempFolder folder;
    SecureStore(folder.path()).set("password", "correct horse");
    SecureStore(folder.path()).set("empty", "");

    for (const std::string& file : Files::list(folder.path())) {
        EXPECT_THAT(*Files::read(file), testing::Not(testing::HasSubstr("correct horse"))) << file;
    }
    EXPECT_EQ(fs::status(folder / "store.key").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    SecureStore store(folder.path());
    EXPECT_EQ(store.get("password"), "correct horse");
    // An entry holding an empty string stays distinct from an absent one, which reads as nullopt.
    EXPECT_EQ(store.get("empty"), "");
    store.remove("password");
    EXPECT_EQ(store.get("password"), std::nullopt);
}

TEST(SecureStore, ADamagedOrSwappedEntryCostsOnlyItself) {
    const TempFolder folder;
    SecureStore store(folder.path());
    for (const char* key : {"cut", "swapped", "sound"}) store.set(key, key);
    Sqlite file(folder / "store.db");
    file.run("UPDATE entries SET sealed = x'00' WHERE key = ?", {"cut"});
    file.run("UPDATE entries SET sealed = (SELECT sealed FROM entries WHERE key = ?) WHERE key = ?",
             {"sound", "swapped"});

    EXPECT_EQ(store.get("cut"), std::nullopt);
    EXPECT_EQ(store.get("swapped"), std::nullopt);
    EXPECT_EQ(store.get("sound"), "sound");
}

TEST(SecureStore, WorksOnAfterItsFilesAreRuined) {
    for (const char* ruined : {"store.db", "store.key"}) {
        const TempFolder folder;
        SecureStore(folder.path()).set("old", "1");
        Files::write(folder / ruined, std::string(5000, 'x'));
        // Written through a fresh store and read through another, so recovery from the ruined file
        // must itself reach the disk.
        SecureStore(folder.path()).set("new", "2");
        EXPECT_EQ(SecureStore(folder.path()).get("old"), std::nullopt) << ruined;
        EXPECT_EQ(SecureStore(folder.path()).get("new"), "2") << ruined;
    }
    SecureStore homeless("/dev/null/store");
    homeless.set("key", "for this run");
    EXPECT_EQ(homeless.get("key"), "for this run");
}

TEST(Device, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    Device::setBrowser([&opened](const std::string& url) { opened.push_back(url); });
    for (const char* url : {"https://example.org/?a=1&b=2", "HTTP://example.org", "file:///etc/passwd",
                            "javascript:x://y", "--help", "http://", "http:///x", "http://a b", "http://a\nb", ""}) {
        Device::openUrl(url);
    }
    Device::reset();
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/?a=1&b=2", "HTTP://example.org"));
}

TEST(Audio, ADeviceDecodesPlaysAndReportsTheEndOfWhatWasNotStopped) {
    const TempFolder folder;
    Files::write(folder / "short.mp3", silentMp3(5));
    Files::write(folder / "text.mp3", "no sound in here");
    // Has to be set before the device is opened, since SDL reads the driver's name then; the dummy
    // driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::open());
    EXPECT_EQ(Audio::Sound::load(folder / "text.mp3"), nullptr);
    const auto sound = Audio::Sound::load(folder / "short.mp3");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->lengthMs(), 120);
    EXPECT_FALSE(sound->samples().empty());

    std::string ended;
    Audio::stop(Audio::play(sound, {.onComplete = [&] { ended += "stopped"; }}));
    Audio::play(sound, {.loop = true, .onComplete = [&] { ended += "looping"; }});
    // Starting 45 ms into 120 leaves about 75 ms to play. This is the only one of the three that
    // may report: the first is stopped by hand and the second loops. Any other report would change
    // the text compared below.
    Audio::play(sound, {.gain = 1.5, .offsetMs = 45, .onComplete = [&] { ended += "once"; }});
    for (; ended.empty(); std::this_thread::yield()) Audio::poll();
    EXPECT_EQ(ended, "once");
    EXPECT_EQ(Audio::playing().size(), 1u);
    Audio::reset();
}

TEST(Audio, GainAmplifiesWithoutWrappingAndChangesWhileASoundPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::open());
    // The mixer calls the hook on its audio thread, hence the atomic; it is static because a
    // lambda passed as a C function pointer cannot capture.
    static std::atomic<int> heard;
    Mix_SetPostMix([](void*, Uint8* mixed, int) { heard = *reinterpret_cast<Sint16*>(mixed); }, nullptr);
    const auto comesToBeHeard = [](int sample) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (heard != sample && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
        return heard == sample;
    };

    // Every byte is 0x10, so every 16-bit sample is 0x1010 and it does not matter which one the
    // hook sees first. Gain 2 makes it 0x2020 and gain 0.5 makes it 0x0808.
    const auto steady = std::make_shared<Audio::Sound>("steady", 100, std::string(17'640, 0x10));
    const Audio::Channel channel = Audio::play(steady, {.gain = 2, .loop = true});
    EXPECT_TRUE(comesToBeHeard(0x2020));
    Audio::setGain(channel, 0.5);
    EXPECT_TRUE(comesToBeHeard(0x0808));
    // 0x1010 is 4112, and ten times that is 41120, beyond the 16-bit limit of 32767. It must stay
    // at that limit, since wrapping would turn it negative.
    Audio::setGain(channel, 10);
    EXPECT_TRUE(comesToBeHeard(0x7FFF));
    Audio::reset();
}

TEST(TcpSocket, ReportsConnectionDataHangUpAndRefusal) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so the system picks a free one, and getsockname reads it back for
    // the client.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    listen(listener, 1);

    const auto socket = make<TcpSocket>();
    std::deque<std::string> events;
    for (const auto name : {TcpSocket::kConnected, TcpSocket::kData, TcpSocket::kClosed, TcpSocket::kError}) {
        socket->on(name, socket, [&events](const Event& event) {
            events.push_back(event.type == TcpSocket::kData ? event.data.text() : std::string(event.type));
        });
    }
    const auto nextEvent = [&events] {
        for (; events.empty(); std::this_thread::yield()) TcpSocket::poll();
        const std::string event = events.front();
        events.pop_front();
        return event;
    };

    socket->connect("127.0.0.1", ntohs(address.sin_port));
    // Written before the connection is reported, so the socket must hold the bytes until they can
    // go out.
    socket->write("ping");
    EXPECT_EQ(nextEvent(), TcpSocket::kConnected);
    EXPECT_TRUE(socket->connected());
    const int peer = accept(listener, nullptr, nullptr);
    std::string received(4, ' ');
    EXPECT_EQ(recv(peer, received.data(), received.size(), MSG_WAITALL), 4);
    EXPECT_EQ(received, "ping");
    send(peer, "pong", 4, 0);
    close(peer);
    // With nobody listening on the port any more, the second connect below is refused.
    close(listener);
    EXPECT_EQ(nextEvent(), "pong");
    EXPECT_EQ(nextEvent(), TcpSocket::kClosed);
    EXPECT_FALSE(socket->connected());

    socket->connect("127.0.0.1", ntohs(address.sin_port));
    EXPECT_EQ(nextEvent(), TcpSocket::kError);
}

}  // namespace
