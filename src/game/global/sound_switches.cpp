/*
 * Carries the player's stored music and sound switches over to `SoundManager` and picks the track
 * to start with.
 */
#include "game/global/sound_switches.h"

#include "game/global/app_state.h"
#include "game/global/local_store.h"
#include "game/global/logout.h"
#include "game/global/main_config.h"
#include "game/global/sound_manager.h"

namespace GlobalFunction {

namespace {

const Logout::Reset kLoadingMusic{Logout::Step::sound, [] { setGameSoundInit(true); }};

}  // namespace

bool getSYS_music() {
    return GlobalData::$localMusic["music"].integer() == 1;
}

bool getSYS_sound() {
    return GlobalData::$localMusic["sound"].integer() == 1;
}

void setGameSoundInit(bool loading) {
    if (const Value stored = GlobalLocalStore::getCurrMusic(); stored.exists()) {
        // Stored switches win; on a device without them, the values in memory are written out as
        // the first ones.
        GlobalData::$localMusic = stored;
    } else {
        GlobalLocalStore::setCurrMusic(GlobalData::$localMusic);
    }
    SoundManager& sound = SoundManager::getOnlyExample();
    sound.setMusic(getSYS_music());
    sound.setSound(getSYS_sound());

    // The switches above are applied even when the build has no loading theme; only the change of
    // track is skipped.
    if (loading && !MainConfig::$isPlayMusicTheme) return;
    sound.stopMusic(false);
    sound.playMusic(loading ? SoundManager::SOUND_LOADING : SoundManager::SOUND_MAIN);
}

}  // namespace GlobalFunction
