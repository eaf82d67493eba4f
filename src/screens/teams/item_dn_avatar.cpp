/*
 * Draws one slot of a formation board and answers taps on it. A slot with a hero shows the
 * portrait, an empty one its name, and a locked one a lock, with the unmet or met need on the
 * player's own board. A tap on an open slot hands its item over in `$tempTeamSelect` and opens the
 * details. A tap on a locked one passes the level and stone checks and a question before the
 * unlock request is sent. `BoardSlot::store` takes over the reply, and UPDATE_DN_TEAM_UI then has
 * the board redrawn.
 */
#include "screens/teams/item_dn_avatar.h"

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ui/effects/effect.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "net/operations.h"
#include "rules/player_record.h"

using namespace GlobalConstUIName;
using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using GlobalTextStyle::getBitmapText;

namespace {

constexpr MessageId kLevelNeed{25034};
constexpr MessageId kStoneNeed{25035};
constexpr MessageId kBonusPrefix{25053};
constexpr MessageId kReallyUnlock{90425};
constexpr MessageId kLevelTooLow{90428};
constexpr MessageId kTooFewStones{90429};

constexpr double kSide = 84;
constexpr Rect kBand{-9, kSide - 1, 102, 22};
constexpr double kMostDrift = 5;
constexpr Color kOpenGround = 0x9A7A58;
constexpr Color kMet = 0x006633;
constexpr Color kUnmet = 0x990000;

// The number completes the name of the tag's texture, so "hp" leads to the one ending in 2. Any
// type that is not named here shares number 3.
int tagOf(std::string_view type) {
    return type == "all" ? 0 : type == "ap" ? 1 : type == "hp" ? 2 : type == "de_ph" ? 4 : 3;
}

Ref<TextField> makeSmallLine(std::string text, Color color) {
    // The width is 84 - 26 = 58, so a line placed at x 13 keeps 13 free on both sides of the slot.
    const auto line = GlobalTextStyle::getTextField(std::move(text), 14, color, HAlign::center, kSide - 26, 24);
    line->setWordWrap(false);
    line->setVAlign(VAlign::center);
    return line;
}

void celebrateUnlock(const Rect& row) {
    const Point place{row.x + 0.42 * row.width, row.y + 0.4 * row.height};
    overlay().popEffect(Effect::named("e012").with("rate", 0.75).at(place));
    SoundManager::getOnlyExample().playSound("doorOpen");
}

// The row is held weakly because the board can be redrawn, and its rows disposed of, before the
// reply arrives. With the row gone, the celebration is left out and the redraw still happens.
void unlock(const std::string& key, Weak<DisplayObject> row) {
    // The board is redrawn after the celebration, which starts from the row of the locked slot.
    const auto redrawBoard = [] { $mEventDispatcher->dispatch(MainEvent::UPDATE_DN_TEAM_UI); };
    SendServiceAMFFun::send_user_dn_unlock(Value::object({{"key", key}}), BoardSlot::store,
                                           drawOn(row.get(), [](DisplayObject& shown) {
                                               // The bounds have to be read before the event below,
                                               // since the redraw disposes of this very row.
                                               celebrateUnlock(shown.boundsIn(nullptr));
                                               $mEventDispatcher->dispatch(MainEvent::UPDATE_DN_TEAM_UI);
                                           }).orElse(redrawBoard));
}

}  // namespace

ItemDNavatar::ItemDNavatar(DisplayObject* board, BoardSlot slot, bool isOwn)
    : mBoard(board), mSlot(std::move(slot)), mIsOwn(isOwn) {
    setName("boardSlot" + mSlot.key);
}

bool ItemDNavatar::hasLevel() const {
    // The level is that of the player using the game, so on a rival's board the answer would say
    // nothing about the rival.
    return $userData()[PlayerRecord::lv].integer() >= mSlot.config.unlockLevel;
}

bool ItemDNavatar::hasStones() const {
    return BoardSlot::stones() >= mSlot.config.unlockStones;
}

