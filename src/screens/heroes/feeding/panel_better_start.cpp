/*
 * Feeds the chosen heroes to one hero and plays the result. setUI rebuilds the screen from the
 * stored record and the shared selection. The feed button checks, may ask, and sends; storeFeeding
 * writes the reply into the player's data, and startAbsorbing then begins a show that the orbs'
 * arrival and onEnterFrame carry through the phases. During it mAvatar is the hero as drawn and
 * mBefore the hero before the meal; the closing update reads both anew.
 */
#include <cmath>

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/teams.h"
#include "game/global/textures.h"
#include "game/ports/guide.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "screens/heroes/feeding/feed_sheet.h"
#include "screens/heroes/feeding/food_pick.h"
#include "screens/heroes/feeding/item_better_element.h"
#include "screens/heroes/hero_changes.h"
#include "screens/heroes/hero_lists.h"
#include "screens/heroes/hero_texts.h"
#include "screens/heroes/lists/task_lists.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using HeroChanges::announce;

namespace {

constexpr MessageId kTitle{20076};
constexpr MessageId kFeed{20085};
constexpr MessageId kPick{20228};
constexpr MessageId kClear{20071};
constexpr MessageId kExpGiven{90398};
constexpr MessageId kGoldCost{90399};
constexpr MessageId kExpNeeded{90400};
constexpr MessageId kSkillChance{90401};
constexpr MessageId kPercent{2004};
constexpr MessageId kNoFood{90034};
constexpr MessageId kSkillAtTop{90208};
constexpr MessageId kLevelAtCap{90053};

constexpr MessageId kTripleWord{50003};
constexpr MessageId kDoubleWord{50004};
constexpr MessageId kLevelCapWord{50005};
constexpr MessageId kSkillWord{50010};
constexpr MessageId kTopSkillWord{50011};
constexpr MessageId kLoveWord{50012};
constexpr MessageId kTopLoveWord{50013};

constexpr Rect kBox = FeedSheet::kBox;
// Tall enough that the food's levels stand clear of its lower edge.
constexpr Rect kTray{kBox.x + 22, kBox.y + 199, kBox.width - 44, 136};
constexpr double kSlotsTop = 7;
constexpr Point kPicture{82, 76};
constexpr double kSlotPitch = 100;
constexpr int kFramesBetweenOrbs = 3;
constexpr int kFramesAfterWord = 10;
constexpr int kMostLevelSteps = 99;

/// The way of the bar through the levels that the previewed experience reaches.
struct Climb {
    // If this level needs 100, the next 150 and the one after 200, a hero with 60 that gains 200
    // has 260: minus 100 leaves 160, minus 150 leaves 10. That is 2 levels and a last share of 10
    // / 200 = 0.05.
    static Climb of(const Hero& hero, double gain) {
        Climb climb;
        double exp = hero.exp + gain;
        // An exactly filled level is not left: it stays as a last share of 1. The limit on steps
        // ends the loop even if the needed experience never outgrows what is left.
        while (exp > hero.getNextExp(hero.lv + climb.levels) && climb.levels < kMostLevelSteps) {
            exp -= hero.getNextExp(hero.lv + climb.levels++);
        }
        climb.lastShare = std::min(1.0, exp / hero.getNextExp(hero.lv + climb.levels));
        return climb;
    }

