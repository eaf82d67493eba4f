// The two squad editors of the peak: the three defence squads that hold a place, and the three teams of an attack
// against a rival's three squads.

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/teams.h"
#include "game/global/text_style.h"
#include "game/ui/hero_card.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "rules/peak.h"
#include "rules/player_record.h"
#include "screens/arenas/peak/peak_squad_editor.h"
#include "screens/arenas/peak/peak_view.h"
#include "screens/line_up/peak_squads.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kDefenceTitle{96564};
constexpr MessageId kAttackTitle{97655};
constexpr MessageId kRivalHeading{97656};
constexpr MessageId kConfirm{98012};
constexpr MessageId kReset{90648};
constexpr MessageId kBack{98016};
constexpr MessageId kKeepLast{98019};
constexpr MessageId kStart{20042};
constexpr MessageId kOverLeadership{10015};
constexpr MessageId kTooFewForDefence{98015};
constexpr MessageId kTooFewForAttack{98018};
constexpr MessageId kLeaderMissing{10132};
constexpr MessageId kDiffersFromLast{98017};
constexpr MessageId kBuyVigor{20098};

constexpr int kFewestHeroes = 2;
// Squads are counted from 0, so with three squads this is 2.
constexpr int kLastSquad = Rules::PeakSchedule::kSquads - 1;
constexpr double kFrameHeight = 870;

/// The checks of a squad before it goes to the line-up; true when it may.
bool mayLineUp(int leadership, int cap, int filled, bool hasLeader, MessageId tooFew) {
    // The checks run in this order and the first that fails ends them, so a squad that is over the
    // cap and also lacks a leader gets the leadership message alone. The comma shows the message
    // first and then makes the returned value false. A squad whose leadership equals the cap
    // passes.
    if (leadership > cap) return popError(getLanguageStr(kOverLeadership)), false;
    if (filled < kFewestHeroes) return popError(getLanguageStr(tooFew, kFewestHeroes)), false;
    if (!hasLeader) return popError(getLanguageStr(kLeaderMissing)), false;
    return true;
}

/// "pvp_battle-of-the-peak": three defence squads, one after another, each placed in the line-up; the third saves
/// them all.
class PanelActivityPVPBattleOfThePeak : public PeakSquadEditor {
public:
    PanelActivityPVPBattleOfThePeak() : PeakSquadEditor(false) {}

private:
    std::string title() const override { return getLanguageStr(kDefenceTitle); }
    double frameHeight() const override { return kFrameHeight; }
    double ownTop() const override { return 70; }
    // loadSquads() reads this as squads[squad][slot], where a filled slot is an array that begins
    // with the hero's id.
    Value startingSquads() const override { return $userData()[PlayerRecord::attrs]["defensive_squad"]; }

    void initializeHandler() override {
        PeakSquadEditor::initializeHandler();
        // Saving the squads opens the line-up.
        askAhead(PVP_BATTLE_OF_THE_PEAK_GAME_START);
        // A placed squad moves the editor on by one: from squad 0 to 1, from 1 to 2, and from 2,
        // the last, the panel closes instead.
        $mEventDispatcher->on(MainEvent::UPDATA_BATTLE_OF_THE_PEAK_DEFENSE, this, [this] {
            if (mStore.selected() == kLastSquad) return closeSelf();
            onSelect(mStore.selected() + 1);
        });
    }

    void showExtras(int) override {
        addButton(kReset, "reset", $mStageWidth / 4)->onTap(this, [this] {
            // The store has to be emptied before onSelect(0), which draws the portraits, the list
            // and the sums from it. The kept line-ups go as well, since they belong to squads that
            // no longer exist.
            mStore.empty();
            dropAllKept();
            onSelect(0);
        });
        addButton(kConfirm, "save", $mStageWidth * 3 / 4)->onTap(this, [this] {
            // leaderNum is the sum that getTeamLeader() left after the last change of the squad,
            // so nothing is added up again here.
            if (mayLineUp(leaderNum, getLeaderShip(), filledSlots(), hasLeader(), kTooFewForDefence))
                showPopUp(PVP_BATTLE_OF_THE_PEAK_GAME_START);
        });
    }
};

