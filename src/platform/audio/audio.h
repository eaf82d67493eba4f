#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Plays MP3s. Without a sound device everything still takes its time and completes, silently, by the game's clock.
namespace Audio {

class Sound {
public:
    /// Null when the file is missing or is no MP3.
    static std::shared_ptr<Sound> load(const std::string& path);

    Sound(std::string name, double lengthMs, std::string samples);
    /// The file's name without folder and extension.
    const std::string& name() const { return mName; }
    double lengthMs() const { return mLengthMs; }
    /// In the device's format; empty when it was loaded without a device.
    const std::string& samples() const { return mSamples; }

private:
    std::string mName;
    double mLengthMs;
    std::string mSamples;
};

struct PlayOptions {
    /// Linear; above 1 it amplifies.
    double gain = 1;
    double offsetMs = 0;
    bool loop = false;
    /// Runs from `poll` when the sound has played to its end, and not when it was stopped.
    std::function<void()> onComplete;
};

/// One playing of a sound. A channel that has ended is harmless to use.
enum class Channel { none };

Channel play(std::shared_ptr<Sound> sound, PlayOptions options = {});
void stop(Channel channel);
void setGain(Channel channel, double gain);

struct Playing {
    std::string name;
    double gain;
    double positionMs;
};
/// What is playing, oldest first.
std::vector<Playing> playing();

/// Opens the sound device; call it before loading sounds. False when there is none.
bool open();
/// Puts the opening off: the device opens by `open`, or at the first sound loaded or played, whichever comes first.
void openBeforeFirstSound();
/// Reports the sounds that have ended. Call it every frame.
void poll();
/// Stops everything and closes the device.
void reset();

}  // namespace Audio
