/*
 * Builds a hero's badge that plays one entrance and then shimmers. `$rndMCShow` picks the path:
 * when it is set, the shimmer starts at once and without a sound. It is set only when a shimmer
 * begins, so a badge that goes before its entrance ends leaves the next one to enter in full.
 */
#include "game/global/encounter_badge.h"

#include "game/global/logout.h"
#include "game/global/sound_manager.h"
#include "platform/assets/asset_store.h"
#include "platform/scene/frame_clip.h"

namespace GlobalFunction {

namespace {

constexpr double kFramesPerSecond = 10;
constexpr double kEntranceDelay = 0.5;
constexpr double kEntranceScale = 2;

FrameClip* addClip(Container* badge, std::string_view frames) {
    FrameClip* clip = badge->add<FrameClip>(AssetStore::shared().textures(frames), kFramesPerSecond);
    clip->centerPivot();
    return clip;
}

void shimmer(Container* badge) {
    // Clears away the finished entrance clip, which would otherwise stay on show with the shimmer.
    badge->disposeChildren();
    addClip(badge, "rndAvatar2");
    $rndMCShow = true;
}

void enter(Container* badge) {
    FrameClip* entrance = addClip(badge, "rndAvatar1");
    entrance->setScale(kEntranceScale);
    // The hand-over to the shimmer waits for the clip's end, so it must play just once.
    entrance->setLoops(false);
    entrance->on(Events::kComplete, badge, [badge] { shimmer(badge); });
}

}  // namespace

bool $rndMCShow = perPlayer($rndMCShow);

Ref<Container> getRndSpr() {
    Ref<Container> badge = make<Container>();
    badge->setTouchable(false);
    if ($rndMCShow) {
        shimmer(badge);
    } else {
        SoundManager::getOnlyExample().playSound("rndAvatar");
        // A raw pointer, because a `Ref` held by the callback would keep a dropped badge alive
        // through the delay.
        after(badge, kEntranceDelay, [badge = badge.get()] { enter(badge); });
    }
    return badge;
}

}  // namespace GlobalFunction