/// "pvp_defense_team": the attack on a rival's place. Each team is placed in the line-up, or taken over unchanged from
/// the last attack; the third sends the fight.
class PanelDefenseTeam : public PeakSquadEditor {
public:
    explicit PanelDefenseTeam(Value input) : PeakSquadEditor(true), mInput(std::move(input)) {
        $userData().set("otherPlayerName", mInput["name"]);
        // The rival's identity is noted for the fight at once. The oldteams object starts empty
        // and gains an entry under a squad's number when btnTeamNextClick() takes that squad over
        // from the last attack.
        $userData().set("sendFightData", Value::object({{"oldteams", Value::object()},
                                                        {"rank", mInput["rank"]},
                                                        {"uid", mInput["uid"]},
                                                        {"zone", mInput["zone"]}}));
    }

private:
    std::string title() const override { return getLanguageStr(kAttackTitle); }
    double frameHeight() const override { return kFrameHeight; }
    double ownTop() const override { return 205; }
    Value startingSquads() const override { return lastSquads(); }
    Value lastSquads() const { return mInput["data"]["my_attack_squad"]; }

    void initializeHandler() override {
        // The flag holds while this panel is on the stage; onREMOVED_FROM_STAGE() takes it back.
        $userData().set("isAttTeam15v15", true);
        // This number and the heading below must exist before the base handler runs: it ends in
        // onSelect(0), which reaches showRival() through showExtras(), and that reads the one and
        // writes to the other.
        cftNum = PeakView::hiddenSquads(mInput["rank"].integer());
        mRivalHeading = GlobalTextStyle::getTextField("", 24, 0xFF9966, HAlign::center, $mStageWidth - 80, 34);
        mRivalHeading->setName("rival_heading");
        PeakSquadEditor::initializeHandler();
        // Confirming the squads opens the line-up.
        askAhead(PVP_BATTLE_OF_THE_PEAK_GAME_START);
        // The heading is placed only now because frameTop() answers 0 until the panel has its
        // background, which the base handler sets up.
        add(mRivalHeading, {40, frameTop() + 70});
        // On the last squad the selection stays where it is: min(2 + 1, 2) is 2. Unlike the
        // defence editor, this one does not close itself here.
        $mEventDispatcher->on(MainEvent::UPDATA_BATTLE_OF_THE_PEAK_DEFENSE, this,
                              [this] { onSelect(std::min(mStore.selected() + 1, kLastSquad)); });
    }

    void onREMOVED_FROM_STAGE() override {
        $userData().set("isAttTeam15v15", false);
        PeakSquadEditor::onREMOVED_FROM_STAGE();
    }

    // The base calls this when a squad's heroes change. A changed squad must also lose its entry
    // in oldteams, or the fight data would go on listing it as taken over unchanged.
    void dropKept(int squad) override {
        PeakSquadEditor::dropKept(squad);
        $userData()["sendFightData"]["oldteams"].erase(concat(squad));
    }

    void showExtras(int squad) override {
        showRival(squad);
        // Without squads from a last attack there is nothing to take over, and two buttons share
        // the width instead of three. On a stage 640 wide, two stand at 213 and 427, three at 160,
        // 320 and 480.
        const bool canKeep = lastSquads().truthy();
        const double step = $mStageWidth / (canKeep ? 4 : 3);
        addButton(squad == 0 ? kReset : kBack, "back", step)->onTap(this, &PanelDefenseTeam::btnTeamLeftClick);
        addButton(kConfirm, "confirm", 2 * step)->onTap(this, &PanelDefenseTeam::btnTeamRightClick);
        if (canKeep) {
            addButton(squad == kLastSquad ? kStart : kKeepLast, "keep", 3 * step)
                ->onTap(this, &PanelDefenseTeam::btnTeamNextClick);
        }
    }

