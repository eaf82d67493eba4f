/*
 * Runs the draw of a talent for one hero as a pop-up with four states, and enter sets the buttons
 * and tiers for each. The draw request stores its result in the player's record before spin
 * starts, so the reel decides nothing: land reads the talent already there. The player then saves
 * it to the hero or cancels it, and both replies clear the waiting draw. Opening the pop-up while
 * a draw waits goes straight to the result, with the tier of that draw and, if still present, its
 * hero.
 */
#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/textures.h"
#include "game/module/avatar.h"
#include "game/module/talent.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/game.h"
#include "game/ui/hero_card.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/icon_labels.h"
#include "net/operations.h"
#include "rules/heroes/training.h"
#include "rules/player_record.h"
#include "screens/heroes/hero_changes.h"
#include "screens/heroes/hero_dialogs.h"
#include "screens/heroes/hero_texts.h"
#include "screens/heroes/radio_choice.h"
#include "screens/heroes/talent/talent_reel.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using GlobalTextStyle::getBitmapText;
using Rules::kFirstTalentLevel;
using Rules::PendingTalent;

namespace {

constexpr MessageId kTitle{98006};
constexpr MessageId kPresentTalent{98046};
constexpr MessageId kPrice{98048};
constexpr MessageId kStart{98045};
constexpr MessageId kStop{90472};
constexpr MessageId kChooseTier{98047};
constexpr MessageId kLacksStones{10503};
constexpr MessageId kNotice{90010};
constexpr MessageId kDrawsLower{98043};
constexpr MessageId kHowToStop{98049};
constexpr MessageId kUndecided{10504};

constexpr double kSecondsToStop = 5;
constexpr Point kTalentPicture{350, 80};
constexpr Point kReel{12, 182};
constexpr Rect kTierBox{20, 545, 600, 200};
constexpr Rect kStoneBox{20, 752, 600, 100};
constexpr double kButtonsY = 866;

// Callers set fields through the returned Value, so it has to refer to the player's record and not
// to a copy.
Value attrs() {
    return $userData()[PlayerRecord::attrs];
}

Value prices() {
    return $mConfig_simple["talent_config"];
}

std::string stoneIcon(int kind) {
    return concat("UI_soulStone_icon_0_000", kind);
}

/// Draws a talent for the hero "aid" of its data. The draw waits in the player's record until it is saved or cancelled.
class PanelAvatarTalentAvatar : public PanelCenterMainAvatar {
public:
    explicit PanelAvatarTalentAvatar(const Value& data) : mKey(data["aid"].text()) {}

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override {}

private:
    enum class State { choosing, spinning, landing, result };

    void addHero();
    void addTiers();
    QOZ_Scale9Button* addButton(const char* name, MessageId label, double x, void (PanelAvatarTalentAvatar::*action)());
    void showTalent();
    void showStones();
    void enter(State state);
    // A missing stone count is taken as 0; having exactly the price is enough.
    bool isAffordable() const { return attrs()[PlayerRecord::sp][mTier].numberOr(0) >= prices()[mTier].number(); }

    void onStartOrStop();
    void sendDraw();
    void explainStopping();
    void spin();
    void land();
    void onSave();
    void showSaved();
    void onCancel();

    std::string mKey;
    // Index into both the prices and the stones; the level given to the reel is this plus
    // kFirstTalentLevel.
    int mTier = 0;
    State mState = State::choosing;
    /// The undecided draw is that of a hero who is gone, and can only be cancelled.
    bool mIsOrphaned = false;
    bool mHasExplained = false;
    // Weak, because the alert may be closed before the reel stops by itself.
    Weak<DisplayObject> mExplanation;
    Scope mAutoStop;

