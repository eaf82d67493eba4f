/*
 * Turns touches into places for the heroes on the battle map. A drag begins with an event, from a
 * slot of the strip or a token on the map, which picks the current card; the screen passes its
 * touches to follow(), which moves that card and finally drops it. The map knows where the
 * fighters stand, and the strip's masks are read back from it after a drop or a shuffle.
 * setListDrag() has to come first, since it supplies the map and the cards.
 */
#include "screens/line_up/line_up_placement.h"

#include <algorithm>

#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "battle/scene/hero_token.h"
#include "core/clock.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/sound_manager.h"
#include "game/ports/guide.h"
#include "platform/scene/stage.h"
#include "screens/line_up/line_up_strip.h"
#include "screens/line_up/line_up_team.h"

using namespace GlobalData;
using GlobalFunction::popError;
using GlobalLanguageStr::getLanguageStr;

/// The card under the finger. It is masked where its hero cannot stand.
class ItemDDAvatar : public ItemBase {
public:
    int slot() const { return data()["indexID_s"].integer(); }

private:
    void init(const Value& hero) override { addChild(setAvatar(hero["id"].text())); }
    void layoutWH() override { setSize($iconRec90.width, $iconRec90.height); }
};

namespace {

constexpr MessageId kHeroesLeftOver{31000};
constexpr MessageId kLaneUnmanned{31001};
constexpr MessageId kNotYourHero{31007};

constexpr double kShuffleIntervalMs = 500;

void playSound(std::string_view name) {
    SoundManager::getOnlyExample().playSound(name);
}

}  // namespace

LineUpPlacement::LineUpPlacement(PanelPVEembattleTeam* strip) : mStrip(strip) {
    // The cards lie over the slots and the map, so touches have to pass through them; follow()
    // gets its touches from the screen instead.
    setTouchable(false);
    $mEventDispatcher->on(MainEvent::START_PVE_DRAG, this, &LineUpPlacement::liftFromStrip);
    $mEventDispatcher->on(kTokenGrabbed, this, [this](const auto& grab) { liftFromMap(*grab.content.avatar); });
}

LineUpPlacement::~LineUpPlacement() = default;

void LineUpPlacement::setListDrag(GameMap* map) {
    mMap = map;
    disposeChildren();
    mArr_drag.clear();
    mCurr_drag = nullptr;

    std::vector<LineUpItem> items;
    for (const Value& hero : LineUpTeam::members()) {
        ItemDDAvatar* card = mArr_drag.emplace_back(add<ItemDDAvatar>());
        card->setData(hero);
        card->setName("dragged");
        card->setVisible(false);
        items.push_back({hero["id"].text(), hero, card->slot()});
    }
    // The map needs its fighters before the shuffle, which places them and then looks them up
    // again for the masks.
    mMap->initMap(items);
    randomEmbattle();
}

void LineUpPlacement::shuffle() {
    if (mMap && Clock::steadyMs() - mLastShuffleMs > kShuffleIntervalMs) randomEmbattle();
}

void LineUpPlacement::randomEmbattle() {
    mLastShuffleMs = Clock::steadyMs();
    mMap->randomEmbattle();
    showMasks();
    playSound("embattle");
}

bool LineUpPlacement::checkComplete() const {
    if (!mMap) return false;
    const bool allPlaced = mMap->getMyListNum() >= std::ssize(mArr_drag);
    // checkStart() is asked only once everyone is placed. With 4 of 5 heroes on the map the
    // message is kHeroesLeftOver, whatever the lanes look like.
    if (allPlaced && mMap->checkStart()) return true;
    popError(getLanguageStr(allPlaced ? kLaneUnmanned : kHeroesLeftOver));
    return false;
}

MapFighter* LineUpPlacement::fighterOf(const ItemDDAvatar& card) const {
    // The second argument keeps the helper apart from a hero of the player's own with the same
    // key.
    return mMap->getSameAvatar(card.data()["id"].text(), card.slot() == ItemTeam::kHelperSlot);
}

