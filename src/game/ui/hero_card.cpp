/*
 * Composes a hero's picture from layers, each added over the ones before: the coloured back, if
 * there is one, then the picture, its badges and last the press light. The constructor does this
 * work and leaves the badges to addBadges. Outside Form::screen a stand becomes a scaled whole
 * figure with no back; every other case uses the icon. Afterwards setPressed only switches the
 * light.
 */
#include "game/ui/hero_card.h"

#include "core/strings.h"
#include "game/global/textures.h"
#include "game/ui/hero_pictures.h"
#include "platform/scene/image.h"
#include "rules/heroes/hero.h"

using GlobalFunction::createImage;

namespace {

constexpr Color kFirstSideColor = 0x003366;
constexpr Color kSecondSideColor = 0x800000;
constexpr double RES_STAND_SCALE = 0.4;
/// A portrait wider than this has a rim that overhangs the card.
constexpr double kWidestPlainPortrait = 100;
constexpr double kRim = 5;
constexpr Point kBadgeCenter{15, 76};
/// Its number shows above the badge that covers the rest of it.
constexpr Point kPhaseCenter{13, 56};
constexpr int kStarsOfFirstMorphFrame = 5;

Image* addDecoration(Container& card, const std::string& texture) {
    Image* image = card.add(createImage(texture), {});
    image->setTouchable(false);
    return image;
}

}  // namespace

HeroCard::HeroCard(const Hero& hero, Form form, bool touchUI) {
    const AvatarData& kind = hero.avatarData();
    if (form != Form::screen && kind.isStand()) {
        mPicture = GameMapTools::newAvatarImg(kind.res, RES_SIDE / 2, RES_SIDE / 2);
        // A mirrored figure has a horizontal scale of -1, and multiplying keeps it mirrored: -1 *
        // 0.4 gives -0.4.
        mPicture->setScale(mPicture->scaleX() * RES_STAND_SCALE, RES_STAND_SCALE);
    } else {
        mPicture = GlobalFunction::getAvatarIcon(kind.res);
        if (mPicture->width() > kWidestPlainPortrait) mPicture->moveBy(-kRim, -kRim);
        if (form != Form::screen) {
            Image* back = addDecoration(*this, "UI_bg_card_2_0005");
            back->setColor(form == Form::firstSide ? kFirstSideColor : kSecondSideColor);
            // Comes after the shift above, so that the back is centred on a portrait moved by its
            // rim.
            back->centerAt(mPicture->bounds().center());
            back->setName("avatar");
        }
    }
    mPicture->setTouchable(true);
    addChild(mPicture);
    addBadges(hero);

    if (touchUI) {
        mHighlight = addDecoration(*this, "UI_btn_over_20_0000");
        mHighlight->setVisible(false);
    }
}

void HeroCard::addBadges(const Hero& hero) {
    if (hero.morph > 0) {
        // Fewer than 5 stars are clamped to frame 0; 5 stars also give 0, and 7 give 2.
        addDecoration(*this, concat("UI_bg_card_4_2_ 000", std::max(0, hero.getStar() - kStarsOfFirstMorphFrame)));
    }
    // Goes in before the damage badge, which has to cover part of it; phase 1 uses frame 0.
    if (hero.phase > 0) addDecoration(*this, concat("UI_tag_0_1_000", hero.phase - 1))->centerAt(kPhaseCenter);
    addDecoration(*this, concat("UI_tag_0_000", hero.avatarData().damageType - 1))->centerAt(kBadgeCenter);
    addDecoration(*this, concat("UI_tag_1_000", hero.avatarData().signType - 1))->centerAt(kBadgeCenter);
}

void HeroCard::setPressed(bool pressed) {
    if (mHighlight) mHighlight->setVisible(pressed);
}

Ref<HeroCard> getAvatarRes(const Hero& hero, bool touchUI) {
    return make<HeroCard>(hero, HeroCard::Form::screen, touchUI);
}