    Ref<TalentReel> mReel;
    Ref<Container> mTalent;
    Ref<Container> mStones;
    std::vector<Ref<RadioChoice>> mTiers;
    Ref<QOZ_Scale9Button> btn_Start;
    Ref<QOZ_Scale9Button> mBtn_save;
    Ref<QOZ_Scale9Button> mBtn_cancel;
};

void PanelAvatarTalentAvatar::initializeHandler() {
    // Has to be settled before addHero, which builds the portrait and the present talent from
    // mKey.
    const std::optional<PendingTalent> pending = PendingTalent::of($userData());
    if (pending) {
        const std::string key = Rules::presentKeyOf($userData(), pending->heroKey);
        mIsOrphaned = key.empty();
        if (!mIsOrphaned) mKey = key;
        // Turns a star level back into a tier: a talent one star above kFirstTalentLevel belongs
        // to tier 1.
        mTier = Rules::starOf(pending->talentId) - kFirstTalentLevel;
    }

    setPopPanelBg(getLanguageStr(kTitle), {.height = 960});
    addHero();
    mReel = add(make<TalentReel>(), kReel);
    for (const Rect& box : {kTierBox, kStoneBox}) {
        add(createScale9Image("UI_guildShop_bg_2_0000", box.width, box.height, {30, 30, 58, 30}), {box.x, box.y});
    }
    addTiers();
    mStones = add(make<Container>(), {kStoneBox.x + 60, kStoneBox.y + 30});
    showStones();
    // The start button spans 245 to 395 and overlaps the other two, at 110 to 260 and 380 to 530;
    // enter shows it in the states where they are hidden.
    btn_Start = addButton("btn_start", kStart, 245, &PanelAvatarTalentAvatar::onStartOrStop);
    mBtn_cancel = addButton("btn_cancel", HeroText::kCancel, 110, &PanelAvatarTalentAvatar::onCancel);
    mBtn_save = addButton("btn_save", HeroText::kSave, 380, &PanelAvatarTalentAvatar::onSave);

    pending ? mReel->rest(pending->talentId) : mReel->idle(mTier + kFirstTalentLevel);
    enter(pending ? State::result : State::choosing);
    if (pending) popMsg(getLanguageStr(kUndecided));
}

void PanelAvatarTalentAvatar::addHero() {
    const Avatar hero(mKey);
    add(getAvatarRes(hero), {40, kTalentPicture.y})->setTouchable(false);
    add(getBitmapText(200, 40, hero.avatarData().name, 21), {142, kTalentPicture.y + 6});
    add(HeroText::line(getLanguageStr(HeroText::kLevel, hero.lv)), {142, kTalentPicture.y + 48});
    mTalent = add(make<Container>(), kTalentPicture);
    showTalent();
}

void PanelAvatarTalentAvatar::showTalent() {
    mTalent->disposeChildren();
    const Avatar hero(mKey);
    if (!hero.talent) return;
    Container* picture = mTalent->add(Talent::getImage(hero.talent->id), {});
    picture->setName("talent");
    // Captures a copy of the hero, as the local one is gone by the time of the tap.
    picture->onTouchEnded(this, [hero] { HeroDialogs::explainTalent(hero); });
    mTalent->add(getBitmapText(170, 70, getLanguageStr(kPresentTalent) + Talent(hero.talent->id).my_HaloData.name, 21),
                 {98, 10});
}

void PanelAvatarTalentAvatar::addTiers() {
    constexpr double kPitch = 55;
    // Centres the rows of two in the box: five tiers make (5 + 1) / 2 = 3 rows, so top is 645 - 3
    // * 55 / 2 = 562.5.
    const double top = kTierBox.center().y - (prices().size() + 1) / 2 * kPitch / 2;
    for (int tier = 0; tier < prices().size(); ++tier) {
        const auto radio =
            make<RadioChoice>(getLanguageStr(kPrice, prices()[tier]), MainConfig::$isEA ? 23 : 24, stoneIcon(tier));
        // Integer division pairs the tiers: tier 3 goes to the second column, one pitch below the
        // top.
        mTiers.push_back(add(radio, {kTierBox.x + 40 + tier % 2 * RadioChoice::kSize.width, top + tier / 2 * kPitch}));
        radio->setName(concat("tier", tier));
        // Calling enter again moves the mark and tests the new price. The tiers take touches only
        // while choosing, so a tap cannot disturb a spin.
        radio->onTouchEnded(this, [this, tier] {
            mTier = tier;
            mReel->idle(tier + kFirstTalentLevel);
            enter(State::choosing);
        });
    }
}

void PanelAvatarTalentAvatar::showStones() {
    mStones->disposeChildren();
    const Value stones = attrs()[PlayerRecord::sp];
    for (int kind = 0; kind < stones.size(); ++kind) {
        auto* count =
            mStones->add(make<QOZ_MutilTextFieldIcon>("", stones[kind].text(), stoneIcon(kind)), {kind % 3 * 180.0, 0});
        count->setIconScale(0.7);
        count->centerY(kind / 3 * 40);
    }
}

QOZ_Scale9Button* PanelAvatarTalentAvatar::addButton(const char* name, MessageId label, double x,
                                                     void (PanelAvatarTalentAvatar::*action)()) {
    auto* button =
        add(make<QOZ_Scale9Button>(getLanguageStr(label), 150, 60, QOZ_Scale9Button::BUTTON_GUILD_RED), {x, kButtonsY});
    button->setName(name);
    button->onTap(this, action);
    return button;
}

void PanelAvatarTalentAvatar::enter(State state) {
    mState = state;
    const bool isChoosing = state == State::choosing;
    // Cancelling is the way out of an orphaned draw, after which the result of a new draw can be
    // saved.
    if (isChoosing) mIsOrphaned = false;
    for (int tier = 0; tier < std::ssize(mTiers); ++tier) {
        mTiers[tier]->setChosen(tier == mTier);
        mTiers[tier]->setTouchable(isChoosing);
    }
    btn_Start->setName(isChoosing ? "btn_start" : "btn_stop");
    btn_Start->setText(getLanguageStr(isChoosing ? kStart : kStop));
    // Disabled while landing, so the reel cannot be stopped twice.
    btn_Start->setEnabled(isChoosing ? isAffordable() : state == State::spinning);
    btn_Start->setVisible(state != State::result);
    mBtn_cancel->setVisible(state == State::result);
    mBtn_save->setVisible(state == State::result && !mIsOrphaned);
    // The close button does not respond while the reel spins or lands.
    mBtn_close->setTouchable(isChoosing || state == State::result);
}

// One button starts and stops, so the state decides; taps during landing or result do nothing.
void PanelAvatarTalentAvatar::onStartOrStop() {
    if (mState == State::spinning) return land();
    if (mState != State::choosing) return;
    if (!prices().has(mTier)) return popMsg(getLanguageStr(kChooseTier));
    if (!isAffordable()) return popMsg(getLanguageStr(kLacksStones));

    const std::string present = $userData()[PlayerRecord::avatars][mKey]["talent"].text();
    // Asks when the chosen tier lies below the present talent: with a present level of
    // kFirstTalentLevel + 2, tier 1 asks and tier 2 draws at once.
    if (!present.empty() && mTier + kFirstTalentLevel < Rules::starOf(present)) {
        DialogOptions options = askTo(whileAlive(this, [this] { sendDraw(); }));
        options.aid = "A_2009_5";
        return popQuestion(getLanguageStr(kNotice), getLanguageStr(kDrawsLower), options);
    }
    sendDraw();
    explainStopping();
}

void PanelAvatarTalentAvatar::sendDraw() {
    SendServiceAMFFun::send_user_get_avatar_talent(
        Value::object({{"aid", mKey}, {"sp_index", mTier}}),
        [](const Value& reply) {
            // Uses nothing of the panel, so storing the draw does not depend on the pop-up; land
            // and the next opening look for it in the record.
            attrs().set(PlayerRecord::avatar_talent, reply["data"]["avatar_talent"]);
            update_UserData(reply["data"]);
        },
        drawOn(this, &PanelAvatarTalentAvatar::spin));
}

void PanelAvatarTalentAvatar::explainStopping() {
    // exchange sets the flag and gives its old value, so the alert appears once per opened pop-up
    // though two callers ask for it.
    if (std::exchange(mHasExplained, true)) return;
    const std::string html = Tools::formatHtmlTextBr({Tools::formatLineX(getLanguageStr(kHowToStop))}, HAlign::center);
    const auto alert = make<PanelPop>("", html);
    mExplanation = alert.get();
    game().openPopUp(alert);
}

void PanelAvatarTalentAvatar::spin() {
    explainStopping();
    showStones();
    mReel->spin();
    enter(State::spinning);
    // Stops the reel after five seconds if the player has not; whileAlive covers a pop-up that is
    // gone by then.
    after(&mAutoStop, kSecondsToStop, whileAlive(this, [this] {
        if (mExplanation) game().dismissPopUp(mExplanation.get());
        land();
    }));
}

void PanelAvatarTalentAvatar::land() {
    // After a stop by hand, the timer must not land the reel a second time.
    mAutoStop.reset();
    enter(State::landing);
    // Without a waiting draw, the talentId of a default PendingTalent is used.
    mReel->land(PendingTalent::of($userData()).value_or(PendingTalent{}).talentId, [this] { enter(State::result); });
}

void PanelAvatarTalentAvatar::onSave() {
    // The screen shows the new talent before the lists below are told of it.
    const auto announceTalent = [] { HeroChanges::announce(MainEvent::UPDATA_AVATAR_TALENT_INFO); };
    // The first handler updates the record with the key kept for it and needs no panel. The lists
    // are told in either case: after showSaved, or through orElse when there is no panel to draw
    // on.
    SendServiceAMFFun::send_user_save_talent(Value::object({{"is_save", true}}),
                                             RecordHalf::keeping(
                                                 [](const Value& reply, const std::string& key) {
                                                     const Value hero = $userData()[PlayerRecord::avatars][key];
                                                     const Value talent = reply["data"]["avatar"]["talent"];
                                                     // A hero no longer in the record, or a reply without
                                                     // a talent text, leaves the heroes unchanged; the
                                                     // waiting draw is cleared all the same.
                                                     if (hero && talent.isText()) hero.set("talent", talent);
                                                     attrs().set(PlayerRecord::avatar_talent, nullptr);
                                                 },
                                                 mKey),
                                             drawOn(this, [](PanelAvatarTalentAvatar& shown) {
                                                 shown.showSaved();
                                                 HeroChanges::announce(MainEvent::UPDATA_AVATAR_TALENT_INFO);
                                             }).orElse(announceTalent));
}

void PanelAvatarTalentAvatar::showSaved() {
    enter(State::choosing);
    const Point from = kReel + Point{TalentReel::kSize.width / 2, TalentReel::kSize.height / 2};
    const Point to = kTalentPicture + Point{45, 45};
    DisplayTools::addEffectOne(Effect::named("e003").at(from).with("a", 0.7).in(this));

    Container* spark = add(make<Container>(), from);
    DisplayTools::addEffectOne(Effect::named("e506").with("loop", true).in(spark));
    tween(spark, 0.3).moveTo(to).scaleTo(2).thenDispose().onComplete(this, [this, to] {
        showTalent();
        SoundManager::getOnlyExample().playSound("skill1");
        DisplayTools::addEffectOne(Effect::named("e008").at(to).in(this));
    });
}

// Sends the same request as saving, but with an empty object in place of is_save.
void PanelAvatarTalentAvatar::onCancel() {
    SendServiceAMFFun::send_user_save_talent(
        Value::object(), [](const Value&) { attrs().set(PlayerRecord::avatar_talent, nullptr); },
        drawOn(this, [](PanelAvatarTalentAvatar& shown) { shown.enter(State::choosing); }));
}

const ScreenTable kScreens{Screen::popUp<PanelAvatarTalentAvatar, Value>(GlobalConstUIName::PANEL_AVATARTALENT_AVATAR)};

}  // namespace
