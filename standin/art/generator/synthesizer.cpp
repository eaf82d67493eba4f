/*
 * Renders an entry to a mono MP3, with the entry's width as its duration in seconds. The tones and
 * notes of all layers are added into one buffer of samples, through play, which shapes a single
 * sound from its voice. A reverberation changes what the buffer holds at that moment, so the order
 * of the layers matters. At the end master limits the sum and fades it out, and encode compresses
 * it.
 */
#include "art/generator/synthesizer.h"

#include <lame/lame.h>

#include <cmath>
#include <mutex>
#include <numbers>

#include "art/generator/hashing.h"
#include "art/generator/mistake.h"
#include "art/generator/words.h"

namespace art {
namespace {

constexpr int kRate = 44100;
constexpr double kTurn = 2 * std::numbers::pi;

using Samples = std::vector<float>;

/// An instrument. Times are seconds.
struct Voice {
    std::string_view name;
    // Entry n is the strength of the pitch's multiple n + 1. The first must not be 0 for a pitched
    // voice, because Waveform takes that as the sign for noise.
    std::array<float, 8> harmonics;  ///< none at all makes noise, filtered at the pitch
    double attack, decay;            ///< the sound falls to a third in `decay`
    // Comes on top of the note's length, so a note sounds for length + release.
    double release;
    double brightness;  ///< the low-pass filter's cutoff as a multiple of the pitch
    double vibrato = 0;
    double detune = 0;  ///< of a second player
    double drop = 1;    ///< where the pitch ends, as a share of where it starts
};

// The columns follow the fields of Voice, and trailing ones may be left out. The drum, for
// example, has no vibrato, a detune of .2 and a drop of .5, so it falls by an octave. "sine" and
// "bell" are the fallbacks of playTone and playNotes and must remain.
constexpr Voice kVoices[] = {
    {"sine", {1}, .004, 9, .03, 30},
    {"square", {1, 0, .33, 0, .2, 0, .14}, .004, 9, .03, 30},
    {"saw", {1, .5, .33, .25, .2, .17, .14, .12}, .004, 9, .03, 30},
    {"noise", {}, .004, 9, .03, 1},
    {"bell", {1, .1, .05, .4, 0, 0, .18}, .002, .45, .9, 20, 0, .002},
    {"harp", {1, .45, .25, .12, .06, .03}, .003, .4, .5, 5},
    {"flute", {1, .22, .1, .03}, .05, 3, .14, 6, .005},
    {"horn", {1, .8, .55, .4, .25, .15, .08, .05}, .04, 2, .14, 3.5, .002, .002},
    {"strings", {1, .55, .4, .28, .22, .15, .12, .1}, .22, 9, .45, 4, .003, .005},
    {"choir", {1, .5, .7, .15, .05, .1}, .12, 5, .25, 4, .007, .006},
    {"bass", {1, .6, .25, .1}, .008, .6, .08, 4},
    {"drum", {1, .25, .1}, .001, .13, .2, 6, 0, .2, .5},
    {"snare", {}, .001, .06, .1, 1},
};

struct Note {
    // A copy, so that playTone can change attack, decay and the rest for one tone without touching
    // the table.
    Voice voice;
    double at, length;
    double pitch, endPitch;
    double gain;
};

const Voice& voiceOf(const Step& step, std::string_view fallback) {
    const auto name = step.text("voice", fallback);
    const auto* found = std::ranges::find(kVoices, name, &Voice::name);
    if (found == std::end(kVoices)) throw Mistake("unknown voice '" + std::string(name) + "'");
    return *found;
}

/// Hertz for a name such as "C4", "F#3" or "Bb5".
double frequencyOf(std::string_view name) {
    // The position in this text is the number of semitones above C, with blanks for the black
    // keys: F is at 5 and A at 9.
    const size_t semitone = name.empty() ? name.npos : std::string_view("C D EF G A B").find(name[0]);
    if (semitone == name.npos || name.size() < 2) throw Mistake("'" + std::string(name) + "' is not a note");
    const int accidental = name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    const double octave = toNumber(name.substr(accidental ? 2 : 1));
    // A4 gives an exponent of 0 and so 440. For F#3 it is 3 - 4 + (5 + 1 - 9) / 12 = -1.25, about
    // 185 Hertz.
    return 440 * std::exp2(octave - 4 + (static_cast<double>(semitone) + accidental - 9) / 12);
}

// One cycle of the voice is computed in advance, so that play looks up a sample instead of summing
// up to eight sines.
class Waveform {
public:
    explicit Waveform(const Voice& voice) : mIsNoise(voice.harmonics[0] == 0) {
        for (size_t harmonic = 0; harmonic < voice.harmonics.size(); ++harmonic) {
            for (size_t index = 0; index < kLength && voice.harmonics[harmonic] != 0; ++index) {
                const double phase = static_cast<double>((harmonic + 1) * index) / kLength;
                mCycle[index] += voice.harmonics[harmonic] * static_cast<float>(std::sin(kTurn * phase)) / 2;
            }
        }
    }

