/*
 * Runs the audio layer on drivers chosen through SDL's environment variable, so no sound card is
 * needed. The variable has to be set before the device opens, and each test ends with Audio::reset
 * so that the next can open its own.
 */
#include "platform/audio/audio.h"

#include <SDL2/SDL_mixer.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/files.h"
#include "support/silent_mp3.h"
#include "support/temp_folder.h"

namespace {

TEST(Audio, ADeviceDecodesPlaysAndReportsTheEndOfWhatWasNotStopped) {
    const TempFolder folder;
    Files::write(folder / "short.mp3", silentMp3(5));
    Files::write(folder / "text.mp3", "no sound in here");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::open());
    EXPECT_EQ(Audio::Sound::load(folder / "text.mp3"), nullptr);
    const auto sound = Audio::Sound::load(folder / "short.mp3");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->lengthMs(), 120);
    EXPECT_FALSE(sound->samples().empty());

    std::string ended;
    // A stopped sound must not report an end and a looping one has none, so only the last callback
    // may write. Starting 45 ms in, that sound has 120 − 45 = 75 ms left.
    Audio::stop(Audio::play(sound, {.onComplete = [&] { ended += "stopped"; }}));
    Audio::play(sound, {.loop = true, .onComplete = [&] { ended += "looping"; }});
    Audio::play(sound, {.gain = 1.5, .offsetMs = 45, .onComplete = [&] { ended += "once"; }});
    for (; ended.empty(); std::this_thread::yield()) Audio::poll();
    EXPECT_EQ(ended, "once");
    EXPECT_EQ(Audio::playing().size(), 1u);
    Audio::reset();
}

TEST(Audio, ASoundLoadedWhileTheOpeningIsPutOffOpensTheDeviceAndIsDecoded) {
    const TempFolder folder;
    Files::write(folder / "short.mp3", silentMp3(5));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::openBeforeFirstSound();
    const auto sound = Audio::Sound::load(folder / "short.mp3");
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->samples().empty());
    Audio::reset();
}

TEST(Audio, TheSoundLibraryPrintsNothingOfItsOwnWhenThereIsNoCard) {
    const TempFolder folder;
    const std::string printed = folder / "stderr.txt";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // The swap below is made on the descriptor, because C libraries write there past any C++
    // stream. Flushing before and after it keeps earlier text out of the file and gets later text
    // into it.
    std::fflush(stderr);
    const int standardError = dup(STDERR_FILENO);
    const int file = open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    Audio::open();
    std::fflush(stderr);
    dup2(standardError, STDERR_FILENO);
    close(standardError);
    close(file);
    Audio::reset();
    EXPECT_THAT(Files::read(printed).value_or(""), testing::Not(testing::HasSubstr("ALSA")));
}

TEST(Audio, GainAmplifiesWithoutWrappingAndChangesWhileASoundPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::open());
    // Static, since Mix_SetPostMix takes a plain function pointer and the lambda cannot capture;
    // atomic, since SDL calls it on the audio thread.
    static std::atomic<int> heard;
    Mix_SetPostMix([](void*, Uint8* mixed, int) { heard = *reinterpret_cast<Sint16*>(mixed); }, nullptr);
    const auto comesToBeHeard = [](int sample) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (heard != sample && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
        return heard == sample;
    };

    // 100 ms at 44,100 Hz, two channels and two bytes a sample make 17,640 bytes. Each sample
    // reads 0x1010, so gain 2 gives 0x2020 and 0.5 gives 0x0808. Gain 10 would give 0xA0A0, beyond
    // a signed 16-bit sample, and is held at 0x7FFF.
    const auto steady = std::make_shared<Audio::Sound>("steady", 100, std::string(17'640, 0x10));
    const Audio::Channel channel = Audio::play(steady, {.gain = 2, .loop = true});
    EXPECT_TRUE(comesToBeHeard(0x2020));
    Audio::setGain(channel, 0.5);
    EXPECT_TRUE(comesToBeHeard(0x0808));
    Audio::setGain(channel, 10);
    EXPECT_TRUE(comesToBeHeard(0x7FFF));
    Audio::reset();
}

}  // namespace
