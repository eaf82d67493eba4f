#include "platform/audio/mixer_library.h"

#include <dlfcn.h>

#include <optional>

#include "core/log.h"

namespace {

std::optional<MixerLibrary> open() {
    // Its own libraries stay out of the program's scope, where every later look-up would pass them.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Log::info("the sound library cannot be opened: ", dlerror());
        return std::nullopt;
    }
    bool foundAll = true;
    const auto find = [library, &foundAll]<typename Function>(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(library, name));
        if (!function) {
            Log::info("the sound library has no ", name);
            foundAll = false;
        }
    };
    MixerLibrary functions{};
    find(functions.OpenAudioDevice, "Mix_OpenAudioDevice");
    find(functions.AllocateChannels, "Mix_AllocateChannels");
    find(functions.CloseAudio, "Mix_CloseAudio");
    find(functions.Quit, "Mix_Quit");
    find(functions.LoadWAV_RW, "Mix_LoadWAV_RW");
    find(functions.FreeChunk, "Mix_FreeChunk");
    find(functions.GroupAvailable, "Mix_GroupAvailable");
    find(functions.RegisterEffect, "Mix_RegisterEffect");
    find(functions.UnregisterAllEffects, "Mix_UnregisterAllEffects");
    find(functions.PlayChannel, "Mix_PlayChannel");
    find(functions.HaltChannel, "Mix_HaltChannel");
    find(functions.Playing, "Mix_Playing");
    find(functions.GetChunk, "Mix_GetChunk");
    // The library stays open to the end, for the mixer's thread and the voices that static objects still halt then.
    if (!foundAll) return std::nullopt;
    return functions;
}

}  // namespace

const MixerLibrary* mixer() {
    static const std::optional<MixerLibrary> functions = open();
    return functions ? &*functions : nullptr;
}
