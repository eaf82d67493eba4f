/*
 * Draws one side of the comparison between a hero now and after its rise. The constructor builds
 * the hero from the record it is given, so a record that is not stored anywhere can be previewed,
 * then adds the heading, the figures and two skill rows. The side affects only the colours of the
 * figures.
 */
#include "screens/heroes/rise/rise_box.h"

#include "core/strings.h"
#include "game/global/textures.h"
#include "game/ui/item_avatar_award.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/qoz_star_level.h"
#include "screens/heroes/hero_texts.h"

using namespace GlobalTextStyle;
using namespace HeroText;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kLoweredByLove{20207};

constexpr double kMargin = 16;
constexpr double kBesideIcon = 112;
// Below the phase under the icon, and above the skills.
constexpr double kFirstLine = 140;
// Eight lines from 140 end at 348, just above the first skill row at 358. Four are taken before
// the growth stats, which leaves room for four of those.
constexpr double kLineHeight = 26;

}  // namespace

RiseBox::RiseBox(const Value& record, Side side) : mHero(record["id"].text(), record) {
    addChild(GlobalFunction::createScale9Image("UI_bg_9slice_7_0000", kSize.width, kSize.height, {30, 20, 50, 30}));
    addHeading(record);
    addFigures(side);
    addSkill(kSkill, skillOf(mHero), 358, false);
    // A hero may have no leader skill; `skill1` is then null and a fixed text takes the name's
    // place.
    addSkill(kLeaderSkill, mHero.skill1 ? mHero.skill1->skillSetData().name : getLanguageStr(kNoSkill), 394, true);
}

void RiseBox::addHeading(const Value& record) {
    auto* icon = add(make<ItemAvatarAward>(), {kMargin, kMargin});
    icon->setName("icon");
    icon->mFunIndex = ItemBase::Caption::phase;
    icon->setData(record);

    const AvatarData& data = mHero.avatarData();
    add(getBitmapText(kSize.width - kBesideIcon - 8, 52, data.name, 21, kGold), {kBesideIcon, 10});
    auto* stars = add<QOZ_StarLevel>(mHero.getStar(), mHero.tables().getMaxStar(data), 0.255);
    const Rect row = stars->bounds();
    // Moves the stars by their measured bounds, not their origin. With a left edge at -10 and a
    // centre at 12 they shift by 124 and 64, to 114 and 76.
    stars->moveBy(kBesideIcon + 2 - row.x, 76 - row.center().y);

    if (const int love = mHero.getLoveList().level; love > 0) {
        auto* badge = add(make<QOZ_Button>(concat(love), "UI_love_bg_0000"), {kBesideIcon, 92});
        badge->style({}, 14, 0xFFFFFF);
        badge->setTouchable(false);
    }
}

void RiseBox::addFigures(Side side) {
    double y = kFirstLine;
    // Each call moves `y` down a line, so the order of the calls is the order on screen.
    const auto addLine = [&](const std::string& text, const Palette& palette) {
        add(line(text, palette), {kMargin, y});
        y += kLineHeight;
    };
    const Color levelColor = mHero.lv < mHero.getLvMax() ? 0xD23939 : kGold;
    addLine(levelOf(mHero), {levelColor, kGold, kGold, kGold});

    Palette palette = side == Side::now ? COLOR_W_P_P_P : side == Side::afterStar ? COLOR_Y_Y_Y_Y : COLOR_382E16;
    std::string cost = concat(mHero.getLeadership());
    // `getLeadership(true)` gives the higher cost to compare with: at 12 against 10, the line
    // shows 10 in the lowered wording, with its bracketed parts in pink.
    if (mHero.getLeadership(true) > mHero.getLeadership()) {
        cost = getLanguageStr(kLoweredByLove, cost);
        palette.round = palette.square = palette.curly = 0xFF90A0;
    }
    addLine(getLanguageStr(kLeadership, cost), palette);

    // Assigning the whole palette anew also drops the pink, which is meant for the leadership line
    // alone.
    palette = side == Side::now ? COLOR_W_Y_Y_Y : side == Side::afterStar ? COLOR_Y_R_R_R : COLOR_382E16;
    addLine(getLanguageStr(kSpeed, mHero.getSpeed()), palette);
    addLine(getLanguageStr(kRange, mHero.getRange()), palette);
    for (std::size_t i = 0; i < kGrowthStats.size(); ++i) {
        // Label and value are paired by index, so `kStats` must follow the order of `kGrowthStats`
        // and be at least as long.
        addLine(getLanguageStr(kStats[i], mHero.getStat(kGrowthStats[i], Hero::kOwn, 0)), palette);
    }
}

void RiseBox::addSkill(MessageId label, const std::string& name, double y, bool isLeaderSkill) {
    constexpr double kHeight = 32;
    auto* tag =
        add(make<QOZ_Scale9Button>(getLanguageStr(label), 76, kHeight, QOZ_Scale9Button::BUTTON_BLACK), {kMargin, y});
    tag->setFontSize(20);
    tag->setTextColor(0xFFFFFF);
    tag->setTouchable(false);
    double x = kMargin + 80;
    if (isLeaderSkill) {
        Image* mark = add(GlobalFunction::createImage("UI_tag_leader_0_0000"), {x, y + 5});
        mark->setScale(0.8);
        // Measured after scaling: a mark drawn 20 wide moves the name from 96 to 118, and the
        // name's width shrinks to match.
        x += mark->width() + 2;
    }
    add(getBitmapText(kSize.width - x - 8, kHeight, name, 18), {x, y});
}