    double at(double cycles, size_t sample) const {
        // Noise depends on the sample's index alone, so each run gives the same sound. For the
        // others whole turns drop out: 2.25 cycles are entry 9216 % 4096 = 1024, a quarter of the
        // way through.
        return mIsNoise ? randomOf(0, sample) * 2 - 1 : mCycle[static_cast<size_t>(cycles * kLength) % kLength];
    }

private:
    static constexpr size_t kLength = 4096;
    bool mIsNoise;
    std::array<float, kLength> mCycle{};
};

// Adds to the samples, so sounds may overlap. Whatever lies beyond the end of the buffer is cut
// off. Length, pitches, attack and decay must be above 0, since they are divided by or scaled as
// ratios.
void play(const Note& note, const Waveform& waveform, Samples& samples) {
    constexpr double kVibratoRate = 5.3;
    constexpr size_t kBlock = 32;  // pitch and filter are held for this many samples
    const Voice& voice = note.voice;
    const auto first = static_cast<size_t>(std::max(0.0, note.at) * kRate);
    const auto end = std::min(samples.size(), first + static_cast<size_t>((note.length + voice.release) * kRate));
    // The factor for one sample; after decay seconds the level has fallen to 1/e, about .37.
    const double fading = std::exp(-1 / (voice.decay * kRate));
    double level = note.gain, cycles = 0, filtered = 0, pitch = 0, openness = 0;
    for (size_t index = first; index < end; ++index, level *= fading) {
        const double time = static_cast<double>(index - first) / kRate;
        if ((index - first) % kBlock == 0) {
            // The pitch glides by equal intervals in equal times: from 440 to 110 it passes 220
            // halfway. It arrives at the end of length and stays there during the release.
            pitch = note.pitch * std::pow(note.endPitch / note.pitch, std::min(1.0, time / note.length));
            pitch *= 1 + voice.vibrato * std::sin(kTurn * kVibratoRate * time);
            // The share of the way that the filter below moves towards the wave with each sample.
            // It grows with the pitch, so high notes keep their overtones as low ones do.
            openness = 1 - std::exp(-kTurn * pitch * voice.brightness / kRate);
        }
        // The phase is summed up and not computed as time * pitch, which would jump, and click,
        // whenever the pitch changes.
        cycles += pitch / kRate;
        const double wave = waveform.at(cycles, index) + waveform.at(cycles * (1 + voice.detune), index);
        filtered += (wave - filtered) * openness;
        // The smallest of three lines: the rise during the attack, the full level, and the fall
        // after length. With length .5 and release .2, it is .5 at .6 seconds.
        const double envelope = std::min({1.0, time / voice.attack, 1 - (time - note.length) / voice.release});
        samples[index] += static_cast<float>(filtered * level * envelope / 2);
    }
}

void playTone(const Step& step, Samples& samples) {
    const double total = step.scope.width;
    Note note{voiceOf(step, "sine"), step.number("at", 0, total)};
    // By default the release ends together with the sound. A bell, which rings for .9, in a sound
    // of .5 seconds would get a length of -.4 and be refused below, unless the step sets one.
    note.length = step.number("length", total - note.at - note.voice.release, total);
    note.pitch = step.number("pitch", 440);
    // Read after the pitch, because the voice's drop is applied to the pitch that the step has
    // chosen.
    note.endPitch = step.number("to", note.pitch * note.voice.drop);
    note.gain = step.number("gain", .5);
    note.voice.attack = step.number("attack", note.voice.attack, total);
    note.voice.decay = step.number("decay", note.voice.decay, total);
    note.voice.brightness = step.number("cutoff", note.voice.brightness);
    note.voice.vibrato = step.number("vibrato", note.voice.vibrato);
    if (std::min({note.length, note.pitch, note.endPitch, note.voice.attack, note.voice.decay}) <= 0) {
        throw Mistake("a tone's length, pitches, attack and decay must be above 0");
    }
    play(note, Waveform(note.voice), samples);
}

/// A score is notes between blanks: "C4", a chord "C4+E4", a rest "-", and any of them three steps long "C4:3".
void playNotes(const Step& step, Samples& samples) {
    const Voice& voice = voiceOf(step, "bell");
    const Waveform waveform(voice);
    const double beat = step.number("step", .12);
    // Transposition counts semitones: 12 doubles each pitch, and -12 halves it.
    const double shift = std::exp2(step.number("transpose") / 12);
    double time = step.number("at");
    do {
        for (const auto& word : split(step.text("score"), ' ')) {
            const auto parts = split(word, ':');
            const double length = beat * (parts.size() > 1 ? toNumber(parts[1]) : 1);
            // This also makes time advance with each word, so that a looping score comes to an
            // end.
            if (length <= 0) throw Mistake("a note must have a length");
            for (const auto& name : split(parts[0], '+')) {
                if (name == "-") continue;
                const double pitch = frequencyOf(name) * shift;
                // A note sounds for a part of its place in the score: with the default step, C4:3
                // takes .36 seconds and is held for about .33 before its release. The notes of a
                // chord start at the same time.
                play({voice, time, length * step.number("hold", .92), pitch, pitch * voice.drop,
                      step.number("gain", .3)},
                     waveform, samples);
            }
            time += length;
        }
    } while (step.number("loop") != 0 && time < step.scope.width - beat / 2);
}

/// Schroeder's comb filters, damped, on everything played so far.
void reverberate(float amount, Samples& samples) {
    // Each filter is fed from this copy. If it read samples instead, it would echo the echoes of
    // the filters before it.
    const Samples dry = samples;
    // Delays in samples, from about 38 to 93 milliseconds. They have no common factors, so their
    // echoes seldom fall together.
    for (const size_t delay : {1687, 2053, 2501, 2971, 3499, 4111}) {
        Samples line(delay);
        float damped = 0;
        for (size_t index = 0; index < samples.size(); ++index) {
            float& slot = line[index % delay];
            // The slot still holds what was stored one delay ago. Smoothing it makes each
            // repetition duller, and the factor .76 below makes it weaker, so that the echoes die
            // away.
            damped += (slot - damped) * .4f;
            samples[index] += damped * amount / 4;
            slot = dry[index] + damped * .76f;
        }
    }
}

/// Rounds off peaks, and the end, which would click.
void master(Samples& samples) {
    // The fade lasts .08 seconds, which is 3528 samples, or a quarter of a shorter sound: .2
    // seconds are 8820 samples and fade over 2205.
    const auto fade = std::min<float>(kRate * .08f, static_cast<float>(samples.size()) / 4);
    for (size_t index = 0; index < samples.size(); ++index) {
        const float remaining = static_cast<float>(samples.size() - index);
        // tanh bends any sum into -1 to 1, and the factor leaves some headroom below the full
        // scale that the encoder expects.
        samples[index] = std::tanh(samples[index]) * .85f * std::min(1.f, remaining / fade);
    }
}

std::string encode(const Samples& samples) {
    // LAME fills shared tables while an encoder starts.
    static std::mutex starting;
    std::unique_lock lock(starting);
    const std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
    lame_set_in_samplerate(lame.get(), kRate);
    lame_set_out_samplerate(lame.get(), kRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_brate(lame.get(), 80);
    lame_set_quality(lame.get(), 7);
    // The tag would take up a first frame that has to be filled in after encoding, but here the
    // bytes are returned as they come.
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("the MP3 encoder did not start");
    // From here on each encoder works on its own data, so several sounds can be encoded at once.
    lock.unlock();

    const int count = static_cast<int>(samples.size());
    std::vector<unsigned char> bytes(samples.size() * 5 / 4 + 2 * 7200);  // the worst case that LAME documents
    const int room = static_cast<int>(bytes.size());
    const int body =
        lame_encode_buffer_ieee_float(lame.get(), samples.data(), samples.data(), count, bytes.data(), room);
    // A failed body skips the flush, which would otherwise start before the buffer, and passes its
    // error on to the one test below.
    const int tail = body < 0 ? body : lame_encode_flush(lame.get(), bytes.data() + body, room - body);
    if (tail < 0) throw std::runtime_error("the MP3 encoder failed");
    return {bytes.begin(), bytes.begin() + body + tail};
}

}  // namespace

std::string synthesize(const Entry& entry) {
    Samples samples(static_cast<size_t>(entry.scope.width * kRate));
    // Layers are rendered in their order, so a reverberation leaves the tones and notes after it
    // dry.
    forEachPrimitive(entry, [&](const Step& step) {
        if (step.layer.name == "tone")
            playTone(step, samples);
        else if (step.layer.name == "notes")
            playNotes(step, samples);
        else
            reverberate(step.real("amount", .4), samples);
    });
    master(samples);
    return encode(samples);
}

}  // namespace art
