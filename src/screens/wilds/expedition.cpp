// The expedition: up to five heroes of four stars or more leave for good and bring back board stones and new heroes.
// The tab shows the picked heroes, the picker lists those who may go, and the result shows what came back.

#include "screens/wilds/expedition.h"

#include <cmath>

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/navigation.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/teams.h"
#include "game/global/text_markup.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/module/avatar.h"
#include "game/ui/game.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/html_text.h"
#include "net/operations.h"
#include "platform/animation/animation_clock.h"
#include "platform/controls/list.h"
#include "rules/heroes/training.h"
#include "rules/player_record.h"
#include "rules/teams.h"
#include "rules/wild_area.h"
#include "screens/heroes/hero_lists.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kInfo{90190}, kTalentWaits{98054}, kReallySend{90210}, kNoneChosen{90209};
constexpr MessageId kPickerTitle{20466}, kClear{20071}, kConfirm{20021}, kChosen{20086}, kNobodyMayGo{90708};
constexpr MessageId kResultTitle{90450}, kStones{90449}, kClose{20173};

constexpr Palette kInfoColors{0xFFFFFF, 0xFFCC66, 0xCCCCCC, 0xD23939};
constexpr char kExpeditionSelect[] = "expedition_select";
constexpr Color kCountColor = 0x4B2C1B;
constexpr Palette kCountPalette{kCountColor, kCountColor, kCountColor, kCountColor};
constexpr double kWidth = 640;
constexpr double kDegree = kPi / 180;
constexpr Point kRingPivot{214, 148};
constexpr double kRingY = 330;
// Five cards of 90 with four gaps of 18 make 522, so the strip starts at 59 in the width of 640.
constexpr double kStripWidth = 5 * 90 + 4 * 18;
constexpr double kSlotStep = 90 + 18;
constexpr double kBandHeight = 130;
constexpr double kInfoHeight = 120;
constexpr double kFlightSeconds = 0.6;
constexpr double kResultStep = 105;
constexpr Size kResultFrame{585, 330};

double tabHeight() {
    return $center_height_curr - 121;
}

// Makes an open tab rebuild its slots through `setSlots`, its listener for this event.
void announceSlots() {
    $mEventDispatcher->dispatch(MainEvent::UPDATE_PANELACTIVITYEXPEDITION_UI);
}

/// What the last expedition changed the stones by, as its answer came; below 0 when it took some.
double lastStoneGain = 0;
/// The heroes whom the last expedition brought back and the record took, for its result.
Value lastReceived = Value::object();

/// A record or a reply that was damaged on its way may hold no number of stones.
double stonesIn(const Value& holder, double otherwise) {
    // Falls back to the given number when the field is missing or unfit, so a bad reply leaves the
    // count unchanged.
    const Value stones = holder[PlayerRecord::dn_stone];
    return PlayerRecord::fitsField(PlayerRecord::dn_stone, stones) ? stones.number() : otherwise;
}

/// The reply's changes to the record: the heroes who left, those who came and the stones. The heroes who left are
/// those that were sent, whatever a reply's echo says; a hero that a spoilt reply gives as no record, or whom the
/// tables lack, does not come, and its expedition's state keeps the record's unless it comes as one.
void storeExpedition(const Value& reply, const Value& sent) {
    SoundManager::getOnlyExample().playSound("E_8003", 0.3);
    // The ids needed below come in as `sent`, so the choice can be emptied here. `announceSlots`
    // is not called, because the tab's cards must stay in place for `re_expedition` to fly them.
    $tempExpeditionArr.clear();
    const Value data = reply["data"];
    const Value& player = $userData();
    const Value attrs = player.ensureObject(PlayerRecord::attrs);
    const double before = stonesIn(attrs, 0);
    const double after = stonesIn(data, before);
    // From 50 to 80 the gain is 30. From 50 to 40 it is -10: `lastStoneGain` keeps the -10, while
    // `$tempExpeditionDnStone` becomes 0 and the result shows no stones.
    const double gain = after - before;
    lastStoneGain = gain;
    $tempExpeditionDnStone = cutToInt(std::max(gain, 0.0));
    attrs.set(PlayerRecord::dn_stone, after);
    // Leavers go before newcomers are added, so a hero who was sent and also comes back under the
    // same key stays in the record.
    for (const Value& aid : sent.elements()) Rules::removeHero(player, aid.text());
    // A fresh object for each expedition, so heroes of an earlier one neither mix in nor change
    // under a result that still holds them.
    lastReceived = Value::object();
    for (const auto& [key, hero] : data["get_avatars"].members()) {
        if (!PlayerRecord::heroEntryFits(PlayerRecord::avatars, key, hero, *heroTables())) continue;
        player.ensureObject(PlayerRecord::avatars).set(key, hero);
        lastReceived.set(key, hero);
    }
    PlayerRecord::storeIfFits(attrs, PlayerRecord::expedition, data["attr_expedition"]);
}

