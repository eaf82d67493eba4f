// One open match of the bracket: both players' teams with their powers, moods and flowers, and the bets, flowers,
// fans and change of team that the record's round window allows.

#include <optional>

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/arena.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/module/avatar.h"
#include "game/ui/hero_card.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "platform/scene/scene_events.h"
#include "rules/arena.h"
#include "rules/player_record.h"
#include "rules/tournament.h"
#include "screens/tournament/tournament_view.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using Tools::formateNum;

namespace {

constexpr MessageId kTitle{20278}, kFans{90263}, kChangeTeam{90286}, kBet{90275}, kFlower{90276};
constexpr MessageId kPower{90279}, kMoods{90280}, kFlowers{90316};
constexpr MessageId kBetClosed{90307}, kFlowerClosed{90308}, kTeamClosed{90309}, kReallyChange{90315};
constexpr MessageId kNoMatch{98161};
constexpr char kChangeHero[] = "A_2009_5";
constexpr double kFrameHeight = 730;
/// Side A on top, side B below.
constexpr double kSideTop[] = {90, 400};
constexpr double kCardsLeft = 60;
// Slots start at 60, 165, 270 and so on, counted from the left edge of the side's box.
constexpr double kCardStep = 105;
// Measured inside a side's box: the buttons of side B stand at 400 + 220 = 620 in the sheet.
constexpr double kButtonsY = 220;
constexpr double kLabelsY = 165;

// Made afresh from the table at each call, so nothing here holds on to old settings.
Rules::TournamentConfig config() {
    return Rules::TournamentConfig($mConfig_simple["extreme"]);
}

// A bet is on record once "gamble" holds an array. From then on the action buttons of both sides
// offer flowers instead of bets.
bool isBet() {
    return $useExtreme["gamble"].isArray();
}

// The sheet draws from the global pair of players and keeps no copy. Events tell it how much to
// redo: flowers renew teams and action buttons, a placed bet renews just the action buttons, and a
// changed team rebuilds the whole body.
class PanelPVPEliteBet : public PanelCenterMainAvatar {
    void initializeHandler() override;
    void build();
    void addSide(int side);
    /// Built with the sheet, it is greyed outside the bet window; made again after a bet or flowers, it is not;
    /// relabelled when the bet is placed, it keeps its look.
    void addActionButton(int side, std::optional<bool> enabled = std::nullopt);
    // Empties and refills just the team box, so the side's buttons stay where they are.
    void addTeam(int side);
    void onFlowersChanged();
    void onBetPlaced();
    void onTeamChanged();
    void changeTeam();

    // Owns both sides. The raw pointers below point into it and are of no use once it is
    // discarded, so build and addSide reset them before they are read again.
    Ref<Container> mBody;
    Container* mTeams[2] = {};
    QOZ_Button* mActions[2] = {};
};

void PanelPVPEliteBet::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle), {.height = kFrameHeight});
    $mEventDispatcher->on(MainEvent::UPDATE_EXTREME_BETUI, this, &PanelPVPEliteBet::onBetPlaced);
    $mEventDispatcher->on(MainEvent::UPDATE_PANELPVPFLOWER, this, &PanelPVPEliteBet::onFlowersChanged);
    $mEventDispatcher->on(MainEvent::UPDATE_PANELPVPELITEBET, this, &PanelPVPEliteBet::onTeamChanged);
    build();
}

void PanelPVPEliteBet::build() {
    discard(mBody);
    mBody = add<Container>();
    // A null first team also tells the event handlers that no sides are drawn, so it must be set
    // before the early return below.
    mTeams[0] = mTeams[1] = nullptr;
    // Opened without the player details of a match, it has no sides to show.
    if ($tempExtremeBetTeam.size() < 2) return setTips(getLanguageStr(kNoMatch));
    // Takes down the notice that an earlier build without players may have put up.
    delTips();
    for (const int side : {0, 1}) addSide(side);
}

