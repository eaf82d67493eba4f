/*
 * Looks up the mixer's functions by name and hands out one table of them, or null. open fills the
 * table and turns it down as a whole if anything is missing; mixer keeps that outcome for all
 * later calls.
 */
#include "platform/audio/mixer_library.h"

#include <optional>

#include "core/log.h"
#include "platform/loaded_library.h"

namespace {

std::optional<MixerLibrary> open() {
    LoadedLibrary library("libSDL2_mixer-2.0.so.0");
    MixerLibrary functions{};
    library.find(functions.OpenAudioDevice, "Mix_OpenAudioDevice");
    library.find(functions.AllocateChannels, "Mix_AllocateChannels");
    library.find(functions.CloseAudio, "Mix_CloseAudio");
    library.find(functions.Quit, "Mix_Quit");
    library.find(functions.LoadWAV_RW, "Mix_LoadWAV_RW");
    library.find(functions.FreeChunk, "Mix_FreeChunk");
    library.find(functions.GroupAvailable, "Mix_GroupAvailable");
    library.find(functions.RegisterEffect, "Mix_RegisterEffect");
    library.find(functions.UnregisterAllEffects, "Mix_UnregisterAllEffects");
    library.find(functions.PlayChannel, "Mix_PlayChannel");
    library.find(functions.HaltChannel, "Mix_HaltChannel");
    library.find(functions.Playing, "Mix_Playing");
    library.find(functions.GetChunk, "Mix_GetChunk");
    // Checked once after all the lookups, so callers need to test only mixer() and not each
    // pointer.
    if (!library.failure().empty()) {
        Log::info("the sound library ", library.failure());
        return std::nullopt;
    }
    return functions;
}

}  // namespace

const MixerLibrary* mixer() {
    // A failure is kept as well, so the library is neither tried nor logged again.
    static const std::optional<MixerLibrary> functions = open();
    return functions ? &*functions : nullptr;
}
