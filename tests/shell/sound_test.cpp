/*
 * Checks the sound manager by listing what is playing after a given time. The tests move a manual
 * clock, so positions are exact to the millisecond, and silent files in a temporary folder stand
 * in for the game's sounds. The manager, the audio output and the clock are shared by the whole
 * program, so the fixture resets all three.
 */
#include <gmock/gmock.h>

#include "core/clock.h"
#include "core/files.h"
#include "core/strings.h"
#include "game/global/main_config.h"
#include "game/global/sound_manager.h"
#include "platform/animation/animation_clock.h"
#include "support/silent_mp3.h"
#include "support/temp_folder.h"

namespace {

class Sounds : public testing::Test {
protected:
    /// Every sound lasts 2400 ms.
    Sounds() {
        Clock::use(&time);
        MainConfig::$appAssetsDir = assets.path();
        for (const char* name : {"audio/town", "audio/fight", "audio/hello", "audio/tap", "outside"}) {
            Files::write(assets / concat("assets/", name, ".mp3"), silentMp3(100));
        }
    }

    // The clock is given back because the member time is about to be destroyed and must not be
    // used after that.
    ~Sounds() override {
        SoundManager::reset();
        Audio::reset();
        Clock::use(nullptr);
    }

    /// Lets time pass, and lists what plays then: name, gain and position.
    std::string after(double ms) {
        // Time moves first, then the audio catches up, and only then does the manager act on what
        // has ended.
        time.advance(ms);
        Audio::poll();
        sounds.poll();
        std::vector<std::string> lines;
        for (const auto& [name, gain, position] : Audio::playing()) {
            lines.push_back(concat(name, ' ', numberToFixed(gain, 2), ' ', position));
        }
        return join(lines, ", ");
    }

    ManualTime time;
    TempFolder assets;
    SoundManager& sounds = SoundManager::getOnlyExample();
};

TEST_F(Sounds, MusicLoopsAtTheUsualGainAndRestartsWhenAskedAgain) {
    sounds.playMusic("town", 0.5);
    EXPECT_EQ(after(0), "town 0.50 45");
    // Music starts at 45 ms, so 2355 ms later it reaches the end at 2400 and loops back to 45. The
    // gain of 0.5 held for the first pass only.
    EXPECT_EQ(after(2355), "town 0.80 45");
    EXPECT_EQ(after(1000), "town 0.80 1045");
    sounds.playMusic("town");
    EXPECT_EQ(after(0), "town 0.80 45");
}

TEST_F(Sounds, OnlyTheTrackLastAskedForPlays) {
    sounds.preload("town");
    sounds.playMusic("fight");
    sounds.playMusic("town");
    EXPECT_EQ(after(0), "town 0.80 45");

    sounds.setMusic(false);
    // A track asked for while music is off is remembered and starts when music is turned on again.
    sounds.playMusic("fight");
    EXPECT_EQ(after(0), "");
    sounds.setMusic(true);
    EXPECT_EQ(after(0), "fight 0.80 45");

    sounds.playMusic("hello");
    sounds.setAllMusic(false, false);
    EXPECT_EQ(after(0), "");
    sounds.setAllMusic(true, false);
    EXPECT_EQ(after(0), "hello 0.80 45");
}

TEST_F(Sounds, AFadeRunsOnTheBattlesClockAndEndsTheLoop) {
    const auto battleClock = make<AnimationClock>();
    battleClock->setTimeScale(2);
    sounds.playMusic("fight");
    after(0);
    sounds.fadeMusic(*battleClock);
    // A quarter second at scale 2 is half a second of battle time, which sets the gain. The
    // position follows real time: 45 + 250 = 295.
    battleClock->advance(0.25);
    EXPECT_EQ(after(250), "fight 0.50 295");
    EXPECT_EQ(after(5000), "");

    sounds.playMusic("town");
    after(0);
    // The battle clock runs on, but the finished fade must not lower the new track.
    battleClock->advance(0.1);
    EXPECT_EQ(after(0), "town 0.80 45");
}

TEST_F(Sounds, VoicesWaitForEachOtherWhileEffectsOverlap) {
    sounds.playAvatar("hello", 0.5);
    EXPECT_EQ(after(0), "hello 0.75 0");
    after(2039);
    // At 2039 ms this voice does not start. Asked for again at 2040 ms it does, 360 ms before the
    // first one ends.
    sounds.playAvatar("hello");
    sounds.playSound("tap");
    EXPECT_EQ(after(1), "hello 0.75 2040, tap 1.00 0");
    sounds.playAvatar("hello");
    sounds.playSound("tap");
    // Only new effects are stopped: the two taps already playing go on, and the third is not
    // heard.
    sounds.setSound(false);
    sounds.playSound("tap");
    EXPECT_EQ(after(400), "tap 1.00 400, hello 1.50 400, tap 1.00 400");
}

TEST_F(Sounds, ANameCannotLeaveTheAudioFolder) {
    // The fixture did write outside.mp3 one folder up, so the silence shows that the name was
    // refused, not that the file was missing.
    sounds.playSound("../outside");
    sounds.playMusic("no_such_track");
    EXPECT_EQ(after(0), "");
}

}  // namespace
