// A decided match of the bracket: both starting teams with their powers, the winner's badge, and the replay.

#include "screens/tournament/panel_match_view.h"

#include "rules/tournament.h"

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/module/avatar.h"
#include "game/ui/game.h"
#include "game/ui/hero_card.h"
#include "game/ui/panel_base.h"
#include "game/ui/screen_table.h"
#include "screens/tournament/tournament_view.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using Tools::formateNum;

namespace PanelPVPEliteView {
// Shows one decided match from the playback reply in re, which has to be filled before the pop-up
// opens. The panel keeps the reply's combat record, draws both sides through one shared routine,
// then marks the winner and offers the replay. Side 0 is A and side 1 is B, and that number picks
// the vertical position, images and names. The replay passes the same combat record on by event,
// so nothing is fetched here.
Value re = perPlayer(re);
}

namespace {

constexpr MessageId kTitle{20278}, kPower{90279}, kAmount{90348}, kReplay{90317}, kNoReplay{32009};
constexpr MessageId kNoMatch{98162};
constexpr char kNoReplayHero[] = "A_1207_5";
constexpr double kFrameHeight = 700;
/// Side A below, side B above.
constexpr double kBoxTop[] = {345, 90};
constexpr double kCardStep = 105;
constexpr double kCardsLeft = 55;
constexpr Point kReplayCorner{220, 610};

class PanelPVPEliteViewPanel : public PanelBase {
    void initializeHandler() override;
    void addSide(int side, const Value& user, const Value& team, double power);
    void replay();

    // Taken from the reply on opening; the drawing and the replay both read it, so the replay is
    // of the match on view.
    Value mCombat;
};

void PanelPVPEliteViewPanel::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle), {.height = kFrameHeight});
    mCombat = PanelPVPEliteView::re["data"]["combat"];
    const Value users = mCombat["users"];
    // Opened without the playback of a decided match, it has neither sides nor a replay to offer.
    if (!users.isObject()) return setTips(getLanguageStr(kNoMatch));
    addSide(0, users["user_a"], mCombat["orgin_team_a"], mCombat["my_pr_power"].numberOr(0));
    addSide(1, users["user_b"], mCombat["orgin_team_b"], mCombat["pr_power"].numberOr(0));

    const Value amount = PanelPVPEliteView::re["data"]["extreme"];
    if (amount.isArray()) {
        // The amount is read as [value, player id, zone] and goes level with the power line of the
        // side whose player matches. B is tried first and a match ends the loop, so at most one
        // text is added: at y 240 for B or 495 for A.
        for (const int side : {1, 0}) {
            const Value user = users[side == 1 ? "user_b" : "user_a"];
            if (!Rules::samePlayer(amount[1], amount[2], user[0], user[1])) continue;
            auto* text =
                add(createTextField(250, 28, getLanguageStr(kAmount, formateNum(amount[0].number())), {}, 20, 0xFFCC66),
                    {350, kBoxTop[side] + 150});
            text->setHAlign(HAlign::right);
            text->setName("amount");
            break;
        }
    }
    // A sign of 2 gives the win to side B; any other value gives it to side A.
    const int winner = mCombat["sign"].looseEquals(2) ? 1 : 0;
    auto* badge = add(createImage(winner == 1 ? "team_sign_20000" : "team_sign_10000"), {250, kBoxTop[winner] + 184});
    badge->setScale(0.4);
    badge->setName("winner");
    auto* mark = add(createImage("team_sign_win0000"), {308, kBoxTop[winner] + 184});
    mark->setScale(0.6);

    auto* button = add(make<QOZ_Scale9Button>(getLanguageStr(kReplay), 200, 60), kReplayCorner);
    button->setName("replay");
    const Value stored = mCombat["subtime"];
    const Value reload = $mConfig_simple["reload_time"];
    // The button is off only when both dates are present and the match is older than the reload
    // time. Equal dates, or either one missing, leave it on.
    button->setEnabled(!(stored.isDate() && reload.isDate() && stored.number() < reload.number()));
    button->onTap(this, [this, button] {
        // The handler tests the state itself, so a tap that arrives while the button is off gets
        // the message instead of a replay.
        if (!button->enabled()) return popError(getLanguageStr(kNoReplay), false, kNoReplayHero);
        replay();
    });
}

// Everything hangs from the side's box top: the plate, zone and name there, the cards 50 below and
// the power 150 below. The user is read as [id, zone, name].
void PanelPVPEliteViewPanel::addSide(int side, const Value& user, const Value& team, double power) {
    const double top = kBoxTop[side];
    auto* plate =
        add(createScale9Image(side == 1 ? "UI_extreme_bg_0_0000" : "UI_extreme_bg_1_0000", 560, 44, {10, 10, 220, 24}),
            {40, top});
    plate->setTouchable(false);
    auto* zone = add(createTextField(200, 40, TournamentView::zoneName(user[1]), {}, 20, 0xFFFFFF), {390, top + 2});
    zone->setHAlign(HAlign::right);
    auto* name = add(createTextField(300, 40, user[2].text(), {}, 22, 0xFFCC66), {60, top + 2});
    name->setHAlign(HAlign::left);
    name->setName(side == 0 ? "nameA" : "nameB");
    int place = 0;
    for (const Value& record : team.elements()) {
        const Avatar hero(record["aid"].orElse(record["tpl"]).text(), record);
        // Cards run left to right in the team's order, 105 apart: x is 55, then 160, then 265.
        add(getAvatarRes(hero), {kCardsLeft + kCardStep * place++, top + 50})->setTouchable(false);
    }
    auto* line =
        add(createTextField(300, 28, getLanguageStr(kPower) + formateNum(power), {}, 20, 0xFFFFFF), {60, top + 150});
    line->setHAlign(HAlign::left);
    line->setName(side == 0 ? "powerA" : "powerB");
}

void PanelPVPEliteViewPanel::replay() {
    game().closePopUp();
    $mEventDispatcher->dispatch(MainEvent::STAGE_GAME, Value::object({{"fun", MainEvent::FIGHT_LOAD_EXTREME},
                                                                      {"re", Value::object({{"data", mCombat}})}}));
}

const ScreenTable kScreens{Screen::popUp<PanelPVPEliteViewPanel>(GlobalConstUIName::CENTER_PVP_EXTREVIEW)};

}  // namespace