void PanelPVPEliteBet::addSide(int side) {
    const Value user = $tempExtremeBetTeam[side];
    const double top = kSideTop[side];
    Container* box = mBody->add<Container>();
    box->setName(side == 0 ? "sideA" : "sideB");
    box->setPosition(0, top);
    box->add(createScale9Image(side == 0 ? "UI_extreme_bg_0_0000" : "UI_extreme_bg_1_0000", 560, 44, {10, 10, 220, 24}),
             {40, 0})
        ->setTouchable(false);
    auto* zone = box->add(createTextField(180, 40, TournamentView::zoneName(user["zone"]), {}, 20, 0xFFFFFF), {60, 2});
    zone->setHAlign(HAlign::left);
    auto* name = box->add(createTextField(300, 40, user["name"].text(), {}, 22, 0xFFCC66), {250, 2});
    name->setHAlign(HAlign::left);
    name->setName("name");

    const bool own = TournamentView::isOwn(user["uid"], user["zone"]);
    const char suffix = side == 0 ? 'a' : 'b';
    // The own side has three buttons, at 60, 260 and 460; the other side has two, at 150 and 350.
    const double fansX = own ? 60 : 150, changeX = 260;
    auto* fans = box->add(createButton_5(getLanguageStr(kFans)), {fansX, kButtonsY});
    fans->setName(concat("fans", suffix));
    fans->onTap(this, [side] {
        // Read at the tap and not when the button is made, so it follows changes to the pair. It
        // must be set before the pop-up opens, because the fans panel takes the uid and zone for
        // its request from it.
        $tempExtremeBetTeamDate = $tempExtremeBetTeam[side];
        showPopUp(GlobalConstUIName::CENTER_PVP_ELITEFANS);
    });
    if (own) {
        auto* change = box->add(createButton_5(getLanguageStr(kChangeTeam)), {changeX, kButtonsY});
        change->setName(concat("change_team", suffix));
        change->setEnabled(TournamentView::isTeamWindowOpen());
        change->onTap(this, [this, change] {
            // The button's look dates from when the side was drawn, and the sheet may stay open
            // past the end of the window, so the window is checked again at the tap.
            if (!TournamentView::isTeamWindowOpen() || !change->enabled())
                return popAlert("", getLanguageStr(kTeamClosed));
            // Marks the coming line-up as a change of team. It is set before changeTeam, which
            // takes it back if the coins are short or the question closes without the line-up.
            $tempIsApplyorChangeTeam = true;
            changeTeam();
        });
        auto* cost = box->add(createImage("UI_money_coin_0_0000"), {changeX + 20, kButtonsY + 52});
        cost->setScale(0.6);
        box->add(createTextField(70, 24, numberToText(config().changeTeamCost()), {}, 18, 0xFFFFFF),
                 {changeX + 50, kButtonsY + 52})
            ->setName("cost");
    }
    // The old button went away with the discarded body. Without this reset addActionButton would
    // try to dispose of it again.
    mActions[side] = nullptr;
    Container* teamBox = box->add<Container>();
    // Must be set before the two calls below: addTeam fills this box, and addActionButton finds
    // the side's box as its parent.
    mTeams[side] = teamBox;
    addTeam(side);
    addActionButton(side);
}

void PanelPVPEliteBet::addActionButton(int side, std::optional<bool> enabled) {
    Container* box = mTeams[side]->parent();
    const Value user = $tempExtremeBetTeam[side];
    const bool own = TournamentView::isOwn(user["uid"], user["zone"]);
    const double x = own ? 460 : 350;
    // The new button takes the same place, so the old one has to go first.
    if (mActions[side]) mActions[side]->dispose();
    // Captured by the tap handler, so what a button does stays in step with its label until the
    // button is made again.
    const bool flowers = isBet();
    auto* button = box->add(createButton_5(getLanguageStr(flowers ? kFlower : kBet)), {x, kButtonsY});
    button->setName(concat(flowers ? "flw" : "bet", side == 0 ? 'a' : 'b'));
    button->setEnabled(enabled.value_or(TournamentView::isBetWindowOpen()));
    button->onTap(this, [button, side, flowers] {
        if (flowers) {
            // A greyed flower button still opens once the record's window has opened.
            if (!TournamentView::isBetWindowOpen()) return popAlert("", getLanguageStr(kFlowerClosed));
            $tempExtremeBetTeamDate = $tempExtremeBetTeam[side];
            return popPanelFlower();
        }
        // The bet button must also be enabled: one that was greyed when made refuses even after
        // the window has opened.
        if (!TournamentView::isBetWindowOpen() || !button->enabled()) return popAlert("", getLanguageStr(kBetClosed));
        $tempExtremeBetTeamDate = $tempExtremeBetTeam[side];
        popPanelBet();
    });
    mActions[side] = button;
}

