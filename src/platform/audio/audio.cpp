/*
 * Plays sounds on mixer channels, and times by the steady clock those that get none. Sound::load
 * adds up a length from the MP3 frames and decodes the samples if the device is open; play wraps
 * the sound in a Voice, which startMixing ties to a free mixer channel. poll later drops the
 * voices that have ended and runs their callbacks. The device has to be open before sounds are
 * loaded if they are to be heard, since samples are decoded only at loading.
 */
#include "platform/audio/audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <span>

#include "core/clock.h"
#include "core/files.h"
#include "core/log.h"
#include "platform/audio/mixer_library.h"

namespace Audio {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kSpeakers = 2;
constexpr std::size_t kFrameBytes = kSpeakers * sizeof(std::int16_t);
constexpr int kBufferFrames = 1024;
constexpr int kMixerChannels = 32;
// GroupAvailable and PlayChannel also return -1 when they fail, so their results are compared with
// this directly.
constexpr int kNoMixerChannel = -1;

// The mixer holds the addresses of the voice and its chunk, so a voice must not move while it
// plays; the list therefore owns each through a pointer.
struct Voice {
    Channel channel;
    std::shared_ptr<Sound> sound;
    PlayOptions options;
    double startedAtMs;
    /// Read by the mixer's thread.
    std::atomic<float> gain;
    Mix_Chunk chunk{};
    int mixerChannel = kNoMixerChannel;

    ~Voice() {
        // Halting comes before the members go, because the mixer's thread reads the chunk, the
        // samples and the gain.
        if (isMixing()) mixer()->HaltChannel(mixerChannel);
    }

    // The mixer reuses a channel once its sound has ended, so the chunk is compared too: otherwise
    // an ended voice would take a newer one's playing for its own, and halt it.
    bool isMixing() const {
        return mixerChannel != kNoMixerChannel && mixer()->Playing(mixerChannel) &&
               mixer()->GetChunk(mixerChannel) == &chunk;
    }
    double positionMs() const { return options.offsetMs + Clock::steadyMs() - startedAtMs; }
    // Without a mixer channel the clock decides: a sound of 2000 ms started at offset 500 ends
    // after 1500 ms, and a looping one goes on until it is stopped.
    bool hasEnded() const {
        return mixerChannel != kNoMixerChannel ? !isMixing() : !options.loop && positionMs() >= sound->lengthMs();
    }
};

bool deviceIsOpen = false;
/// Set while the device's opening is put off until a sound needs it.
bool opensAtFirstSound = false;
// Counted up before use, so the first sound gets 1 and not the 0 of Channel::none. reset leaves it
// alone, so that an old channel does not name a new voice.
int lastChannel = 0;
std::vector<std::unique_ptr<Voice>> voices;

/// Adds up the Layer III frames, so that no decoder is needed to know a length. 0 when there are none.
double mp3LengthMs(std::string_view file) {
    constexpr int kKilobits[2][16] = {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
                                      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}};
    constexpr int kHertz[4][4] = {{11025, 12000, 8000, 0}, {}, {22050, 24000, 16000, 0}, {44100, 48000, 32000, 0}};
    const auto byte = [file](std::size_t at) { return static_cast<unsigned char>(file[at]); };

    std::size_t at = 0;
    // The tag's size has seven bits in each of four bytes, without the ten bytes of its header: 0,
    // 0, 2, 1 give 257, so the search starts at 267.
    if (file.size() > 10 && file.starts_with("ID3")) at = 10 + (byte(6) << 21 | byte(7) << 14 | byte(8) << 7 | byte(9));
    double lengthMs = 0;
    while (at + 4 <= file.size()) {
        const int version = byte(at + 1) >> 3 & 3;
        const bool isMpeg1 = version == 3;
        const int kilobits = kKilobits[isMpeg1][byte(at + 2) >> 4];
        const int hertz = kHertz[version][byte(at + 2) >> 2 & 3];
        // Demands the sync bits and Layer III. Anything else moves the search on by one byte, and
        // turning down the tables' zeros also keeps the divisions below from dividing by zero.
        if (byte(at) != 0xff || (byte(at + 1) & 0xe6) != 0xe2 || !kilobits || !hertz) {
            ++at;
            continue;
        }
        const int samples = isMpeg1 ? 1152 : 576;
        lengthMs += samples * Clock::kSecondMs / hertz;
        // An MPEG-1 frame of 128 kilobits at 44100 Hz takes 417 bytes, or 418 with its padding
        // byte, and lasts about 26 ms.
        at += samples / 8 * kilobits * 1000 / hertz + (byte(at + 2) >> 1 & 1);
    }
    return lengthMs;
}

std::string decode(const std::string& file) {
    // The last argument makes the mixer free the SDL_RWops, also on failure.
    Mix_Chunk* chunk = mixer()->LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (!chunk) return {};
    std::string samples(reinterpret_cast<const char*>(chunk->abuf), chunk->alen);
    mixer()->FreeChunk(chunk);
    return samples;
}

/// The mixer's own volume cannot go above 1.
void applyGain(int, void* stream, int size, void* voice) {
    const float gain = static_cast<Voice*>(voice)->gain;
    for (std::int16_t& sample : std::span(static_cast<std::int16_t*>(stream), size / sizeof(std::int16_t))) {
        // Without the clamp a loud sample would not fit: 20000 at gain 2 becomes 32767.
        sample = static_cast<std::int16_t>(std::clamp(sample * gain, -32768.0f, 32767.0f));
    }
}

