// The transformation event: while the chance that a fight gave is open, one hero at its level cap is chosen, shown
// before and after, and transformed, which raises its cap and its leadership.

#include <algorithm>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/navigation.h"
#include "game/global/player.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/teams.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/module/avatar.h"
#include "game/ui/game.h"
#include "game/ui/hero_card.h"
#include "game/ui/item_base.h"
#include "game/ui/overlay/draw_reveal.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "platform/controls/list.h"
#include "platform/render/filter.h"
#include "platform/scene/image.h"
#include "rules/player_record.h"
#include "screens/activities/activity_hub.h"
#include "screens/activities/activity_tabs.h"
#include "screens/heroes/feeding/item_better_element.h"
#include "screens/heroes/hero_dialogs.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

using namespace PlayerRecord;

constexpr MessageId kTransform{20467}, kTimeOver{20485}, kAbout{90214}, kPickerNote{90246}, kAlreadyDone{90217};
constexpr MessageId kBelowCap{90216}, kOverLeadership{90218}, kChooseFirst{90209}, kAsk{90213}, kUpNote{90228};
constexpr MessageId kBefore{90220}, kAfter{90221}, kLevel{20079}, kCap{20081}, kLeadership{20090}, kLoveLowers{20207};
constexpr char kPicker[] = "morph_select";
constexpr char kConfirmation[] = "morph_up";
constexpr char kTick[] = "panelmorph";
constexpr char kKindOne[] = "A_1";
constexpr char kNoteBox[] = "UI_activity_bg_1_0000";
constexpr double kWidth = 640;
// ActivityTabs::panelTop places this tab at 0, so the panel itself has to leave the strip's height
// free.
constexpr double kStripHeight = 140;
constexpr double kIllustrationScale = 1.5;
constexpr Size kSlot{90, 90};
constexpr Size kCell{104, 104};
/// Room for the level below a hero.
constexpr double kCaption = 20;
constexpr int kCapRise = 0;
// Positions in the list that morphAttr returns: entry 1 is what a transformed team member adds to
// the leadership needed, entry 2 the fewest stars a hero must have to be listed.
constexpr int kLeadershipAdded = 1;
constexpr int kFewestStars = 2;
/// The portrait that explains a hero's love.
constexpr int kLoveSpeaker = 16;

Value morphAttr() {
    return $mConfig_ploy_system_simple["morph"]["attr"];
}

/// A box of dark glass holding a text.
Ref<Container> noteBox(std::string_view message, double width) {
    Ref<Container> box = make<Container>();
    box->setTouchable(false);
    // The text is made first because its height sets that of the box. The background then goes in
    // at index 0, behind the text.
    auto* text = box->add(GlobalTextStyle::getMessageText(message, GlobalTextStyle::COLOR_W_B_Y_O, 26, 18), {16, 12});
    box->addChildAt(createScale9Image(kNoteBox, width, text->height() + 24, {12, 12, 266, 32}), 0);
    return box;
}

/// Whether transforming the hero would take the first team over the player's leadership.
bool overLeadership(const std::string& key) {
    // A hero outside the first team does not change what that team needs.
    if (!checkIsTeamMember(key)) return false;
    // Reaching the limit exactly is allowed. A team that needs 95 with 8 to be added comes to 103,
    // which is over a leadership of 100 but not over 103.
    return getTeamLeaderShip($userData()[team][0]) + morphAttr()[kLeadershipAdded].integer() > getLeaderShip();
}

/// The one slot of the tab: the chosen hero, or an empty frame. A touch opens the picker, and a tap on a hero its card.
class ItemActivityMorph : public ItemBetterElement {
protected:
    void init(const Value& item) override {
        setName("morphSlot");
        ItemBetterElement::init(item);
    }

