// A hero's picture over a slot of the exploration team: its card, its hit points, its fallen band and the modifier's
// mark.

#include "screens/wilds/exploration/exploration_team_hero.h"

#include <algorithm>

#include "core/strings.h"
#include "game/global/image_tools.h"
#include "game/global/language.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ui/hero_card.h"
#include "game/ui/widgets/progress_bars.h"
#include "platform/render/filter.h"
#include "screens/wilds/exploration/exploration_run.h"

using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kFallen{90576};
constexpr double kCard = AvatarImg::kSide;

}  // namespace

// `heroId` is moved into `id`, so the body has to read `id`.
AvatarImg::AvatarImg(std::string heroId, const Value& data, int side, bool isNpc) : id(std::move(heroId)), mSide(side) {
    double ratio = 0;
    if (side == 1) {
        mHero.emplace(id, data);
        const double most = data["max_hp"].number();
        // Without a positive maximum the ratio is 0, and the hero is drawn as fallen.
        ratio = most > 0 ? data["current_hp"].number() / most : 0;
    } else {
        // Current hit points stand at this index and the maximum right after it: 6 and 7 for an
        // NPC, 13 and 14 otherwise.
        const int hpAt = isNpc ? 6 : 13;
        mHero.emplace(
            data[0].text(),
            Value::object(
                {{"id", data[0]}, {"aid", data[0]}, {"lv", data[1]}, {"slv", data[2]}, {"max_hp", data[hpAt + 1]}}));
        const double most = data[hpAt + 1].number();
        ratio = most > 0 ? data[hpAt].number() / most : 0;
    }
    mCard = getAvatarRes(*mHero);
    mCard->setScale(kCard / std::max(1.0, mCard->width()));
    add(mCard, {});
    // A negative ratio is raised to 0 for the bar. Only an own hero passes its maximum on; an
    // opponent passes 0.
    auto bar = make<element::ProgressBar>(side, std::max(0.0, ratio), side == 1 ? data["max_hp"].number() : 0);
    bar->setName("hp");
    bar->setTouchable(false);
    add(bar, {kCard / 2, -8});
    if (ratio <= 0) {
        mCard->setFilter(Filter::color(ColorMatrix().brightness(-0.5)));
        auto band = make<Container>();
        band->setName("fallen");
        band->add(Tools::newQuad(kCard, 28, 0, 0, 0x000000), {})->setAlpha(0.7);
        band->add(GlobalTextStyle::getTextField(getLanguageStr(kFallen), 18, 0xFF3333, HAlign::center, kCard, 28), {});
        band->setTouchable(false);
        // Centres the band of 28 on the card: with a side of 90 it runs from 31 to 59.
        add(band, {0, kCard / 2 - 14});
    }
    markModifier();
    setName(concat(side == 1 ? "placed_" : "opponent_", id));
    // Only own heroes take touches; an opponent's picture is there to look at.
    setTouchable(side == 1);
}

// Defined here because the header only declares `HeroCard`, while its full type is known in this
// file.
AvatarImg::~AvatarImg() = default;

void AvatarImg::markModifier() {
    // Takes the id from the avatar, which for an opponent comes from its array and not from the
    // caller's `heroId`.
    ExplorationRun::markModifier(*this, mHero->avatarData().id, kCard);
}