// Each early return leaves the voice without a mixer channel, so it runs silently by the clock.
void startMixing(Voice& voice) {
    const std::string& samples = voice.sound->samples();
    // Frames are counted before bytes, so that the start never falls between the two speakers'
    // samples: 500 ms skip 22050 frames, which are 88200 bytes.
    const std::size_t skipped = cutToUint(voice.options.offsetMs * kSampleRate / Clock::kSecondMs) * kFrameBytes;
    if (!deviceIsOpen || skipped >= samples.size()) return;
    const int free = mixer()->GroupAvailable(-1);
    if (free == kNoMixerChannel) return;
    // Points into the sound's own samples without a copy; the voice's share of the sound keeps
    // them alive.
    voice.chunk.abuf = reinterpret_cast<Uint8*>(const_cast<char*>(samples.data())) + skipped;
    voice.chunk.alen = static_cast<Uint32>(samples.size() - skipped);
    voice.chunk.volume = MIX_MAX_VOLUME;
    // Registered before playing starts, so that the first buffer already has the gain. If playing
    // fails, the effect must come off again, as it points to this voice.
    mixer()->RegisterEffect(free, applyGain, nullptr, &voice);
    voice.mixerChannel = mixer()->PlayChannel(free, &voice.chunk, voice.options.loop ? -1 : 0);
    if (voice.mixerChannel == kNoMixerChannel) mixer()->UnregisterAllEffects(free);
}

void tellOfAlsaTrouble(const char*, int, const char*, int, const char* format, ...) {
    char text[512];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Log::debug("sound library: ", text);
}

/// ALSA's library, which SDL loads to try it, writes its troubles straight to the standard error: eight lines on a
/// machine without a sound card, before the one line that says all that matters. They go to the debug log instead.
/// The library stays loaded, so that the handler holds while SDL loads and unloads it.
void quietenAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static void* const library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    if (const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler")))
        setHandler(&tellOfAlsaTrouble);
}

void openIfPutOff() {
    if (opensAtFirstSound) open();
}

float usableGain(double gain) {
    constexpr double kLoudest = 16;
    // A gain of 20 becomes 16; zero, negative values and NaN give silence.
    return gain > 0 ? static_cast<float>(std::min(gain, kLoudest)) : 0;
}

}  // namespace

Sound::Sound(std::string name, double lengthMs, std::string samples)
    : mName(std::move(name)), mLengthMs(lengthMs), mSamples(std::move(samples)) {}

std::shared_ptr<Sound> Sound::load(const std::string& path) {
    openIfPutOff();
    const std::string file = Files::read(path).value_or("");
    const double lengthMs = mp3LengthMs(file);
    if (lengthMs == 0) return nullptr;
    return std::make_shared<Sound>(Files::stem(path), lengthMs, deviceIsOpen ? decode(file) : "");
}

Channel play(std::shared_ptr<Sound> sound, PlayOptions options) {
    if (!sound) return Channel::none;
    openIfPutOff();
    // Worked out before the options are moved into the voice.
    const float gain = usableGain(options.gain);
    voices.push_back(
        std::make_unique<Voice>(Channel{++lastChannel}, std::move(sound), std::move(options), Clock::steadyMs(), gain));
    startMixing(*voices.back());
    return voices.back()->channel;
}

void stop(Channel channel) {
    // Destroying the voice is what halts the mixer, and its onComplete goes with it without being
    // run.
    std::erase_if(voices, [channel](const auto& voice) { return voice->channel == channel; });
}

void setGain(Channel channel, double gain) {
    const auto found = std::ranges::find(voices, channel, &Voice::channel);
    if (found != voices.end()) (*found)->gain = usableGain(gain);
}

std::vector<Playing> playing() {
    std::vector<Playing> result;
    for (const auto& voice : voices) result.push_back({voice->sound->name(), voice->gain, voice->positionMs()});
    return result;
}

bool open() {
    // Cleared even if the opening then fails, so that later sounds do not each try again.
    opensAtFirstSound = false;
    if (deviceIsOpen) return true;
    quietenAlsa();
    if (mixer() && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        deviceIsOpen = mixer()->OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kSpeakers, kBufferFrames, nullptr, 0) == 0;
        // Undoes the initialisation here, because reset does so only for a device that was opened.
        if (!deviceIsOpen) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (deviceIsOpen) {
        mixer()->AllocateChannels(kMixerChannels);
    } else {
        Log::info("no sound device; the game is silent");
    }
    return deviceIsOpen;
}

void poll() {
    // Callbacks may play or stop sounds and so change the list; channels are collected first and
    // each is looked up anew.
    std::vector<Channel> ended;
    for (const auto& voice : voices) {
        if (voice->hasEnded()) ended.push_back(voice->channel);
    }
    for (const Channel channel : ended) {
        // An earlier callback may have stopped it.
        const auto found = std::ranges::find(voices, channel, &Voice::channel);
        if (found == voices.end()) continue;
        // Taken out before the voice is erased, so that the callback outlives it and finds the
        // sound already gone from the list.
        const auto onComplete = std::move((*found)->options.onComplete);
        voices.erase(found);
        if (onComplete) Log::guarded("end of a sound", onComplete);
    }
}

void openBeforeFirstSound() {
    if (!deviceIsOpen) opensAtFirstSound = true;
}

void reset() {
    // Voices go first, since their destructors still call the mixer.
    voices.clear();
    opensAtFirstSound = false;
    if (!std::exchange(deviceIsOpen, false)) return;
    mixer()->CloseAudio();
    mixer()->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Audio