    void onTouchBEGAN() override {
        ItemBetterElement::onTouchBEGAN();
        // The picker opens only for a slot whose grandparent is the activity centre. Each parent
        // is tested before it is followed, as a slot may be touched while it hangs nowhere.
        if (parent() && parent()->parent() && parent()->parent()->name() == GlobalConstUIName::CENTER_ACTIVITY)
            showPopUp(kPicker);
    }

    void onTRIGGERED() override {
        // The placeholder of an empty slot has no id, so a tap on it ends here and no hero card
        // opens.
        const std::string key = data()["id"].text();
        if (key.empty()) return;
        // Records are keyed by id, and the card is given the id as a field. It is set on a clone,
        // so the player's own record does not gain it.
        Value record = $userData()[avatars][key].clone();
        record.set("id", key);
        setDetaiAvatar(record);
    }
};

/// The tab's body: the event's picture, its countdown and the slot.
class PanelActivityMorph : public PanelBase {
protected:
    void initializeHandler() override {
        const Value look = $mConfig["client_config"]["morph_avatar"];
        auto* back = add(createImage("png_activity_bg"), {0, 0});
        back->setTouchable(false);
        // The configured hue is in degrees and the matrix is given a share of a half turn: 90
        // becomes 0.5.
        back->setFilter(Filter::color(
            ColorMatrix().brightness(-0.2).contrast(0.6).saturation(0.5).hue(look["hue"].integer() / 180.0)));
        auto* figure = add(createImage(look["avatar"].text()), {0, 0});
        figure->setName("morphPicture");
        figure->setTouchable(false);
        figure->setScale(kIllustrationScale);
        // Centred on the stage, on a taller one too, where the slot and the note keep to the bottom under it.
        figure->setPosition(
            {(kWidth - figure->width()) / 2, ($mStageHeight - figure->height()) / 2 - GlobalConfig::TOP_HEIGHT_NORMAL});

        // A positive result is the time left, and only then is a timer made. onREMOVED_FROM_STAGE
        // of the confirmation uses the negative result of the same function as the sign that the
        // chance is over.
        const double left = checkMorph();
        if (left > 0) {
            auto* timer = add(make<QOZ_TimeStatus>(kTick), {40, kStripHeight + 6});
            timer->setName("morphTimer");
            timer->refresh(std::ceil(left), getLanguageStr(kTimeOver));
        }
        Ref<Container> note = noteBox(getLanguageStr(kAbout), kWidth - 60);
        // The layout runs from the bottom up, because the note's height depends on its text. With
        // a centre height of 900 and a note 80 high, the note stands at 800 and the slot at 800 -
        // 90 - 30 = 680.
        add(note, {30, $center_height - note->height() - 20});

        mSlot = make<ItemActivityMorph>();
        // The choice lives in $tempMorphItem, outside the panel, so a newly built tab shows it
        // again. Without a choice the slot gets an entry that has a status but no id.
        mSlot->setData($tempMorphItem ? $tempMorphItem : Value::object({{"status", 0}}));
        add(mSlot, {(kWidth - kSlot.width) / 2, note->y() - kSlot.height - 30});
    }

private:
    Ref<ItemActivityMorph> mSlot;
};

/// A hero that the picker lists: greyed unless it can transform.
class ItemActivityMorphSelect : public ItemBase {
protected:
    void layoutWH() override { setSize(kCell.width, kCell.height + kCaption); }

    void init(const Value& item) override {
        const std::string key = item["id"].text();
        setName(concat("morph_", key));
        addChild(setAvatar(key, Caption::levelAndPhase, $userData()[avatars][key]));
        if (checkIsTeamMember(key)) visibleTeam(TeamBand::mainTeam);
        visibleLock(checkLock(key));
        // The grey mask alone marks a hero that cannot transform; the band above it keeps its own colours.
        visibleMask(!checkLockState(item));
    }