void PanelPVPEliteBet::addTeam(int side) {
    Container* teamBox = mTeams[side];
    teamBox->removeChildren();
    const Value user = $tempExtremeBetTeam[side];
    const Value team = user["data"];
    // The moods come from the same score that is shown below as flowers; a missing score counts as
    // 0 in both.
    const int moods = config().moodsOf(user["score"].integerOr(0));
    // The first field of the first member decides for the whole team: without a "|" in it the team
    // is treated as a robot's, and no equipment is read from its rows.
    const bool isRobot = !::contains(team[0][0].text(), "|");
    // Worked out from the whole team before the loop, since each hero's destiny is set with the
    // team's data and not just its own row.
    const Value lineUp = setOtherCfgAvatarsObj(team);
    double power = 0;
    for (int slot = 0; slot < team.size(); ++slot) {
        const Value row = team[slot];
        // An empty slot is skipped but still counted. With the second slot empty, the cards stand
        // at 60 and 270, and memberPower gets the hero's real slot.
        if (!row.isArray()) continue;
        Avatar hero(row[0].text(), row);
        const Value worn = getPVPenemyEquip(isRobot ? Value::array() : Rules::equipmentOfMember(row), isRobot);
        const Value wornRow = worn["as_equips"].orElse(Value::array());
        const Value pieces = worn["my_equips"].orElse(Value::object());
        hero.setOthersEquips(wornRow, pieces);
        // Equipment and destiny have to be in place before the card is made and the power is added
        // up, as both are taken from this hero.
        hero.setDestinyAndDN(row[0].text(), lineUp["team"], wornRow, pieces, lineUp["dn"].orElse(Value::object()));
        Ref<HeroCard> card = getAvatarRes(hero);
        card->setName(concat("hero", slot));
        card->on(Events::kTouch, this, [side](const TouchEvent& touch) {
            if (!touch.ended()) return;
            // Looked up when the touch ends, so after a change the equipment view gets the team as
            // it is then.
            const Value shown = $tempExtremeBetTeam[side];
            $pvp_rival = Value::object({{"data", shown["data"]}, {"name", shown["name"]}});
            showPopUp(GlobalConstUIName::EQUIP_FUN_CHANGE_PVP);
        });
        teamBox->add(card, {kCardsLeft + kCardStep * slot, 55});
        power += Rules::memberPower(hero, moods, slot);
    }
    // The labels go into the team box too, so they are cleared together with the cards and do not
    // pile up when the team is drawn again.
    const auto label = [&](double x, const std::string& text, const char* name) {
        auto* field = teamBox->add(createTextField(190, 26, text, {}, 18, 0xFFFFFF), {x, kLabelsY});
        field->setHAlign(HAlign::left);
        field->setName(name);
    };
    label(60, getLanguageStr(kPower) + formateNum(power), "power");
    label(260, getLanguageStr(kMoods) + numberToText(moods), "moods");
    label(430, getLanguageStr(kFlowers) + numberToText(user["score"].integerOr(0)), "flowers");
}

// New flowers change the score and with it moods and power, so the teams are drawn again. If the
// sheet had no sides yet, a full build is tried instead.
void PanelPVPEliteBet::onFlowersChanged() {
    if (!mTeams[0]) return build();
    for (const int side : {0, 1}) {
        addTeam(side);
        addActionButton(side, true);
    }
}

void PanelPVPEliteBet::onBetPlaced() {
    if (!mTeams[0]) return;
    // The old button's state is read before the call disposes of it. The label turns to flowers
    // because the bet is on record by now, while a greyed button stays greyed.
    for (const int side : {0, 1}) addActionButton(side, mActions[side] && mActions[side]->enabled());
}

void PanelPVPEliteBet::onTeamChanged() {
    // A full build also judges the windows afresh, so the buttons may come out enabled or greyed
    // differently than before.
    build();
}

void PanelPVPEliteBet::changeTeam() {
    const int cost = config().changeTeamCost();
    // A count equal to the cost is enough, as with every other price here.
    if ($userData()[PlayerRecord::coin].number() < cost) {
        // No question follows in this case, so its close handler cannot take the mark back; it has
        // to be done here.
        $tempIsApplyorChangeTeam = false;
        return popErrorCoin(cost);
    }
    DialogOptions options = askTo(whileAlive(this, [] { showPopUp(GlobalConstUIName::CENTER_PVP_EXTREMEBATTLE); }));
    options.aid = kChangeHero;
    // Unless the line-up has opened for the change, the change is over, and the next line-up, perhaps a guild war
    // entry, must not send one; the line-up ends it when it closes.
    options.close = [] {
        if (!openPanel(GlobalConstUIName::CENTER_PVP_EXTREMEBATTLE)) $tempIsApplyorChangeTeam = false;
    };
    // Yes opens the line-up.
    askAhead(GlobalConstUIName::CENTER_PVP_EXTREMEBATTLE);
    popQuestion("", getLanguageStr(kReallyChange, cost), options);
}

// The sheet also has an id as a centre screen, in a slot of its own, which nothing opens.
const ScreenTable kScreens{Screen::popUp<PanelPVPEliteBet>(GlobalConstUIName::CENTER_PVP_EXTREMEBET),
                           Screen::centre<PanelPVPEliteBet>(GlobalConstUIName::CENTER_PVP_ELITEBET)};

}  // namespace