    /// A rival without the squad shows its first in its place, without the transformations.
    void showRival(int squad) {
        // showExtras() runs at each selection, so the row of the squad shown before has to go
        // first.
        if (mRival) mRival->dispose();
        const Value teams = mInput["data"]["team_list"];
        const bool hasSquad = teams[squad].isArray();
        Value heroes = hasSquad ? teams[squad] : Value::array();
        if (!hasSquad) {
            // Empty slots are carried over as empty texts, so that the heroes after them keep
            // their slot numbers.
            for (const Value& entry : teams[0].elements())
                heroes.push(entry.isArray() ? Value::array({entry[0]}) : Value(""));
        }
        const bool faceDown = Rules::isSquadHidden(cftNum, squad);
        // Each of the rival's slots stands over the own squad's slot of the same number.
        const double step = slotPosition(1).x - slotPosition(0).x;
        // The gap makes one card plus one gap as wide as one step of the own slots. With slots of
        // 100, a step of 122 and cards of 104, the gap would be 18 and the row would start 2 to
        // the left of slot 0, which centres each card over its slot.
        mRival = add(
            PeakView::squadRow(heroes, faceDown, 1, step - HeroCard::RES_SIDE, {.leaderTag = true, .numbered = true}),
            {slotPosition(0).x - (HeroCard::RES_SIDE - kSlotSide) / 2, frameTop() + 104});
        mRival->setName("rival");
        const Value powers = mInput["data"]["power_list"];
        // The power falls back to the first squad's, just as the heroes do.
        const double power = powers[squad].truthy() ? powers[squad].number() : powers[0].number();
        mRivalHeading->setText(
            getLanguageStr(kRivalHeading, PeakView::numeral(squad + 1), Tools::formateNum(Tools::toInt(power))));
    }

    void btnTeamLeftClick() {
        // Going back leaves the kept line-ups and oldteams alone; only the reset from the first
        // squad clears them.
        if (mStore.selected() > 0) return onSelect(mStore.selected() - 1);
        mStore.empty();
        dropAllKept();
        $userData()["sendFightData"].set("oldteams", Value::object());
        onSelect(0);
    }

    void btnTeamRightClick() {
        if (mayLineUp(leaderNum, getLeaderShip(), filledSlots(), hasLeader(), kTooFewForAttack))
            showPopUp(PVP_BATTLE_OF_THE_PEAK_GAME_START);
    }

    // Compares hero ids slot by slot, so the order counts: A, B last time and B, A now differ at
    // slot 0. Two empty slots match, an empty and a filled one do not, and whatever else the last
    // attack noted about a hero is ignored.
    bool isAsLastTime(int squad) const {
        const Value last = lastSquads()[squad];
        const Value team = mStore.team(squad);
        for (int slot = 0; slot < 5; ++slot) {
            const Value was = last[slot].isArray() ? last[slot][0] : Value();
            const Value is = team[slot] ? team[slot]["aid"] : Value();
            if (was.truthy() != is.truthy() || (was && was != is)) return false;
        }
        return true;
    }

    void btnTeamNextClick() {
        const int squad = mStore.selected();
        const Value kept = PeakSquads::keptLineUps()[squad];
        // A squad that already has a kept line-up needs no further check and no entry in oldteams.
        // The last squad goes on past this line, because its button has to send the fight.
        if (squad < kLastSquad && kept.truthy()) return onSelect(squad + 1);
        if (isOverLeadership()) return popError(getLanguageStr(kOverLeadership));
        // A squad that differs from the last attack cannot be taken over and goes the way of the
        // confirm button, through mayLineUp() to the line-up. The message explaining this appears
        // on the first squad alone.
        if (!isAsLastTime(squad)) {
            if (squad == 0) popError(getLanguageStr(kDiffersFromLast));
            return btnTeamRightClick();
        }
        // Energy equal to the cost is enough. The test comes before oldteams is written, so a
        // refusal leaves the fight data as it was.
        if (getFragmentPower().energy < Rules::PeakSchedule(tables()).attackCost())
            return sevice_pvp_buy(getLanguageStr(kBuyVigor));
        // The entry is a clone, so the fight data and the reply held in mInput share no squad.
        $userData()["sendFightData"].ensureObject("oldteams").set(concat(squad), lastSquads()[squad].clone());
        if (squad < kLastSquad) return onSelect(squad + 1);
        PeakSquads::attack(this, false);
    }

    Value mInput;
    int cftNum = 0;
    Ref<TextField> mRivalHeading;
    Ref<Container> mRival;
};

const ScreenTable kScreens{
    Screen::popUp<PanelActivityPVPBattleOfThePeak>(PVP_BATTLE_OF_THE_PEAK).beforePlacing([] { $setBattleOfThePeak(); }),
    Screen::popUp<PanelDefenseTeam, Value>(PVP_DEFENSE_TEAM).beforePlacing([] { $setBattleOfThePeak(); }),
};

}  // namespace
