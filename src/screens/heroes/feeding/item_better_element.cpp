/*
 * Draws a chosen hero or an empty plate, and on request sends the hero off. setClipFun starts a
 * frame handler that waits out the delay and fades the picture, then launchOrb flies the orb and
 * calls the owner back on arrival. It needs a slot with a hero, as the fade works on mAvatar.
 */
#include "screens/heroes/feeding/item_better_element.h"

#include "game/global/textures.h"
#include "game/ui/effects/effect_player.h"

using GlobalFunction::createImage;

namespace {

constexpr double kFadePerFrame = 0.2;
constexpr double kSmallOrb = 0.2;
constexpr double kPulseSeconds = 0.05;

}  // namespace

void ItemBetterElement::init(const Value& hero) {
    const Image* ground = add(createImage("UI_bg_card_2_0002"), {});
    if (hero["id"]) return setAvatarUI();
    add(createImage("UI_icon_0_0000"), {})->centerAt(ground->bounds().center());
}

void ItemBetterElement::setAvatarUI() {
    addChild(setAvatar(key(), Caption::levelAndPhase));
}

void ItemBetterElement::setClipFun(const Rect& target, std::function<void()> arrived, int delayFrames) {
    mTarget = target;
    mArrived = std::move(arrived);
    mDelay = delayFrames;
    on(Events::kEnterFrame, this, &ItemBetterElement::onEnterFrame);
}

void ItemBetterElement::onEnterFrame() {
    if (mDelay > 0) {
        --mDelay;
        return;
    }
    mAvatar->setAlpha(mAvatar->alpha() - kFadePerFrame);
    if (mAvatar->alpha() > 0) return;
    // Without this the next frame would launch another orb.
    off(Events::kEnterFrame, this);
    launchOrb();
}

void ItemBetterElement::launchOrb() {
    Container* orb = add(make<Container>(), {55, 75});
    orb->setName("orb");
    orb->setScale(kSmallOrb);
    DisplayTools::addEffectOne(Effect::named("e506").with("loop", true).in(orb));

    const Point middle = mTarget.center();
    tween(orb, kPulseSeconds).scaleTo(2).ease(Ease::out);
    // Up for half the flight and down for the other, while x moves evenly with time or not, over
    // the whole of it: together they make an arc.
    tween(orb, ACTION_TIME / 2).yTo(mTarget.y - 20).ease(Ease::out);
    tween(orb, ACTION_TIME / 2).yTo(middle.y).ease(Ease::in).delay(ACTION_TIME / 2);
    tween(orb, kPulseSeconds).scaleTo(kSmallOrb).ease(Ease::out).delay(ACTION_TIME - kPulseSeconds);
    // Lasts the full flight, so arrival is reported from here.
    tween(orb, ACTION_TIME).xTo(middle.x).onComplete(this, mArrived).thenDispose();
}