const ScreenTable kScreens{
    Screen::popUp<PanelActivityExpeditionSelect>(kExpeditionSelect),
    Screen::popUp<PanelActivityExpeditionAward, Value>(GlobalConstUIName::CENTER_ACTIVITY_EXPEDITIONAWARD),
};

}  // namespace

// A card

void ItemActivityExpedition::init(const Value& row) {
    // Slots of the tab, with status 0 or -1, are drawn by the base class from the row. A returned
    // hero's row holds only id and status, so its card is read from the player's record, where
    // `storeExpedition` has already put the hero.
    if (row["status"].integer() <= 0) return ItemBetterElement::init(row);
    addChild(setAvatar(key(), Caption::none, $userData()[PlayerRecord::avatars][key()]));
}

void ItemActivityExpedition::onTRIGGERED() {
    if (data()["status"].integer() != 1) return;
    // A copy, so that the added id does not end up in the stored hero. If the hero has left the
    // record meanwhile, the tap does nothing.
    const Value hero = $userData()[PlayerRecord::avatars][key()].shallowCopy();
    if (!hero.isObject()) return;
    hero.set("id", key());
    GlobalFunction::setDetaiAvatar(hero);
}

// The tab

void PanelActivityExpedition::initializeHandler() {
    // The lower part is laid out upwards from the tab's bottom: with a height of 779 the info box
    // starts at 659 and the band at 519.
    const double height = tabHeight();
    mBg = add(GlobalFunction::createImage("pic_expedition_bg_0", true), {0, 0});
    mBg->setTouchable(false);
    // Our background has no window for the ring to show through, so the ring lies on it.
    mRing = add(GlobalFunction::createImage("pic_expedition_bg_1", true), {});
    // The picture turns about this point, not its corner. The position below puts that point at
    // the button's centre, so the ring turns around the button.
    mRing->setPivot(kRingPivot.x, kRingPivot.y);
    mRing->setPosition(kWidth / 2, kRingY);
    mRing->setTouchable(false);
    mBtn_send = add(GlobalFunction::createButtonScene("UI_expedition_btn_0000"), {});
    mBtn_send->setName("expeditionSend");
    mBtn_send->centerPivot();
    mBtn_send->setPosition(kWidth / 2, kRingY);
    mBtn_send->onTap(this, &PanelActivityExpedition::onSend);

    const double infoY = height - kInfoHeight;
    mInfo =
        add(GlobalFunction::createScale9Image("UI_bg_9slice_4_0000", kWidth - 20, kInfoHeight - 10, {30, 30, 230, 50}),
            {10, infoY});
    mInfo->setTouchable(false);
    mInfo->setName("expeditionInfoBox");
    Ref<Image> portrait = GameMapTools::newAvatarImgById($mConfig_simple["show_id"][6].text());
    // Shrinks a tall portrait to 160 but never enlarges a small one: height 320 gives 0.5, height
    // 100 stays at 1.
    portrait->setScale(std::min(1.0, (kInfoHeight + 40) / portrait->height()));
    portrait->setPosition(80, infoY + kInfoHeight / 2 - 20);
    addChild(portrait);
    const int lineMax = MainConfig::$isEnglish ? 20 : 18;
    mTxt_info = add(make<QOZ_HtmlText>(kWidth - 190, kInfoHeight - 20, 20, 0xFFFFFF), {160, infoY + 10});
    mTxt_info->format(getLanguageStr(kInfo), kInfoColors, lineMax);
    mTxt_info->setTouchable(false);
    mTxt_info->setName("expeditionInfo");

    const double bandY = infoY - kBandHeight - 10;
    mBand = add(make<Quad>(kWidth, kBandHeight, 0x000000), {0, bandY});
    mBand->setAlpha(0.7);
    mBox = add<Container>();
    mBox->setName("expeditionSlots");
    // The cards' level labels hang below them, within the band.
    mBox->setPosition((kWidth - kStripWidth) / 2, bandY + 8);
    // The picker opens as soon as a finger comes down on the strip.
    mBox->on(Events::kTouch, this, [this](const TouchEvent& touch) {
        if (touch.began()) openPicker();
    });
    // A layer for the flying cards, at the strip's position so that both share coordinates. Added
    // later, it draws above the strip, and being untouchable it leaves the strip's touches alone.
    mBoxShow = add<Container>();
    mBoxShow->setPosition(mBox->x(), mBox->y());
    mBoxShow->setTouchable(false);
    // Draws a choice that already exists; later changes arrive through the event below.
    setSlots();

    on(Events::kEnterFrame, this, &PanelActivityExpedition::onEnterFrame);
    $mEventDispatcher->on(MainEvent::UPDATE_PANELACTIVITYEXPEDITION_UI, this, &PanelActivityExpedition::setSlots);
}