void LineUpPlacement::showMasks() {
    for (const ItemDDAvatar* card : mArr_drag) {
        // A member whose record a reply spoiled has no fighter on the map.
        const MapFighter* fighter = fighterOf(*card);
        if (ItemTeam* slot = mStrip->slot(card->slot()); slot && fighter)
            slot->visibleMask(fighter->placement.has_value());
    }
}

void LineUpPlacement::liftFromStrip() {
    const auto* slot = dynamic_cast<const ItemTeam*>($tempPVE_drag.get());
    if (!mMap || !slot || slot->isMasked()) return;
    const auto card = std::ranges::find(mArr_drag, slot->slot(), &ItemDDAvatar::slot);
    // The guide is given the card's position, not its slot: with heroes in slots 0 and 2, the
    // second one has position 1.
    if (card == mArr_drag.end() || !guide().letsMove(static_cast<int>(card - mArr_drag.begin()))) return;
    mCurr_drag = *card;
    SoundManager::getOnlyExample().playAvatar(mCurr_drag->mAvatarData->avatarData().soundId());
}

void LineUpPlacement::liftFromMap(MapFighter& fighter) {
    if (fighter.actionNum < 0 || fighter.actionNum >= std::ssize(mArr_drag)) {
        playSound("btn2");
        // Otherwise lifting the finger would dismiss the message.
        Stage::current()->takeOverTouch(nullptr);
        return popError(getLanguageStr(kNotYourHero), false, fighter.fighter->avatarData().id);
    }
    mCurr_drag = mArr_drag[fighter.actionNum];
    fighter.token().setVisible(false);
    playSound("btn1");
}

void LineUpPlacement::follow(const TouchEvent& touch) {
    if (!mCurr_drag || !mMap) return;
    MapFighter* fighter = fighterOf(*mCurr_drag);
    if (!fighter) return endDrag();
    if (touch.cancelled()) {
        // A token hidden by liftFromMap() comes back, while a hero lifted from the strip has no
        // placement and stays off the map.
        fighter->token().setVisible(fighter->placement.has_value());
        return endDrag();
    }

    mCurr_drag->centerAt(touch.positionIn(this));
    mCurr_drag->setVisible(true);
    const Point point = dropPoint();
    mCurr_drag->visibleMask(!mMap->checkAdd(point.x, point.y));
    if (touch.ended()) drop();
}

Point LineUpPlacement::dropPoint() const {
    const Rect card = mCurr_drag->boundsIn(GameMapLayer::gl().mgLayer());
    // The point lies half a card above the card's top edge: a top of 200 and a height of 90 give
    // 155, so the spot is not covered by the card.
    return GameMapConfig::pixelToPos(card.center().x, card.y - card.height / 2);
}

void LineUpPlacement::drop() {
    MapFighter& fighter = *fighterOf(*mCurr_drag);
    // Taken before endDrag(), which clears the card that dropPoint() measures.
    const Point point = dropPoint();
    endDrag();

    // An exploration has one lane and no strip to go back to.
    if ($isExploration() || mMap->checkAdd(point.x, point.y)) {
        // The nearest lane wins, and the rest becomes the offset from its centre. If lineOffset
        // were 100, an x of 170 would give lane 2 and an offset of -30. In an exploration the
        // whole x is the offset from lane 0.
        const int lane = $isExploration() ? 0 : cutToInt(roundHalfUp(point.x / GameMapConfig::lineOffset));
        playSound("embattle");
        mMap->addAvatar(fighter, lane, cutToInt(point.y), point.x - lane * GameMapConfig::lineOffset);
    } else {
        mMap->removeAvatar(fighter);
    }
    if (mMap) showMasks();
}

void LineUpPlacement::endDrag() {
    mCurr_drag->setVisible(false);
    mCurr_drag = nullptr;
}