    int levels = 0;
    double lastShare = 0;
};

bool isAtCap(const Hero& hero) {
    return hero.lv >= hero.getLvMax();
}

bool hasTopSkill(const Hero& hero) {
    return hero.slv >= hero.tables().topSkillLevel();
}

/// How many times the previewed experience the server gave.
int multipleOf(double ratio) {
    // Rounded and held to 3, so 1.97 counts as 2. A ratio of zero over zero is no number, fails
    // the comparison and counts as 1.
    return ratio > 0 ? cutToInt(roundHalfUp(std::min(ratio, 3.0))) : 1;
}

// Each word pushes back the ones after it, so they do not cover one another. A meal that brings
// the level cap, a skill level and love shows them at 0, 0.6 and 1.8 seconds.
void celebrate(const Hero& before, const Hero& after) {
    double delay = 0;
    // Asks for a rise too, so a hero that was already at its cap is not celebrated again.
    if (after.lv > before.lv && isAtCap(after)) {
        overlay().popSuperWord(kLevelCapWord, WordEntrance::stamp, 0.64, delay);
        delay += 0.6;
    }
    // No word is popped for pith here, yet the following words still wait 0.8 seconds.
    if (after.getPithNum() > before.getPithNum()) delay += 0.8;
    if (after.slv > before.slv) {
        overlay().popSuperWord(hasTopSkill(after) ? kTopSkillWord : kSkillWord, WordEntrance::converge, 0.52, delay);
        delay += 1.2;
    }
    if (after.loveExp > before.loveExp) {
        const bool isTop = after.getLoveList().level >= after.tables().love().topLevel();
        overlay().popSuperWord(isTop ? kTopLoveWord : kLoveWord, WordEntrance::converge, 0.44, delay);
    }
}

// The new record is stored before $tempAvatarBetter is taken from the lists, or that would still
// describe the hero before the meal. The eaten heroes are named by the reply's own parameters, not
// by the selection.
void storeFeeding(const Value& reply) {
    const std::string key = reply["params"]["aid"].text();
    changeUserDataAvatars(key, HeroChanges::recordFrom(reply["data"]["avatar"], key));
    $tempAvatarBetter = HeroLists::rowOf(key);
    HeroChanges::removeHeroes(reply["params"]["aids"]);
    HeroChanges::storeGold(reply["data"]["gold"]);
    $tempAvatarBetterArr.clear();
}

/// Feeds up to five heroes to `GlobalData::$tempAvatarBetter`.
class PanelBetterStart : public PanelAvatarBetter {
public:
    void update() override;

protected:
    void initializeHandler() override;
    void onTRIGGERED_closePanel() override;
    void onREMOVED_FROM_STAGE() override;

private:
    /// Where the absorbing of the food stands. The game takes no touches from the reply until it is idle again.
    enum class Phase { idle, orbs, bar, word, pause };

    void setUI();
    void showHero(double exp, double gain);
    void showPreview(const FeedSums& give);
    void showSlots();
    void labelSelectButton();

    void onTRIGGERED_btn();
    void service_swallow();

    void startAbsorbing();
    void setClip_b();
    void onEnterFrame();
    void climb();
    void announceMultiple();
    void finishAbsorbing();
    void stopAbsorbing();

    // Declared before the two heroes because members are initialised in this order, and both are
    // built from this key.
    const std::string mKey = $tempAvatarBetter["id"].text();
    /// As it is shown: its level rises step by step while the bar climbs.
    Avatar mAvatar{mKey};
    /// As it was at the last full refresh.
    Avatar mBefore{mKey};
    // The sum shown, compared with the player's gold and sent to the server; setUI must have run
    // since the last change of the selection.
    int mCost_gold = 0;
    double mExp_add = 0;
    int mSkillUpP = 0;
    int mMultiple = 0;
    // Reckoned in setUI from the preview, so a doubled or tripled gain is not part of the climb;
    // the true level appears with the refresh at the end. climb uses the levels up.
    Climb mClimb;
    Phase mPhase = Phase::idle;
    int mPauseFrames = 0;
    // Weak, because the overlay holds the word and removes it; the show goes on once it has left
    // the stage.
    Weak<Container> mWord;