void PanelActivityExpedition::onREMOVED_FROM_STAGE() {
    // Leaving the tab drops the choice, so the picks do not wait for the next visit.
    $tempExpeditionArr.clear();
}

void PanelActivityExpedition::onEnterFrame() {
    mRing->setRotation(mRing->rotation() + mClip_rotation);
    // The angle runs from 5 to 360 in steps of 5. The absolute sine peaks at 90 and 270, so the
    // button swells to 1.2 and back once every 36 frames.
    if (mClip_scale >= 360) mClip_scale = 0;
    mClip_scale += 5;
    mBtn_send->setScale(1 + 0.2 * std::abs(std::sin(mClip_scale * kDegree)));
}

// Rebuilds all five slots from the choice, and also removes the cards left in the flying layer.
// Ids and records run in parallel; a slot without an id or a hero object gets status 0 and stays
// empty.
void PanelActivityExpedition::setSlots() {
    mBox->disposeChildren();
    mBoxShow->disposeChildren();
    const std::vector<Value> chosen = $tempExpeditionArr.records();
    const std::vector<std::string> ids = $tempExpeditionArr.ids();
    for (int i = 0; i < Rules::kExpeditionSlots; ++i) {
        Value row = Value::object({{"status", 0}});
        if (i < std::ssize(ids) && !ids[i].empty() && chosen[i].isObject()) {
            // A copy, since the id and the status -1 belong to the slot alone and must not reach
            // the chosen record.
            row = chosen[i].shallowCopy();
            row.set("id", ids[i]);
            row.set("status", -1);
        }
        auto slot = make<ItemActivityExpedition>();
        slot->setName(concat("expeditionSlot", i));
        slot->setData(row);
        mBox->add(slot, {i * kSlotStep, 0});
    }
}

void PanelActivityExpedition::openPicker() {
    showPopUp(kExpeditionSelect);
}

