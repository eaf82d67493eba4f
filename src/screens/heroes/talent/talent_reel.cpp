/*
 * Builds two equal columns of talent rows in a clipped window and moves them as one strip, so that
 * a short list looks endless. fill makes the columns, sets their length and puts the arrows back
 * at rest; setOffset then places both columns from one number, which the tweens in idle and land
 * drive. setOffset moves the columns that fill made last, so fill has to come first, and after
 * spin has emptied the window it takes idle, rest or land to put columns back.
 */
#include "screens/heroes/talent/talent_reel.h"

#include "core/numbers.h"
#include "core/random.h"
#include "game/global/config_tables.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/module/talent.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect_player.h"
#include "rules/ids.h"

using namespace GlobalFunction;

namespace {

constexpr std::size_t kEntries = 10;
constexpr int kDrawnPosition = 5;
constexpr double kRowHeight = 65;
constexpr Rect kWindow{17, 15, 580, 5 * kRowHeight};
/// It puts the drawn talent into the third of the five rows.
constexpr double kRestingOffset = -(kDrawnPosition - 2) * kRowHeight;
constexpr double kRowsPerSecond = 2;
constexpr double kDegree = kPi / 180;

Ref<Container> makeColumn(const std::vector<std::string>& talents) {
    const Ref<Container> column = make<Container>();
    double y = 0;
    for (const std::string& id : talents) {
        const TalentData talent = Talent(id).my_HaloData;
        column->add(createImage("UI_Auras_lottery_bar_0_0000"), {0, y})->setHeight(kRowHeight);
        column->add(GlobalTextStyle::getBitmapText(140, kRowHeight, talent.name.empty() ? id : talent.name, 19),
                    {50, y});
        column->add(GlobalTextStyle::getBitmapText(350, kRowHeight, talent.info, 19), {190, y});
        y += kRowHeight;
    }
    return column;
}

}  // namespace

std::vector<std::string> TalentReel::talentsFor(int level, const std::string& drawn) {
    std::vector<std::string> ofLevel = GlobalData::$mConfig_talent.keys();
    std::erase_if(ofLevel, [level](const std::string& id) { return Rules::starOf(id) != level; });
    // A level without configured talents still gives rows when one was drawn, all of them that
    // talent.
    if (ofLevel.empty() && !drawn.empty()) ofLevel.push_back(drawn);
    if (ofLevel.empty()) return {};
    Random::shuffle(ofLevel);

    // Too few talents are used again in turn: with A, B and C the list runs A, B, C, A and so on
    // up to kEntries.
    std::vector<std::string> talents;
    while (talents.size() < kEntries) talents.push_back(ofLevel[talents.size() % ofLevel.size()]);
    if (drawn.empty()) return talents;
    if (const auto own = std::ranges::find(talents, drawn); own != talents.end()) talents.erase(own);
    talents[kDrawnPosition] = drawn;
    return talents;
}

TalentReel::TalentReel() {
    setTouchable(false);
    mWindow = add(make<Container>(), {kWindow.x, kWindow.y});
    mWindow->setClipRect(Rect{0, 0, kWindow.width, kWindow.height});
    addChild(createScale9Image("UI_Auras_lottery_bg_0_0000", kSize.width, kSize.height, {30, 30, 58, 30}));
    mArrows = add<Container>();
}

void TalentReel::idle(int level) {
    fill(talentsFor(level));
    if (mLength == 0) return;
    // One pass moves by the whole length at two rows a second, so ten rows take 5 seconds. At its
    // end the second column stands at 0, where the first starts again, and as both are alike the
    // jump does not show.
    tween(mFirst, mLength / kRowHeight / kRowsPerSecond)
        .animate(0, -mLength, [this](double y) { setOffset(y); })
        .repeat(0);
}

void TalentReel::spin() {
    mWindow->disposeChildren();
    mWindow->add<FrameClip>(std::vector{getTextureByBD("Talent_clip2"), getTextureByBD("Talent_clip1")}, 12);
    placeArrows(true);
}

void TalentReel::rest(const std::string& drawn) {
    fill(talentsFor(Rules::starOf(drawn), drawn));
    setOffset(kRestingOffset);
}

void TalentReel::land(const std::string& drawn, std::function<void()> landed) {
    constexpr double kRunIn = 500;
    rest(drawn);
    // The run starts 500 below the resting place of -195, at 305, and is set before the tween so
    // that the end is not seen first.
    setOffset(kRestingOffset + kRunIn);
    tween(mFirst, 2)
        .animate(kRestingOffset + kRunIn, kRestingOffset, [this](double y) { setOffset(y); })
        .ease(Ease::outBack)
        .onComplete(this, std::move(landed));
}

void TalentReel::fill(const std::vector<std::string>& talents) {
    mWindow->disposeChildren();
    mLength = static_cast<double>(talents.size()) * kRowHeight;
    mFirst = mWindow->add(makeColumn(talents), {});
    mSecond = mWindow->add(makeColumn(talents), {0, mLength});
    placeArrows(false);
}

void TalentReel::setOffset(double offset) {
    mFirst->setY(offset);
    // Above 0 the first column leaves a gap at the top, so the second goes over it: with a length
    // of 650 and an offset of 305 it stands at -345 and ends at 305. Otherwise it follows below.
    mSecond->setY(offset > 0 ? offset - mLength : offset + mLength);
}

void TalentReel::placeArrows(bool ticking) {
    mArrows->disposeChildren();
    for (const double side : {-1.0, 1.0}) {
        const Point place{kSize.width / 2 + side * (kSize.width / 2 - 22), kSize.height / 2};
        Container* holder = mArrows->add(make<Container>(), place);
        holder->add(DisplayTools::newImg("UI_Auras_lottery_arrow_0_0000"), {})->setScaleX(-side);
        if (!ticking) continue;

        tween(holder, 0.3).rotateTo(side * 13 * kDegree).onComplete(holder, [holder, side] {
            tween(holder, 0.1).rotateTo(side * 5 * kDegree).repeat(0);
        });
        DisplayTools::addEffectOne(
            Effect::named("e506").at(place).with("sc", 1.4).with("a", 0.3).with("loop", true).in(mArrows));
    }
}
