/*
 * Plays a short animation over the stage and takes no input. initializeHandler builds the badges,
 * caption and glows inside one container centred on the stage, then schedules everything by time:
 * the incoming badge lands while the outgoing one flies off, it shrinks briefly, and at 1.7
 * seconds growGlows runs as the badge and the caption swell together. Both badges come from
 * badgeOf, the outgoing one from the next higher tier number.
 */
#include "screens/arenas/panel_pop_pvp_up.h"

#include <numbers>

#include "core/strings.h"
#include "game/global/arena.h"
#include "game/global/global_data.h"
#include "game/global/textures.h"
#include "platform/animation/animation_clock.h"
#include "platform/scene/quad.h"
#include "rules/player_record.h"

using namespace GlobalData;

namespace {

constexpr double kBadgeWidth = 250;
constexpr double kFinalBadgeWidth = 340;
constexpr double kGlowSide = 512;
constexpr double kGlowScale = 0.7;
constexpr double kDegree = std::numbers::pi / 180;

/// Before any scaling.
void centre(DisplayObject* object) {
    object->setPivot(object->width() / 2, object->height() / 2);
}

}  // namespace

// Texture numbers start at 0 and tiers at 1, so tier 3 gives "UI_pvp_icon_0_0002".
std::string PanelPopPVPup::badgeOf(int tier) {
    return concat("UI_pvp_icon_0_000", tier - 1);
}

void PanelPopPVPup::initializeHandler() {
    setTouchable(false);
    // As large as the stage whatever the tweens do, so that the alert queue keeps it where it is.
    add(make<Quad>($mStageWidth, $mStageHeight, 0x000000, 0), {})->setTouchable(false);
    mBox = add(make<Container>(), {$mStageWidth / 2, $mStageHeight / 2});
    mBox->setTouchable(false);

    const int tier =
        GlobalFunction::check_pvp_list_title($userData()[PlayerRecord::records][PlayerRecord::current_rank].integer());

    // Its lettering lies in its lower part, below the badge.
    mCaption = mBox->add(GlobalFunction::createImage("UI_pvp_clips_txt_0_0000"), {});
    centre(mCaption);
    mCaption->setScale(2);
    mCaption->setAlpha(0);
    mGlow1 = mBox->add(GlobalFunction::createImage("combatGlow10000"), {});
    mGlow2 = mBox->add(GlobalFunction::createImage("combatGlow20000"), {});
    for (Image* glow : {mGlow1.get(), mGlow2.get()}) {
        centre(glow);
        glow->setScale(kGlowScale);
        glow->setAlpha(0);
    }
    // One scale, taken from the second glow's width, serves both glows in growGlows.
    mGlowScale = kGlowSide / mGlow2->width();

    Ref<Image> outgoing = mBox->add(GlobalFunction::createImage(badgeOf(tier + 1)), {});
    outgoing->setName("outgoing");
    centre(outgoing);
    outgoing->setScale(kBadgeWidth / outgoing->width());
    mIncoming = mBox->add(GlobalFunction::createImage(badgeOf(tier)), {});
    mIncoming->setName("incoming");
    centre(mIncoming);
    // Read before the scale of 3 is set, because the later targets are worked out from the
    // unscaled width: a badge 125 wide lands at 250 / 125 = 2 and ends at 340 / 125 = 2.72.
    const double side = mIncoming->width();
    mIncoming->setScale(3);
    mIncoming->setAlpha(0);

    tween(mIncoming, 0.8).delay(0.5).fadeTo(1).scaleTo(kBadgeWidth / side).ease(Ease::outBack);
    tween(outgoing, 0.3).delay(0.6).fadeTo(0).scaleTo(0.3).moveTo({110, -200});
    // The landing ends at 0.5 + 0.8 = 1.3 seconds, so this shrink starts when the first tween is
    // done; it ends at 1.7, when the last growth begins. Changing one time means moving the
    // others, or two tweens would pull at the same scale.
    after(this, 1.3, [this] { tween(mIncoming, 0.4).scaleTo(0.5); });
    after(this, 1.7, [this, side] {
        growGlows();
        tween(mIncoming, 0.8).scaleTo(kFinalBadgeWidth / side).ease(Ease::outBack);
        mCaption->setScale(1);
        tween(mCaption, 0.8).scaleTo(2).fadeTo(1).ease(Ease::outBack);
    });
}

void PanelPopPVPup::growGlows() {
    for (Image* glow : {mGlow1.get(), mGlow2.get()}) {
        glow->setAlpha(1);
        glow->setScale(0);
        tween(glow, 0.8).scaleTo(mGlowScale).ease(Ease::outBack);
    }
    // Steps of 3 and 2 degrees at 60 a second turn the glows in opposite directions, one round in
    // 2 seconds and in 3.
    every(this, 1.0 / 60, [this] {
        mGlow1->setRotation(mGlow1->rotation() + 3 * kDegree);
        mGlow2->setRotation(mGlow2->rotation() - 2 * kDegree);
    });
}