void PanelActivityExpedition::onSend() {
    const Value talent = $userData()[PlayerRecord::attrs][PlayerRecord::avatar_talent];
    if (talent.isText() && !talent.text().empty()) {
        // The hero's key is the text before the first backquote; without one, the whole text is
        // taken. "x7`2" gives "x7".
        const std::string hero = talent.text().substr(0, talent.text().find('`'));
        // A hero held by the talent record blocks the whole expedition until unpicked.
        if ($tempExpeditionArr.has(hero)) return GlobalFunction::popAlert("", getLanguageStr(kTalentWaits));
    }
    if ($tempExpeditionArr.empty()) return GlobalFunction::popError(getLanguageStr(kNoneChosen));
    mTalent = talent.text();
    // Nothing is sent until the player agrees, and the answer is dropped if the tab has gone by
    // then.
    GlobalFunction::popAlert("", Tools::formatLineX(getLanguageStr(kReallySend), GlobalTextStyle::COLOR_W_B_Y_O),
                             GlobalFunction::askTo(whileAlive(this, [this] { send(); })));
}

void PanelActivityExpedition::send() {
    // The ids are taken once, so that the request and `storeExpedition` work on the same list even
    // if the choice changes while the reply is awaited.
    const Value sent = Value::arrayOf($tempExpeditionArr.ids());
    SendServiceAMFFun::send_user_expedition(Value::object({{"aids", sent}}), RecordHalf::keeping(storeExpedition, sent),
                                            drawOn(this, &PanelActivityExpedition::re_expedition));
}

void PanelActivityExpedition::re_expedition(const Value&) {
    // Relies on `storeExpedition` having run for this reply, as it fills both `lastStoneGain` and
    // `lastReceived`.
    mDnStone = lastStoneGain;
    // Blocks input during the flight. The result's `initializeHandler` turns it on again, so every
    // path from here must open the result.
    if ($mGameClassObject) $mGameClassObject->setTouchable(false);
    const Point target = mBox->globalToLocal(mBtn_send->localToGlobal({0, 0})) - Point{15, 0};
    const Value received = lastReceived;
    bool first = true;
    for (int i = 0; i < mBox->numChildren(); ++i) {
        auto* slot = dynamic_cast<ItemActivityExpedition*>(mBox->childAt(i));
        // An empty slot has no card and nothing to fly.
        if (!slot || !slot->mAvatar) continue;
        HeroCard* card = slot->mAvatar.get();
        // Measured before the card changes its parent, so that it starts exactly where it was
        // seen. The loop's count is not disturbed: the card leaves its slot, while the slots stay
        // in `mBox`.
        const Point start = mBoxShow->globalToLocal(card->localToGlobal({0, 0}));
        mBoxShow->addChild(card);
        stopAnimationsOf(card);
        card->setPosition(start.x, start.y);
        // The flight is an arc: y rises to 150 above the midpoint in the first half and falls to
        // the button in the second, while x moves evenly throughout. From y 0 to -200 the top is
        // -250.
        const double top = (start.y + target.y) / 2 - 150;
        tween(card, kFlightSeconds / 2).yTo(top).ease(Ease::out);
        tween(card, kFlightSeconds / 2).yTo(target.y).ease(Ease::in).delay(kFlightSeconds / 2);
        tween(card, kFlightSeconds).xTo(target.x);
        Tween& shrink = tween(card, kFlightSeconds).scaleTo(0.3).fadeTo(0.2).ease(Ease::in);
        // All flights last equally long, so the first card's end serves for all, and the result
        // opens once rather than once per card.
        if (first) {
            shrink.onComplete(this, [this, received] {
                // The choice is empty by now, so this clears the flown cards and shows five empty
                // slots.
                setSlots();
                showPopUp(GlobalConstUIName::CENTER_ACTIVITY_EXPEDITIONAWARD, received);
            });
            first = false;
        }
    }
    // No card flew, so no animation will end; the result must open at once, or the input would
    // stay blocked.
    if (first) {
        setSlots();
        showPopUp(GlobalConstUIName::CENTER_ACTIVITY_EXPEDITIONAWARD, received);
    }
}

// The picker

ItemActivityExpeditionSelect::Basket ItemActivityExpeditionSelect::basket() const {
    // Picks go straight into the shared choice, and the event named here is the one that makes the
    // picker refresh its count.
    return {$tempExpeditionArr, Rules::kExpeditionSlots, MainEvent::UPDATE_EXPEDITION_DATA};
}