    void onTRIGGERED() override {
        const Value item = data();
        // A greyed hero still answers a tap, with the reason why it cannot be chosen. The tests
        // run from transformed to below the cap; leadership is the one condition of checkLockState
        // that remains, so it needs no test of its own.
        if (!checkLockState(item)) {
            if (item["morph"].integer() > 0) return popError(getLanguageStr(kAlreadyDone));
            if (item["lvMax"].integer() != 0) return popError(getLanguageStr(kBelowCap));
            return popError(getLanguageStr(kOverLeadership, "A"));
        }
        // Must be set before the confirmation opens, which reads the chosen hero from here while
        // it is being built.
        $tempMorphItem = item.clone();
        // The confirmation is opened from the callback, after the closing of all pop-ups, so that
        // it is not closed together with the picker.
        game().closePopForPanel(Game::kAllPopUps, [] { showPopUp(kConfirmation); });
    }

private:
    static bool checkLockState(const Value& item) {
        // `lvMax` is a flag and not a level: 0 means that the hero has reached its cap. Leadership
        // is asked for afresh at each call, so a tap judges the team as it is then.
        return item["lvMax"].integer() == 0 && item["morph"].integer() == 0 && !overLeadership(item["id"].text());
    }
};

// The list of heroes to choose from. Its rows carry a few values worked out here, which serve both
// the sorting and the lock test of ItemActivityMorphSelect.
class PanelActivityMorphSelect : public PanelCenterMainAvatar {
protected:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kTransform));
        update();
    }

    void addList() override {
        mList->setName("morphHeroes");
        mList->setLayout(ListLayout::tiled(4, 8, {.top = 6}));
        mList->setPosition({100, 90});
        mList->setSize(kWidth - 200, 500);
        std::vector<Value> candidates;
        for (const auto& [key, record] : $userData()[avatars].members()) {
            // Heroes are picked by a piece of text in their key, and those with too few stars are
            // left out altogether instead of being greyed.
            if (!::contains(key, kKindOne)) continue;
            const Avatar hero(key);
            if (hero.getStar() < morphAttr()[kFewestStars].integer()) continue;
            candidates.push_back(Value::object({{"id", key},
                                                {"teamNum", getTeamMemberNum(key)},
                                                {"lvMax", hero.lv >= hero.getLvMax() ? 0 : 1},
                                                {"star", hero.getStar()},
                                                {"morph", record["morph"].integer()}}));
        }
        // Untransformed heroes come first, then those at their cap, then more stars, then the
        // higher team number. A capped hero of three stars thus stands before an uncapped one of
        // five. Full ties keep the order of the player's record, because the sort is stable.
        std::ranges::stable_sort(candidates, [](const Value& a, const Value& b) {
            for (const char* key : {"morph", "lvMax"}) {
                if (a[key].number() != b[key].number()) return a[key].number() < b[key].number();
            }
            for (const char* key : {"star", "teamNum"}) {
                if (a[key].number() != b[key].number()) return a[key].number() > b[key].number();
            }
            return false;
        });
        mList->setItems(candidates, rowsOf<ItemActivityMorphSelect>());
        // The note is made once, however often the list is filled.
        if (!mNote) {
            mNote = noteBox(getLanguageStr(kPickerNote), kWidth - 80);
            add(mNote, {40, 610});
        }
    }

private:
    Ref<Container> mNote;
};

/// What the confirmation shows of a hero, before or after.
struct MorphCard {
    std::string title;
    // A separate value, so the card after the change can hold a level and a state that the
    // player's record does not have.
    Avatar hero;
    // Decides the badge, the name of the card and which record a tap opens.
    bool after;
};

// The plain value is the one that counts. When getLeadership(true) is higher, the difference is
// explained in the text: 20 against an effective 18 shows 18 in the wording for love.
std::string leadershipText(const Avatar& hero) {
    const int effective = hero.getLeadership();
    const std::string shown =
        hero.getLeadership(true) - effective > 0 ? getLanguageStr(kLoveLowers, effective) : concat(effective);
    return getLanguageStr(kLeadership, shown);
}

