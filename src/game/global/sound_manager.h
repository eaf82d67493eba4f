#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/owner.h"
#include "platform/audio/audio.h"

class AnimationClock;

/// One looping music track, with effects and hero voices on top. A sound's name is its file's name in assets/audio;
/// it is loaded when first asked for, and then plays a frame later. Gains are linear, and amplify above 1.
class SoundManager {
public:
    static constexpr double kMusicGain = 0.8;

    // The tracks, named by the build settings.
    static std::string SOUND_LOADING;
    static std::string SOUND_MAIN;
    static std::string SOUND_COMBAT_0;  ///< A campaign fight.
    static std::string SOUND_COMBAT_1;  ///< The last fight of a chapter.
    static std::string SOUND_COMBAT_2;  ///< Any other fight against the computer.
    static std::string SOUND_COMBAT_3;  ///< A fight against players.
    static std::string SOUND_COMBAT_4;  ///< The zone boss.
    static std::string SOUND_COMBAT_5;  ///< Sudden death.

    /// The switches; change them with `setMusic` and `setSound`.
    static bool isMusicPlay;
    static bool isSoundPlay;

    static SoundManager& getOnlyExample();
    /// Stops the music and forgets every sound, as at launch.
    static void reset();

    /// Replaces the track at once. Its own name, or none, starts it again.
    void playMusic(std::string_view name = {}, double gain = kMusicGain);
    /// A track that is not forgotten can be started again by `playMusic()`.
    void stopMusic(bool forget = true);
    /// On starts the track again; off stops it.
    void setAllMusic(bool on, bool forget = true);
    /// Fades the track out over one second of the battle's clock, and ends its looping.
    void fadeMusic(AnimationClock& clock);

    void setMusic(bool on);
    /// Sounds that are playing go on.
    void setSound(bool on);

    void playSound(std::string_view name, double gain = 1);
    /// A voice asked for while the last one is still speaking is dropped.
    void playAvatar(std::string_view name, double gain = 1);

    /// Loads a sound now, so that it will play without delay. False when it is missing.
    bool preload(const std::string& name);
    /// Loads what was asked for and plays it. Call it every frame, after `Audio::poll`.
    void poll();

private:
    enum class Kind { voice, effect, music };
    struct Waiting {
        Kind kind;
        double gain;
    };

    /// The loaded sound; otherwise null, and the request waits for the next `poll`.
    std::shared_ptr<Audio::Sound> soundOrWait(std::string_view name, Waiting request);

    /// Null for a file that could not be read, which is not tried again.
    std::map<std::string, std::shared_ptr<Audio::Sound>, std::less<>> mSounds;
    std::map<std::string, Waiting> mWaiting;
    std::string mTrack;
    Audio::Channel mChannel = Audio::Channel::none;
    bool mLoops = false;
    Scope mFade;
    double mVoiceFreeAtMs = 0;
};