std::vector<Value> PanelActivityExpeditionSelect::rows() {
    const Value& player = $userData();
    std::vector<Value> rows;
    for (const auto& [key, hero] : player[PlayerRecord::avatars].members()) {
        if (!Rules::isExpeditionHero(key)) continue;
        // The row is a copy: what the list sorts by is no part of the hero's record.
        const Value row = hero.shallowCopy();
        row.set("id", key);
        // Team members and locked heroes get 1, which moves them towards the end of the list.
        row.set("sort_1", GlobalFunction::checkIsTeamMember(key) ? 1 : 0);
        row.set("sort_2", GlobalFunction::checkLock(key) ? 1 : 0);
        row.set("star", Rules::starOf(key));
        rows.push_back(row);
    }
    // Sorts ascending, so the heroes least missed come first: a free hero of four stars at level
    // 30 precedes a free one of five stars at level 1, and both precede any team member. The id
    // settles ties, so the order stays the same between openings.
    std::ranges::sort(rows, [](const Value& a, const Value& b) {
        for (const std::string_view field : {"sort_1", "sort_2", "star", "lv"}) {
            if (a[field].number() != b[field].number()) return a[field].number() < b[field].number();
        }
        return toLower(a["id"].text()) < toLower(b["id"].text());
    });
    return rows;
}

void PanelActivityExpeditionSelect::initializeHandler() {
    setPopPanelBg(getLanguageStr(kPickerTitle), {.height = 730, .width = 640});
    const double footY = _height - 110 - 20;
    mFoot = add(GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 600, 110, {30, 30, 230, 34}), {20, footY});
    mFoot->setTouchable(false);
    mBtn_clear = add(make<QOZ_Scale9Button>(getLanguageStr(kClear), 125, 45), {40, footY + 32});
    mBtn_clear->setName("btn_name_clear");
    mBtn_clear->onTap(this, &PanelActivityExpeditionSelect::onClear);
    mBtn_sell = add(make<QOZ_Scale9Button>(getLanguageStr(kConfirm), 125, 45), {600 - 125, footY + 32});
    mBtn_sell->setName("btn_name_sell");
    mBtn_sell->onTap(this, &PanelActivityExpeditionSelect::gotoExpedition);
    mTxt_info = add(make<QOZ_HtmlText>(280, 90, 20, kCountColor), {185, footY + 10});
    mTxt_info->setName("expeditionCount");
    $mEventDispatcher->on(MainEvent::UPDATE_EXPEDITION_DATA, this, &PanelActivityExpeditionSelect::formatTxtInfo);
    // Last, because it measures the list by the foot and sets the count text and both buttons,
    // which must exist by then.
    update();
}

void PanelActivityExpeditionSelect::update() {
    // Also runs after a clear, so the old list and the notice for an empty one are removed before
    // new ones are made.
    if (mList) mList->dispose();
    delTips();
    // Starts at 100 and ends 10 above the foot: with the foot at 600 the height is 490.
    mList =
        add(make<List>(Size{600, mFoot->y() - 110}, ListLayout::tiled(20, 20, {.top = 10, .bottom = 20})), {20, 100});
    mList->setName("expeditionHeroes");
    const std::vector<Value> heroes = rows();
    if (heroes.empty()) {
        setTips(getLanguageStr(kNobodyMayGo));
    } else {
        mList->setItems(heroes, rowsOf<ItemActivityExpeditionSelect>());
    }
    formatTxtInfo();
}

void PanelActivityExpeditionSelect::formatTxtInfo() {
    mNum_select = $tempExpeditionArr.size();
    mTxt_info->setText(Tools::formatHtmlTextBr(
        {"", Tools::formatLineX(getLanguageStr(kChosen, mNum_select, Rules::kExpeditionSlots), kCountPalette, 40),
         ""}));
    // With nobody picked, neither clearing nor confirming is offered.
    mBtn_clear->setEnabled(mNum_select > 0);
    mBtn_sell->setEnabled(mNum_select > 0);
}

