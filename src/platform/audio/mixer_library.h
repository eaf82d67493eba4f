#pragma once

#include <SDL_mixer.h>

/// SDL_mixer, opened with the sound device rather than with the program: its decoders bring some twenty libraries
/// of their own (for MIDI, FLAC, Opus, PulseAudio, JACK and more), and loading and linking them all would delay the
/// first picture, which plays no sound.
struct MixerLibrary {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_GroupAvailable) GroupAvailable;
    decltype(&Mix_RegisterEffect) RegisterEffect;
    decltype(&Mix_UnregisterAllEffects) UnregisterAllEffects;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_GetChunk) GetChunk;
};

/// Null when the library or one of its functions cannot be found, and the game stays silent.
const MixerLibrary* mixer();