void ItemDNavatar::init(const Value&) {
    // A locked slot has no hero either, so `addEmptyPlace` has to tell locked and open slots
    // apart.
    if (mSlot.entry.heroId.empty()) {
        addEmptyPlace();
    } else {
        addChild(setAvatar(mSlot.entry.heroId));
        mAvatar->setScale(0.9);
    }
    addBonusBand();
}

void ItemDNavatar::addEmptyPlace() {
    Image* ground = add(createImage(UI_DN_BG_0_), {});
    if (!mSlot.isLocked) {
        // The ground is tinted, for the white name to stand out.
        ground->setColor(kOpenGround);
        add(getBitmapText(kSide - 12, kSide, mSlot.name(), 18, 0xFFFFFF, HAlign::center), {6, 0});
        return;
    }
    add(makeSmallLine(mSlot.name(), 0x171717), {13, 9});
    add(createImage(UI_DN_LOCK_), {})->centerAt({kSide / 2, kSide / 2});
    // The needs are measured against the player's own level and stones, which is why a rival's
    // locked slot shows just the lock.
    if (mIsOwn) addNeeds();
}

void ItemDNavatar::addNeeds() {
    const bool isAffordable = hasLevel() && hasStones();
    // The level is named first, and the stones once it is reached. A player of level 10 facing a
    // slot for level 12 reads about the level even when stones are short too. The line turns to
    // `kMet` when both needs are met, and then the warning tag joins it.
    const std::string need = hasLevel() ? getLanguageStr(kStoneNeed, mSlot.config.unlockStones)
                                        : getLanguageStr(kLevelNeed, mSlot.config.unlockLevel);
    add(makeSmallLine(need, isAffordable ? kMet : kUnmet), {13, 51})->setName("need");
    if (isAffordable) add(createImage(UI_TAG_WARN_0_), {kSide - 14, 2})->setName("affordable");
}

void ItemDNavatar::addBonusBand() {
    add(createScale9Image("UI_dn_band_0000", kBand.width, kBand.height, {12, 8, 16, 6}), {kBand.x, kBand.y});
    const Image* tag = add(createImage(concat(UI_DN_TAG_, tagOf(mSlot.config.type))), {kBand.x + 1, kBand.y + 1});
    // For a locked slot the level is 0, so the band shows what `bonusAt` gives for 0.
    const std::string bonus = getLanguageStr(kBonusPrefix) + mSlot.bonusAt(mSlot.entry.level);
    // The text takes what the tag leaves of the band: beside a tag 22 wide it gets 102 - 22 - 2 =
    // 78.
    add(getBitmapText(kBand.width - tag->width() - 2, kBand.height + 2, bonus, 14, 0xFFFFFF, HAlign::center),
        {tag->bounds().right() - 1, kBand.y - 1})
        ->setName("bonus");
}

void ItemDNavatar::onTRIGGERED() {
    // The panel counts as at rest with its x from 0 to 5. At 3 a tap goes through, while at -1 or
    // 6 the panel is still sliding and the tap is dropped.
    if (!mIsOwn || mBoard->x() < 0 || mBoard->x() > kMostDrift) return;
    if (mSlot.isLocked) return offerUnlock();
    $tempTeamSelect = data();
    showPopUp(PANEL_DETAILDN);
}

// The checks run in the same order as in `addNeeds`, so the message names the same need as the
// line on the slot.
void ItemDNavatar::offerUnlock() {
    const FormationSlot& config = mSlot.config;
    if (!hasLevel()) return popError(getLanguageStr(kLevelTooLow, config.unlockLevel));
    if (!hasStones()) return popError(getLanguageStr(kTooFewStones, config.unlockStones));
    // The question can outlive the row, so its callback keeps a copy of the key and a weak handle
    // instead of `this`.
    popQuestion("", getLanguageStr(kReallyUnlock, config.unlockLevel, config.unlockStones),
                askTo([key = mSlot.key, row = Weak<DisplayObject>(this)] { unlock(key, row); }));
}