void PanelActivityExpeditionSelect::onClear() {
    if (!mBtn_clear->enabled()) return;
    $tempExpeditionArr.clear();
    // Rebuilds the list, so that no card still looks picked.
    update();
}

void PanelActivityExpeditionSelect::onTRIGGERED_closePanel() {
    // Closing takes the same way as confirming.
    gotoExpedition();
}

void PanelActivityExpeditionSelect::gotoExpedition() {
    if (mPop_currID < 0) {
        // Shown as a tab of the wild area: back to the expedition's tab, which shows the choice.
        $mEventDispatcher->dispatch(MainEvent::UPDATE_GAME_ACTIVITY_FUN, Value::object({{"id", "expedition"}}));
        return;
    }
    closeSelf();
    announceSlots();
}

void PanelActivityExpeditionSelect::onREMOVED_FROM_STAGE() {
    if ($tempExpeditionArr.empty()) $tempExpeditionArr.clear();
    // Redraws the tab's slots however the picker was removed, not only through `gotoExpedition`.
    announceSlots();
}

// The result

PanelActivityExpeditionAward::PanelActivityExpeditionAward(Value heroes) : mHeroes(std::move(heroes)) {}

void PanelActivityExpeditionAward::initializeHandler() {
    // Ends the block on input that `re_expedition` set before the flight.
    if ($mGameClassObject) $mGameClassObject->setTouchable(true);
    setPopPanelBg(getLanguageStr(kResultTitle),
                  {.height = kResultFrame.height, .width = kResultFrame.width, .showClose = false});
    Ref<Image> portrait = GameMapTools::newAvatarImgById($mConfig_simple["show_id"][7].text());
    portrait->setScale(0.6);
    portrait->setPosition(_width / 2, -portrait->height() / 2 + 10);
    // At index 0 the portrait lies behind the frame, and its upper part shows above the panel's
    // edge.
    addChildAt(portrait.get(), 0);
    // Anything but an object counts as no heroes, and the result opens with an empty strip.
    const std::vector<std::string> keys = mHeroes.isObject() ? mHeroes.keys() : std::vector<std::string>{};
    mStrip = add<Container>();
    mStrip->setName("expeditionResult");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto card = make<ItemActivityExpedition>();
        card->setName(concat("expeditionHero", i));
        // Id and status suffice: with status 1 the card looks the hero up in the player's record.
        card->setData(Value::object({{"id", keys[i]}, {"status", 1}}));
        mStrip->add(card, {static_cast<double>(i) * kResultStep, 0});
    }
    // Three heroes take 2 * 105 + 90 = 300. The empty case is handled apart because the size is
    // unsigned, and 0 - 1 would wrap to a huge number.
    const double stripWidth = keys.empty() ? 0 : (keys.size() - 1) * kResultStep + 90;
    mStrip->setPosition((_width - stripWidth) / 2, 100);
    // Holds 0 after a loss or no change, so the line appears only for a real gain.
    if ($tempExpeditionDnStone > 0) {
        auto* band = add(GlobalFunction::createScale9Image("UI_bg_9slice_6_0000", 350, 40, {20, 20, 30, 14}),
                         {(_width - 350) / 2, 210});
        band->setTouchable(false);
        auto* line = add(GlobalFunction::createTextField(
                             300, 40, concat(getLanguageStr(kStones), " ", $tempExpeditionDnStone), {}, 22, 0x171717),
                         {(_width - 350) / 2, 210});
        line->setName("expeditionStones");
        line->setTouchable(false);
        auto* stone = add(GlobalFunction::createImage("UI_dn_icon_stone_0000"), {(_width + 350) / 2 - 50, 213});
        stone->setTouchable(false);
    }
    auto* close = add(make<QOZ_Scale9Button>(getLanguageStr(kClose), 150, 56), {(_width - 150) / 2, _height - 76});
    close->setName("expeditionClose");
    close->setFontSize(25);
    close->setFontColor(0x111111);
    close->onTap(this, [] { GlobalFunction::closePopAllPanel(); });
}