    Ref<Container> mSheet;
    Ref<HeroCard> mPicture;
    Ref<FeedBar> mBar;
    Ref<Container> mPreview;
    Ref<Container> mSlots;
    Ref<QOZ_Scale9Button> mBtn_select;
};

void PanelBetterStart::initializeHandler() {
    $mEventDispatcher->on(MainEvent::UPDATE_AVATAR_BETTER_START, this, &PanelBetterStart::update);
    setPopPanelBg(getLanguageStr(kTitle));
    add(createScale9Image("UI_bg_9slice_0_0000", kBox.width, kBox.height, {110, 55, 70, 20}), {kBox.x, kBox.y});
    // The food's captions are light, and need a dark ground.
    add(createScale9Image("UI_bg_9slice_7_0000", kTray.width, kTray.height, {30, 20, 50, 30}), {kTray.x, kTray.y});
    mSheet = add<Container>();
    mBar = add(make<FeedBar>(), {0, 177});
    mBar->centerX(kBox.center().x);
    mPreview = add(make<Container>(), {kBox.x + 28, kTray.bottom() + 2});

    mBtn_select = add(make<QOZ_Scale9Button>("", 150, 70), {110, kBox.bottom() + 18});
    mBtn_select->setName("select");
    mBtn_select->onTap(this, [this] {
        // Picks from heroes of all kinds, while the selection screen keeps to its open tab.
        FoodPick::clearOrPick(HeroLists::kAll);
        setUI();
    });
    auto* feed = add(make<QOZ_Scale9Button>(getLanguageStr(kFeed), 150, 70), {380, mBtn_select->y()});
    feed->setName("feed");
    feed->onTap(this, &PanelBetterStart::onTRIGGERED_btn);
    // Comes last, since it fills the sheet, bar and preview and labels the button, all of which
    // must exist by then.
    update();
}

void PanelBetterStart::update() {
    setUI();
    guide().nextGuideStep();
}

void PanelBetterStart::setUI() {
    // The orbs go with their slots, and none would arrive.
    stopAbsorbing();
    // Both are read afresh, which drops the levels that a show has added to mAvatar.
    mBefore = mAvatar = Avatar(mKey);
    const FeedSums give = getBetterGive();
    mExp_add = give.exp;
    mCost_gold = cutToInt(give.gold);
    mSkillUpP = getSkillProbability(HeroLists::rowOf(mKey));
    mClimb = Climb::of(mAvatar, give.exp);

    discard(mPicture);
    mPicture = add(getAvatarRes(mAvatar), kPicture);
    mPicture->setName("icon_avatar");
    showHero(mAvatar.exp, give.exp);
    showPreview(give);
    showSlots();
    labelSelectButton();
}

void PanelBetterStart::showHero(double exp, double gain) {
    mSheet->disposeChildren();
    mSheet->add<FeedSheet>(mAvatar);
    const double next = mAvatar.getNextExp();
    // At the level cap the present bar is drawn full whatever the experience is. The second share
    // may be above 1, as when 60 + 200 stand against 100; the bar cuts it.
    mBar->show(isAtCap(mAvatar) ? 1 : exp / next, (exp + gain) / next);
}

void PanelBetterStart::showPreview(const FeedSums& give) {
    // Never negative, even when the record holds more experience than the level needs.
    const int needed = isAtCap(mAvatar) ? 0 : std::max(0, mAvatar.getNextExp() - mAvatar.exp);
    const std::string chance = !mAvatar.skill0 || hasTopSkill(mAvatar) ? "--" : getLanguageStr(kPercent, mSkillUpP);
    const std::string lines[] = {getLanguageStr(kExpGiven, give.exp), getLanguageStr(kGoldCost, give.gold),
                                 getLanguageStr(kExpNeeded, needed), getLanguageStr(kSkillChance, chance)};
    mPreview->disposeChildren();
    for (int i = 0; i < std::ssize(lines); ++i) {
        // Two lines to a column: the integer division comes first, so i = 3 stands at 260, 26.
        mPreview->add(HeroText::line(lines[i], GlobalTextStyle::COLOR_4B2C1B_990000), {i / 2 * 260.0, i % 2 * 26.0});
    }
}

void PanelBetterStart::showSlots() {
    discard(mSlots);
    mSlots = add(make<Container>(), {kTray.x + 13, kTray.y + kSlotsTop});
    mSlots->setName("food");
    const std::vector<Value> food = $tempAvatarBetterArr.records();
    // The number of slots is fixed; those beyond the food get an empty object, which draws the
    // empty plate.
    for (int i = 0; i < GlobalConfig::BETTER_ELEMENT_NUM; ++i) {
        mSlots->add(make<ItemBetterElement>(), {i * kSlotPitch, 0})
            ->setData(i < std::ssize(food) ? food[i] : Value::object());
    }
    // The row listens as a whole, so a touch on a filled slot opens the selection just like one on
    // an empty slot.
    mSlots->on(Events::kTouch, this, [](const TouchEvent& touch) {
        if (touch.began()) showPopUp(GlobalConstUIName::CENTER_BETTER_SELECT);
    });
}

void PanelBetterStart::labelSelectButton() {
    mBtn_select->setText(getLanguageStr($tempAvatarBetterArr.empty() ? kPick : kClear));
}

void PanelBetterStart::onTRIGGERED_btn() {
    if (HeroLists::hasPendingFoster(mKey)) return popError(getLanguageStr(HeroText::kFosterPending));
    if ($tempAvatarBetterArr.empty()) return popError(getLanguageStr(kNoFood), true);
    if (mCost_gold > $userData()[PlayerRecord::gold].number()) return FoodPick::reportLackOfGold();

    DialogOptions options = askTo(whileAlive(this, [this] { service_swallow(); }));
    // Asked ahead of the level cap, and only one question is put: a hero at its top skill with a
    // chance above 0 gets this one even if it is at its cap as well.
    if (hasTopSkill(mAvatar) && mSkillUpP > 0) return popQuestion("", getLanguageStr(kSkillAtTop), options);
    if (!isAtCap(mAvatar)) return service_swallow();
    options.aid = mAvatar.avatarData().id;
    popQuestion("", getLanguageStr(kLevelAtCap), options);
}

// storeFeeding is no method of the panel, so storing the reply does not depend on it. The show
// does, and where it cannot be played the change is announced instead.
void PanelBetterStart::service_swallow() {
    SendServiceAMFFun::send_user_swallow_avatar(
        Value::object({{"aid", mKey}, {"aids", Value::arrayOf($tempAvatarBetterArr.ids())}, {"gold", mCost_gold}}),
        storeFeeding,
        drawOn(this, &PanelBetterStart::startAbsorbing).orElse([] { announce(MainEvent::UPDATE_AVATAR_BETTER); }));
}

void PanelBetterStart::startAbsorbing() {
    // Relies on the reply being stored already: a fresh Avatar reads the hero after the meal,
    // while mBefore still holds it from before. What it gained is measured against the preview.
    mMultiple = multipleOf((Avatar(mKey).getAllExp() - mBefore.getAllExp(Hero::kOwn, true)) / mExp_add);
    mPhase = Phase::orbs;
    game().setTouchable(false);
    guide().guideWait();
    // The reply has emptied the selection, so the button offers to pick again, although the slots
    // keep their pictures for the orbs.
    labelSelectButton();

    int orbs = 0;
    for (const Ref<DisplayObject>& child : mSlots->children()) {
        auto& slot = static_cast<ItemBetterElement&>(*child);
        // Empty slots neither fly nor count, so the orbs start 0, 3, 6 and so on frames after the
        // reply, without gaps.
        if (!slot.mAvatar) continue;
        slot.setClipFun(
            mPicture->boundsIn(&slot), [this] { setClip_b(); }, kFramesBetweenOrbs * orbs++);
    }
    // With no orb nothing would ever call setClip_b, and the game would go on refusing touches.
    if (orbs == 0) finishAbsorbing();
}

void PanelBetterStart::setClip_b() {
    // Every orb calls this on arrival, but just the first finds the phase unchanged. Later ones
    // must not start the effect or the frame handler again.
    if (mPhase != Phase::orbs) return;
    mPhase = Phase::bar;
    const Point middle = mPicture->bounds().center() + Point{5, 0};
    DisplayTools::addEffectOne(Effect::named("e003").at(middle).with("sc", 1.4).with("a", 0.5).in(this));
    on(Events::kEnterFrame, this, &PanelBetterStart::onEnterFrame);
}

void PanelBetterStart::onEnterFrame() {
    if (mPhase == Phase::bar) return climb();
    if (mPhase == Phase::word && !mWord.ifOnStage()) mPhase = Phase::pause;
    // The two lines above let a finished word pass into the pause within one frame. The count is
    // tested before it falls: 0 ends the show at once, 10 on the eleventh test.
    if (mPhase == Phase::pause && mPauseFrames-- == 0) finishAbsorbing();
}

void PanelBetterStart::climb() {
    SoundManager& sounds = SoundManager::getOnlyExample();
    // A hero shown at its cap climbs no further, whatever the preview promised.
    if (isAtCap(mAvatar)) mClimb.levels = 0;
    // While levels are left the bar heads for its full width, and after the last one for the
    // preview's share. Each frame that still moves it ends here.
    if (mBar->growToward(mClimb.levels > 0 ? 1 : mClimb.lastShare)) return sounds.playAvatar("avatarExpUp");
    if (mClimb.levels == 0) return announceMultiple();

    // Only the drawn hero is raised by hand. The stored record already has its final level, and
    // setUI replaces this copy afterwards.
    --mClimb.levels;
    ++mAvatar.lv;
    mAvatar.exp = 0;
    sounds.playSound(isAtCap(mAvatar) ? "skill1" : "avatarLvUp");
    showHero($tempAvatarBetter["exp"].number(), 0);
}

void PanelBetterStart::announceMultiple() {
    const bool hasWord = mMultiple > 1 && !isAtCap(mAvatar);
    // Entered even without a word: onEnterFrame then finds none on the stage and passes straight
    // on to the pause, which is 0 frames long.
    mPhase = Phase::word;
    mPauseFrames = hasWord ? kFramesAfterWord : 0;
    if (!hasWord) return;
    mWord = mMultiple == 3 ? overlay().popSuperWord(kTripleWord, WordEntrance::converge, 0.65)
                           : overlay().popSuperWord(kDoubleWord, WordEntrance::stamp, 0.65);
}

void PanelBetterStart::finishAbsorbing() {
    if (mMultiple > 1) {
        // The overlay does not share this panel's coordinates, so the middle is converted first.
        const Point middle = localToGlobal(mPicture->bounds().center()) + Point{5, 2};
        // The effect grows with the multiple: 1.8 times the size for a double gain, 2.2 for a
        // triple one.
        overlay().popEffect(Effect::named("e026")
                                .at(middle)
                                .with("sc", 1 + 0.4 * mMultiple)
                                .with("s", Value::object({{"id", "skill2"}})));
    }
    // Must come before update, which overwrites mBefore with the new record and would leave
    // nothing to compare.
    celebrate(mBefore, Avatar(mKey));
    update();
}

void PanelBetterStart::stopAbsorbing() {
    // setUI calls this at each rebuild. When no show is running it returns here, and so leaves the
    // game's touches as they are.
    if (std::exchange(mPhase, Phase::idle) == Phase::idle) return;
    off(Events::kEnterFrame, this);
    if ($mGameClassObject) game().setTouchable(true);
}

void PanelBetterStart::onTRIGGERED_closePanel() {
    PanelBase::onTRIGGERED_closePanel();
    // Runs in addition to what onREMOVED_FROM_STAGE announces, which also covers a panel that goes
    // without being closed by its button.
    HeroChanges::announceTeamSelection();
    using namespace MainEvent;
    for (const char* event : {UPDATE_AVATAR_BETTER, UPDATE_TEAM_AVATAR_LIST, UPDATE_AVATAR_STARUP}) announce(event);
}

void PanelBetterStart::onREMOVED_FROM_STAGE() {
    // First of all, so that a panel removed in the middle of a show gives the game its touches
    // back.
    stopAbsorbing();
    // The selection is shared and outlives the panel; left filled, it would still be there at the
    // next opening.
    $tempAvatarBetterArr.clear();
    if (List* heroes = HeroLists::heroScreenList()) heroes->setVisible(true);
    PanelAvatarBetter::onREMOVED_FROM_STAGE();
    guide().nextGuideStep();
    announce(MainEvent::UPDATE_DN_TEAM_UI);
    // If the selected team slot holds this hero, the slot is announced as a whole; otherwise the
    // hero's new row goes out with the event.
    if ($tempTeamSelect["id"] == mKey) return HeroChanges::announceTeamSelection();
    announce(MainEvent::CHANGE_TEAM_MEMBER, HeroLists::rowOf(mKey));
}

// The panel reads its hero by key from the player's heroes as it is built, so it does not open for
// a key that is not among them.
const ScreenTable kScreens{
    Screen::popUp<PanelBetterStart>(GlobalConstUIName::CENTER_BETTER_START).unless([] {
        return !$userData()[PlayerRecord::avatars].has($tempAvatarBetter["id"]);
    }),
};

}  // namespace
