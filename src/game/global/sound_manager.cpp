/*
 * Plays one music track, effects and voices through `Audio`, loading files as their names come up.
 * The play methods look a name up with `soundOrWait`; a name not yet tried goes into `mWaiting`,
 * and `poll` loads it and makes the same call again, which then finds it in `mSounds`. A track
 * loops because its end calls `playMusic` again while `mLoops` holds. The two switches are static
 * and outlive the instance, which is made on first use and destroyed by `reset`.
 */
#include "game/global/sound_manager.h"

#include <optional>

#include "core/clock.h"
#include "core/files.h"
#include "core/log.h"
#include "game/global/main_config.h"
#include "platform/animation/animation_clock.h"

namespace {

/// Skips the silence that an MP3 encoder puts in front, which would be a gap in the loop.
constexpr double kMusicOffsetMs = 45;
constexpr double kVoiceGain = 1.5;
/// The share of a voice that is heard before the next may begin.
constexpr double AVATAR_SOUND_CD = 0.85;
constexpr double kFadeSeconds = 1;

std::optional<SoundManager> instance;

/// Names come from the server's tables, so they must not lead out of the folder.
bool isPlainName(std::string_view name) {
    using namespace std::string_view_literals;
    // The `sv` suffix keeps the final NUL in the set; a plain C string would end before it.
    return name.find_first_of("/\\\0"sv) == std::string_view::npos && !contains(name, "..");
}

std::shared_ptr<Audio::Sound> loadSound(const std::string& name) {
    if (!isPlainName(name)) return nullptr;
    const std::string file = concat(GlobalStaticConst::PATH_ASSETS_AUDIO, '/', name, ".mp3");
    const std::string& prefix = MainConfig::$appAssetsDirString;
    const std::string folder = prefix.starts_with('/') ? prefix : concat(MainConfig::$appAssetsDir, '/', prefix);
    if (auto sound = Audio::Sound::load(folder + file)) return sound;
    // The loading theme is packed with the app even where the other assets are downloaded.
    return Audio::Sound::load(concat(Files::shareFolder(), "/assets/embedded/", name, ".mp3"));
}

}  // namespace

std::string SoundManager::SOUND_LOADING;
std::string SoundManager::SOUND_MAIN;
std::string SoundManager::SOUND_COMBAT_0;
std::string SoundManager::SOUND_COMBAT_1;
std::string SoundManager::SOUND_COMBAT_2;
std::string SoundManager::SOUND_COMBAT_3;
std::string SoundManager::SOUND_COMBAT_4;
std::string SoundManager::SOUND_COMBAT_5;
bool SoundManager::isMusicPlay = true;
bool SoundManager::isSoundPlay = true;

SoundManager& SoundManager::getOnlyExample() {
    if (!instance) instance.emplace();
    return *instance;
}

void SoundManager::reset() {
    // The end-of-track callback holds the instance's address, so the music is stopped before the
    // instance goes.
    if (instance) instance->stopMusic();
    instance.reset();
    isMusicPlay = isSoundPlay = true;
}

void SoundManager::playMusic(std::string_view name, double gain) {
    stopMusic(false);
    // The name is kept even while music is off, so that `setMusic(true)` can start it later.
    if (!name.empty()) mTrack = name;
    if (!isMusicPlay || mTrack.empty()) return;
    mLoops = true;
    const auto playAgain = [this] {
        // `fadeMusic` clears `mLoops`, so a faded track does not start over when it ends.
        if (mLoops) playMusic();
    };
    mChannel = Audio::play(soundOrWait(mTrack, {Kind::music, gain}),
                           {.gain = gain, .offsetMs = kMusicOffsetMs, .onComplete = playAgain});
}

void SoundManager::stopMusic(bool forget) {
    mFade.reset();
    Audio::stop(std::exchange(mChannel, Audio::Channel::none));
    // A track still waiting to be loaded would otherwise start at the next `poll`, after the stop.
    std::erase_if(mWaiting, [](const auto& entry) { return entry.second.kind == Kind::music; });
    if (forget) mTrack.clear();
}

void SoundManager::setAllMusic(bool on, bool forget) {
    on ? playMusic() : stopMusic(forget);
}

void SoundManager::fadeMusic(AnimationClock& clock) {
    if (mChannel == Audio::Channel::none) return;
    mLoops = false;
    clock.tween(&mFade, kFadeSeconds).animate(1, 0, [channel = mChannel](double gain) {
        Audio::setGain(channel, gain);
    });
}

void SoundManager::setMusic(bool on) {
    isMusicPlay = on;
    setAllMusic(on, false);
}

void SoundManager::setSound(bool on) {
    isSoundPlay = on;
}

void SoundManager::playSound(std::string_view name, double gain) {
    if (isSoundPlay && !name.empty()) Audio::play(soundOrWait(name, {Kind::effect, gain}), {.gain = gain});
}

void SoundManager::playAvatar(std::string_view name, double gain) {
    if (Clock::steadyMs() < mVoiceFreeAtMs || !isSoundPlay || name.empty()) return;
    const auto voice = soundOrWait(name, {Kind::voice, gain});
    if (!voice) return;
    // A voice of 2000 ms blocks the next for 1700. The time is set only once the sound is at hand,
    // so a voice still waiting to be loaded blocks nothing.
    mVoiceFreeAtMs = Clock::steadyMs() + cutToInt(voice->lengthMs() * AVATAR_SOUND_CD);
    Audio::play(voice, {.gain = gain * kVoiceGain});
}

bool SoundManager::preload(const std::string& name) {
    // The entry goes in before the load and stays null if that fails, so a missing sound is logged
    // once, not at each request.
    const auto [entry, isNew] = mSounds.try_emplace(name);
    if (isNew) entry->second = loadSound(name);
    if (isNew && !entry->second) Log::warn("missing sound ", name);
    return entry->second != nullptr;
}

void SoundManager::poll() {
    // The list is taken out whole, because the calls below may erase from `mWaiting` while the
    // loop runs.
    for (const auto& [name, request] : std::exchange(mWaiting, {})) {
        if (!preload(name)) continue;
        switch (request.kind) {
            case Kind::voice: playAvatar(name, request.gain); break;
            case Kind::effect: playSound(name, request.gain); break;
            case Kind::music: playMusic(name, request.gain); break;
        }
    }
}

std::shared_ptr<Audio::Sound> SoundManager::soundOrWait(std::string_view name, Waiting request) {
    if (const auto found = mSounds.find(name); found != mSounds.end()) return found->second;
    // A second request for the same name before the next `poll` replaces the first, so the sound
    // plays once, with the later gain.
    mWaiting[std::string(name)] = request;
    return nullptr;
}
