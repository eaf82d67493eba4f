/*
 * Schedules the whole scene from the constructor, on the clock it is given. The hero at the top
 * slides in at once, and half a unit later three donors follow from the right; a donor's times
 * count from that moment and not from the start of the show. While beams run between donor and
 * hero, the donor's card is exchanged for one of two stars, and the hero's picture then crossfades
 * into the six-star one. Only these times hold the parts together, so a change to one needs the
 * others checked.
 */
#include "game/ui/overlay/transmission_show.h"

#include "core/strings.h"
#include "game/global/image_tools.h"
#include "game/global/sound_manager.h"
#include "game/module/avatar.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/hero_card.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/overlay/staging.h"

namespace {

constexpr std::string_view kReceiver = "A_1060";
constexpr std::array<std::string_view, 3> kDonors{"A_1001", "A_1002", "A_1003"};
constexpr double kUnit = TransmissionShow::TRANSMISSION_SPEED;

Ref<HeroCard> makeCard(std::string_view hero, int stars, Point position) {
    return DisplayTools::centred(getAvatarRes(Avatar(concat(hero, "_", stars))), position);
}

Ref<Image> makeGlow(DisplayObject& original, std::shared_ptr<const Filter> filter) {
    const Ref<Image> glow = DisplayTreeTools::cloneImage(original);
    glow->setFilter(std::move(filter));
    glow->setAlpha(0);
    return glow;
}

}  // namespace

TransmissionShow::TransmissionShow(AnimationClock& clock) : mClock(clock) {
    setName("transmission");
    setTouchable(false);
    addReceiver();
    // These three fall on the first donor's beams, which start 2, 3 and 4 units after the donors
    // do.
    Staging::playSoundAt(clock, this, 2.5 * kUnit, "E_9017");
    Staging::playSoundAt(clock, this, 3.5 * kUnit, "E_9016");
    Staging::playSoundAt(clock, this, 4.5 * kUnit, "getAvatar");
    clock.after(this, 7.5 * kUnit, [] { SoundManager::getOnlyExample().playAvatar(kReceiver); });
    clock.after(this, kUnit / 2, [this] {
        for (int i = 0; i < std::ssize(kDonors); ++i) addDonor(i);
    });
}

Tween& TransmissionShow::units(DisplayObject* target, double length, double start) {
    return mClock.tween(target, length * kUnit).delay(start * kUnit);
}

// Fades the glow in and out from each of the two times, half a unit each way, and then disposes of
// it. `second` has to be at least one unit after `first`, or the fades overlap.
void TransmissionShow::blinkTwice(DisplayObject* glow, double first, double second) {
    addChild(glow);
    units(glow, 0.5, first).fadeTo(1);
    units(glow, 0.5, first + 0.5).fadeTo(0);
    units(glow, 0.5, second).fadeTo(1);
    units(glow, 0.5, second + 0.5).fadeTo(0).thenDispose();
}

void TransmissionShow::addReceiver() {
    const Point place = Staging::onScreen({0.5, 0.25});
    Image* before = add(GameMapTools::newAvatarImgById(concat(kReceiver, "_5")), place);
    blinkTwice(makeGlow(*before, Staging::yellowGlow(false)), 2, 4);
    // Moved off the left edge only after the glow has been made from the picture at its final
    // place.
    before->setX(-before->width() / 2);
    units(before, 1, 0).xTo(place.x).ease(Ease::out);
    units(before, 1, 5).fadeTo(0).ease(Ease::inOut).thenDispose();

    Image* risen = add(GameMapTools::newAvatarImgById(concat(kReceiver, "_6")), place);
    blinkTwice(makeGlow(*risen, Staging::whiteGlow()), 4, 5);
    risen->setAlpha(0);
    units(risen, 1, 5).fadeTo(1).ease(Ease::inOut);
}

void TransmissionShow::addDonor(int index) {
    const Point place = Staging::wholePixels(Staging::onScreen({(index + 1) / 4.0, 0.5}));
    HeroCard* card = add(makeCard(kDonors[index], 5, place), place);
    Image* glow = add(makeGlow(*card, Staging::whiteGlow()), place);
    // One screen width to the right of its place, so that the cards travel equally far, while the
    // invisible glow waits at the goal.
    card->setX(Staging::screen().width + place.x);
    units(card, 1, 0).xTo(place.x).ease(Ease::out);

    const double drained = 2.5 + index / 10.0;
    units(card, 0.5, drained).scaleTo(1.3).ease(Ease::outBack);
    units(glow, 0.5, drained).fadeTo(0.5).scaleTo(1.5).ease(Ease::outBack);
    units(glow, 0.5, drained + 1).scaleTo(1.2);
    units(glow, 1, drained + 1).fadeTo(0).thenDispose();
    mClock.after(card, (drained + 1) * kUnit, [=, this] {
        card->dispose();
        const Ref<HeroCard> fallen = makeCard(kDonors[index], 2, place);
        // At the bottom of the show, so that the glow, which is still fading, lies over the new
        // card.
        addChildAt(fallen, 0);
        units(fallen, 0.5, 1).scaleTo(1.2).ease(Ease::outBack);
        units(fallen, 0.5, 1.5).scaleTo(1).ease(Ease::inOut);
    });
    addBeams(index, place);
}

void TransmissionShow::addBeams(int index, Point donor) {
    // The hero's end of the beams differs a little by donor: 12, 7 and 2 pixels left of the
    // middle.
    const Point hands = Staging::onScreen({0.5, 0.25}) + Point{5.0 * index - 12, index == 1 ? -80.0 : -85.0};
    const Point origin = Staging::wholePixels(hands);
    const auto beamAt = [&](double later, const char* id, Point from, Point to) {
        const Value beam = Value::object({{"id", id}, {"w", 1}, {"i", 0}, {"sc", 2}, {"m", "add"}});
        // Runs after this method has returned, so it copies what it uses. The parent is looked up
        // only when the beam is fired, and the beam is placed there, outside the show.
        mClock.after(this, (2 + index / 10.0 + later) * kUnit, [=, this] {
            DisplayTools::addBullet(Effect(Value::object({{"p", beam}})).from(from).to(to).in(parent()));
        });
    };
    beamAt(0, "e201", origin, donor);
    beamAt(1, "e204", donor, origin);
    beamAt(2, "e201", origin, donor);
}