// Brings the player's record to the transformed state once the server has answered. It works from
// the hero id in the reply's parameters and needs no open panel.
void storeMorph(const Value& reply) {
    SoundManager::getOnlyExample().playSound("E_8003", 0.3);
    const std::string key = reply["params"]["aid"].text();
    const Value record = $userData()[avatars][key];
    // A hero that is no longer in the record is skipped, but the choice is still cleared and the
    // attribute still stored.
    if (record.isObject()) {
        // The cap has to be read before `morph` is set, since transforming raises it. A hero with
        // a cap of 60 goes to level 61 with no experience.
        const int cap = Avatar(key).getLvMax();
        record.set("lv", cap + 1);
        record.set("exp", 0);
        record.set("morph", 1);
    }
    // The hero is done, so the slot is empty when the tab is built next.
    $tempMorphItem = nullptr;
    PlayerRecord::storeIfFits($userData()[attrs], morph, reply["data"]["attr_morph"]);
}

void reveal(const Value& reply) {
    overlay().clearAnimationLayer();
    // Taken from the reply, because storeMorph clears $tempMorphItem.
    const std::string key = reply["params"]["aid"].text();
    overlay().popCasino({.kind = DrawResult::Kind::morph, .items = {{Avatar(key)}}}, 0, MainConfig::$betterBgUiName);
}

// The confirmation pop-up: the hero on two cards, before and after, and the button that asks once
// more and then sends. The state after is worked out here for display, by the same steps that
// storeMorph applies to the record.
class PanelActivityMorphUp : public PanelBase {
protected:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kTransform));
        Ref<Container> note = noteBox(getLanguageStr(kUpNote), kWidth - 80);
        add(note, {40, 90});
        const double top = note->y() + note->height() + 20;
        const std::string key = $tempMorphItem["id"].text();
        // Remembered apart from $tempMorphItem, which is cleared while this pop-up may still be
        // open. It must be set before addCard, which reads it for the love button.
        mKey = key;
        // Without a chosen hero the pop-up has no cards but keeps its button, and a tap on that
        // answers with the request to choose one first.
        if (!key.empty() && $userData()[avatars].has(key)) {
            const Avatar before(key);
            Avatar after(key);
            // The level follows from the cap before the change, so it is taken from the untouched
            // hero: a cap of 60 shows level 61.
            after.lv = before.getLvMax() + 1;
            after.morph = 1;
            addCard({getLanguageStr(kBefore), before, false}, {40, top});
            addCard({getLanguageStr(kAfter), after, true}, {kWidth - 40 - 220, top});
            auto* arrow = add(createImage("UI_activity_morph_arrow_0000"), {0, 0});
            arrow->setTouchable(false);
            arrow->setPosition({(kWidth - arrow->width()) / 2, top + 110});
        }
        // The cards are 340 high, so 360 below their top leaves a gap of 20.
        mButton = add(make<QOZ_Scale9Button>(getLanguageStr(kTransform), 160, 60), {(kWidth - 160) / 2, top + 360});
        mButton->setName("transform");
        mButton->onTap(this, &PanelActivityMorphUp::onTRIGGERED_send);
    }

    void onREMOVED_FROM_STAGE() override {
        // When the event ended while the pop-up was open, its tab has nothing left to offer, so
        // the hub is sent back to the task list.
        if (checkMorph() < 0) ActivityHub::fallBackToTasks();
    }

