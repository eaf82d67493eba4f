/*
 * Lays out a hero's name, level, leadership, love, growth and skill once, from the copy handed to
 * the constructor; to show a changed hero, the owner builds another sheet. The bar is a separate
 * object that does keep state: mShare is the share drawn last, which show sets and growToward
 * raises by one step a call, so that a caller can drive it frame by frame until it answers false.
 */
#include "screens/heroes/feeding/feed_sheet.h"

#include "core/strings.h"
#include "game/global/textures.h"
#include "game/module/skill_texts.h"
#include "game/ui/widgets/buttons.h"
#include "screens/heroes/hero_dialogs.h"
#include "screens/heroes/hero_texts.h"

using namespace GlobalTextStyle;
using namespace HeroText;
using GlobalFunction::createImage;
using GlobalFunction::createScale3Image;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr Point kHeading{190, 72};
constexpr Point kInBox{FeedSheet::kBox.x + 28, FeedSheet::kBox.y + 16};
constexpr double kInnerWidth = FeedSheet::kBox.width - 56;
constexpr Palette kLoweredByLove{0xFF7777};
/// In "show_id".
constexpr int kLoveSpeaker = 16;

/// The fill of a bar lies this far inside its ground.
constexpr double kBarInset = 4;

}  // namespace

FeedSheet::FeedSheet(Avatar hero) : mHero(std::move(hero)) {
    addHeading();
    if (mHero.getLoveList().level > 0) addLove();
    addStats();
    addSkill();
    add(make<Quad>(kInnerWidth, 2, 0x9A6E3D), kInBox + Point{0, 150});
    add(getTextField(getLanguageStr(kMaterials), 20, kBrown, HAlign::center, kInnerWidth, 32), kInBox + Point{0, 151});
}

void FeedSheet::addHeading() {
    add(getBitmapText(400, 36, mHero.avatarData().name, 26, kGold), kHeading);
    add(line(levelOf(mHero)), kHeading + Point{0, 36})->setName("level");
    add(line(getLanguageStr(kLeadership, mHero.getLeadership()),
             mHero.getLoveList().level > 0 ? kLoweredByLove : COLOR_F_F_F_F),
        kHeading + Point{0, 64});
}

void FeedSheet::addLove() {
    const Hero::Love love = mHero.getLoveList();
    Container* badge = add(make<Container>(), kHeading + Point{210, 60});
    badge->setName("love");
    const Image* ground = badge->add(createImage("UI_love_bar_0_0000"), {36, 11});
    // The 1.0 makes this a floating division: 30 of 120 gives 0.25, where whole numbers would give
    // 0. With no further level to reach, the bar is simply full.
    const double share = love.needed == Hero::kNever ? 1 : std::min(1.0, 1.0 * love.exp / love.needed);
    // The fill lies 3 inside its ground on both sides, hence the 6 taken off the width, and it
    // never gets narrower than 1.
    badge->add(createScale3Image("UI_love_bar_1_0000", 5, 30, 0), ground->position() + Point{3, 3})
        ->setWidth(std::max(1.0, share * (ground->width() - 6)));
    badge->add<QOZ_Button>(concat(love.level), "UI_love_bg_0000")->style({}, 14, 0xFFFFFF);
    badge->onTouchEnded(this, [this] { HeroDialogs::explainLove(mHero, kLoveSpeaker); });
}

void FeedSheet::addStats() {
    constexpr Point kPitch{175, 28};
    for (int i = 0; i < std::ssize(kGrowthStats); ++i) {
        // Fills column by column: i = 3 stands in the second column and second row, at 175, 28.
        add(line(getLanguageStr(kStats[i], mHero.getStat(kGrowthStats[i])), COLOR_0x4B2C1B),
            kInBox + Point{i / 2 * kPitch.x, i % 2 * kPitch.y});
    }
    // Takes the head of the third column, which is where a fifth growth statistic (i = 4) would
    // land, so kGrowthStats must not hold more than four.
    add(line(getLanguageStr(kPith, pithPoints(mHero.getPithNum())), COLOR_0x4B2C1B), kInBox + Point{2 * kPitch.x, 0});
}

void FeedSheet::addSkill() {
    const Point corner = kInBox + Point{0, 66};
    auto* button = add(make<QOZ_Scale9Button>(getLanguageStr(kSkill), 86, 35, QOZ_Scale9Button::BUTTON_BLACK), corner);
    button->setName("skill0");
    button->setFontSize(20);
    button->setTextColor(0xFFFFFF);
    add(line(skillOf(mHero), COLOR_0x4B2C1B), corner + Point{94, 1});
    // A hero without a skill keeps the button and its line, but the button gets no tap handler,
    // since that handler dereferences skill0.
    if (!mHero.skill0) return;

    button->onTap(this, [this] { HeroDialogs::explainSkill(mHero, *mHero.skill0, false); });
    const SkillSetData& data = mHero.skill0->skillSetData();
    add(getTextField(Tools::clearString(SkillTexts::getInfo(*mHero.skill0)), 15, kBrown, HAlign::left, kInnerWidth, 28),
        corner + Point{0, 35});
    add(getTextField(getLanguageStr(kSkillTiming, data.warmup, data.cooldown), 15, 0x111111, HAlign::left, kInnerWidth,
                     28),
        corner + Point{0, 57});
}

// The ground is added while mTrack is initialised, and so lies beneath both fills. The present
// share comes last and covers the gain, which shows only where it reaches further.
FeedBar::FeedBar() : mTrack(add(createImage("UI_bar_exp_6_0000"), {})->width() - 2 * kBarInset) {
    mGain = add(createScale3Image("UI_bar_exp_2_1_0000", 9, 42, 0), {kBarInset, kBarInset});
    mPresent = add(createScale3Image("UI_bar_exp_2_0000", 9, 42, 0), {kBarInset, kBarInset});
    mPresent->setName("exp");
}

void FeedBar::show(double present, double afterFeeding) {
    setPresent(present);
    // Food may lead past this level: a share of 2.5 is drawn as a full track.
    mGain->setWidth(std::max(1.0, std::min(afterFeeding, 1.0) * mTrack));
}

bool FeedBar::growToward(double share) {
    const double goal = std::min(share, 1.0);
    // A share that is no number, from a damaged record, would never be reached.
    if (!(goal > mShare)) return false;
    // The step is a tenth of the goal, not of what is left. From 0.5 toward 0.8 the bar passes
    // 0.58, 0.66 and 0.74, stops at 0.8, and the fifth call gives false.
    setPresent(std::min(mShare + goal / 10, goal));
    return true;
}

void FeedBar::setPresent(double share) {
    mShare = std::min(share, 1.0);
    mPresent->setWidth(std::max(1.0, mShare * mTrack));
}