private:
    void addCard(const MorphCard& card, Point at) {
        auto* box = add<Container>();
        box->setPosition(at);
        box->add(createScale9Image("UI_bg_9slice_0_0000", 220, 340, {30, 20, 230, 54}), {0, 0})->setTouchable(false);
        box->add(GlobalTextStyle::getTextField(card.title, 24, 0x4B2C1B, HAlign::center, 220, 34), {0, 12})
            ->setTouchable(false);
        if (card.after) {
            auto* badge = box->add(createImage("z_morph"), {0, 0});
            badge->setTouchable(false);
            badge->setPosition({(220 - badge->width()) / 2, 60 + HeroCard::RES_SIDE + 4});
        }
        Ref<HeroCard> shown = getAvatarRes(card.hero, true);
        shown->setName(card.after ? "cardAfter" : "cardBefore");
        box->add(shown, {(220 - HeroCard::RES_SIDE) / 2, 60});
        // The state after exists nowhere but on this card, so its record is captured when the card
        // is built. The card before looks the player's record up at the tap, and adds the id to a
        // clone.
        shown->onTouchEnded(this, [record = card.hero.toDataNormalObj(), after = card.after, key = card.hero.id] {
            if (after) return setDetaiAvatar(record);
            Value own = $userData()[avatars][key].clone();
            own.set("id", key);
            setDetaiAvatar(own);
        });
        // The love of the hero as it is now, on both cards.
        const Avatar now(mKey);
        // A hero without love gets no button, as there would be no level to show or explain.
        if (now.getLoveList().level > 0) {
            auto* love = box->add(make<QOZ_Button>(concat(now.getLoveList().level), "UI_love_bg_0000"), {150, 60});
            love->style({}, 14, 0xFFFFFF);
            love->setName("love");
            love->onTouchEnded(this, [key = mKey] { HeroDialogs::explainLove(Avatar(key), kLoveSpeaker); });
        }
        double y = 196;
        // Level 0 is shown as 1. The three lines stand at 196, 240 and 284, inside the card's
        // height of 340.
        for (const std::string& line : {getLanguageStr(kLevel, std::max(1, card.hero.lv)),
                                        getLanguageStr(kCap, card.hero.getLvMax()), leadershipText(card.hero)}) {
            box->add(GlobalTextStyle::getMessageText(line, GlobalTextStyle::COLOR_4B2C1B_990000, 14, 20), {20, y})
                ->setTouchable(false);
            y += 44;
        }
    }

    void onTRIGGERED_send() {
        const std::string key = $tempMorphItem["id"].text();
        // The button is there even without a hero, and an empty id must not reach the server.
        if (key.empty()) return popError(getLanguageStr(kChooseFirst));
        Avatar after(key);
        // Level before `morph`, as in storeMorph: in the other order the level would follow from
        // the raised cap. The question then names the new cap and leadership.
        after.lv = after.getLvMax() + 1;
        after.morph = 1;
        const std::string text =
            getLanguageStr(kAsk, escapeMarkup(after.avatarData().name), after.getLvMax(), after.getLeadership());
        // The answer may come after the pop-up has gone, so the callback is tied to its life. The
        // key is captured by value and stays that of the hero named in the question.
        popAlert("", text, askTo(whileAlive(this, [this, key] {
                     SendServiceAMFFun::send_user_morph(
                         Value::object({{"aid", key}}), storeMorph,
                         drawOn(this, [](PanelActivityMorphUp& shown, const Value& reply) {
                             // The button goes first, so no second request can be sent while the
                             // reveal plays. Closing comes last, since it takes the pop-up off the
                             // stage and so leads to onREMOVED_FROM_STAGE.
                             shown.mButton->setVisible(false);
                             reveal(reply);
                             shown.closeSelf();
                         }));
                 })));
    }

    // Does not own the button, which belongs to the panel as its child; null until
    // initializeHandler has run.
    QOZ_Scale9Button* mButton = nullptr;
    std::string mKey;
};

const ActivityTabTable kTabs{
    {ActivityHub::ACTIVITY_FUN_ID_MORPH, []() -> Ref<PanelBase> { return make<PanelActivityMorph>(); }}};

// Registers both pop-ups under the names that showPopUp is called with, so a name must be the same
// in both places.
const ScreenTable kScreens{Screen::popUp<PanelActivityMorphSelect>(kPicker),
                           Screen::popUp<PanelActivityMorphUp>(kConfirmation)};

}  // namespace
