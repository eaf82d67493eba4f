// The guild war's schedule: the season's seven rounds by the server's clock, the round in force opened into its
// phases, the guild's sign-up, the way to the member sign-up's line-up, and the way to inspiring. Its rows are in
// schedule_row.cpp.

#include <cmath>

#include "core/clock.h"
#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/message_id.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/lists.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/guild_war.h"
#include "rules/player_record.h"
#include "screens/guild/guild_record.h"
#include "screens/guild/war/schedule_row.h"
#include "screens/guild/war/war_view.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{97878}, kWins{97879}, kEntered{98000};
constexpr MessageId kSignUp{97880}, kSignedUp{90256}, kEnterTeam{97881}, kInspire{97962};
constexpr MessageId kNoPlay{97086}, kAlreadySignedUp{97883}, kTooFew{97973}, kNotYet{97981}, kNobody{97990};

using Clock::kMinuteMs;
// Sizes, positions and row kinds are taken from the row's class, so that the list and the time
// line drawn here stay aligned with what a row draws.
constexpr Size kRow = ItemGuildFightSchedule::kSize;
constexpr double kListX = ItemGuildFightSchedule::kListX, kLineX = ItemGuildFightSchedule::kLineX, kListTop = 158;
constexpr Size kButton{180, 66};
constexpr int kRoundRow = ItemGuildFightSchedule::kRoundRow, kPhaseRow = ItemGuildFightSchedule::kPhaseRow;

constexpr int kMemberSignUpEntry = 2;

Rules::GuildWarTiming timing() {
    return Rules::GuildWarTiming::fromTable(GuildWar::settings()["time"]);
}

/// What the schedule takes from the server's answer.
struct WarState {
    // Greys the action button and makes a tap on it answer with kNoPlay.
    bool noPlay = false;
    // Set by the mere presence of war_info, whatever it holds. The schedule then lists the plain
    // rounds and adds neither button.
    bool excluded = false;
    Value area;
    bool joined = false;
    Value winList;
    Value win;
    // Filled from the step kGetReady on and left empty before it. It is handed to the inspire
    // pop-up as "isBM".
    Value memberJoin;
    // Round and step both 0 mean that no round is in force, and the stand-by rows are shown.
    int round = 0;
    int step = 0;
};

/// The value under the round's key in any element of the results, the last one read.
Value resultOf(const Value& winList, int round) {
    // Stays empty if no element has the round's key. Callers test it with exists(), so a round
    // without a result is kept apart from a lost one.
    Value found;
    for (const Value& result : winList.elements()) {
        if (result.has(std::to_string(round))) found = result[std::to_string(round)];
    }
    return found;
}

// "types" tells how "flag" is to be read: as the round's number in a kRoundRow, as the phase in a
// kPhaseRow.
Value rowAt(double instant, int flag, int types) {
    return Value::object({{"time", instant}, {"flag", flag}, {"types", types}});
}

class PanelGuildFightSchedule : public PanelBase {
public:
    explicit PanelGuildFightSchedule(Value reply);
    void update() override;

private:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    void readState();
    void showHeaders();
    std::vector<Value> getArr();
    std::vector<Value> standByRows(double now);
    void addTimeLine();
    void addActionButton();
    void addInspireButton();
    void onBM();
    void signUp();
    void onRe(const Value& reply);
    void onClick_btn_GuWu();

    Value mReply;
    Value mData;
    WarState mState;
    Rules::GuildWarTiming mTiming;
    // The instant at which the season's guild sign-up opens. The times of all rows are counted
    // from it, and standByRows moves it on by a cycle once a season's results have been shown long
    // enough.
    double mWindow = 0;
    Ref<TextFieldHtmlRenderer> mWinLine;
    Ref<TextFieldHtmlRenderer> mEnteredLine;
    // Holds the action button or the inspire button, whichever the step calls for, and stays null
    // when the step or the guild's standing gives neither.
    Ref<QOZ_Scale9Button> mButton;
    // The action button's label doubles as its state: onBM chooses what a tap does by it, so it
    // must change together with the button's text.
    MessageId mLabel{0};
};

PanelGuildFightSchedule::PanelGuildFightSchedule(Value reply) : mReply(std::move(reply)), mTiming(timing()) {
    // A reply without data is replaced by a minimal one with round 0, step 0 and a guild that has
    // not joined, so the pop-up opens on the stand-by rows. This has to happen before mData is
    // taken from it.
    if (!mReply["data"].exists()) {
        mReply = Value::object({{"data", Value::object({{"report", Value::object({{"association_join", 0}})},
                                                        {"time", Value::object({{"lun", 0}, {"jie", 0}})}})}});
    }
    mData = mReply["data"];
}

void PanelGuildFightSchedule::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle), {.height = $center_height_curr - 121.0, .width = 640, .guild = true});
    // These marks are set before the guild check below, so they are set even if the pop-up stays
    // empty. Removal from the stage clears the last two, while guildFightGuide stays true.
    $userGuild.set("guildFightGuide", true);
    $userGuild.set("guildFightGuidenew", true);
    $userGuild.set("CheckTeam", true);
    add(createScale9Image("UI_guildWar_bg_0000", 600, _height - 110, {40, 40, 120, 120}), {20, 80})
        ->setTouchable(false);
    mWinLine = add(GlobalTextStyle::getMessageText(getLanguageStr(kWins, 0), GlobalTextStyle::COLOR_W_B_Y_O, 30, 20),
                   {64, 92});
    mWinLine->setName("win_line");
    mEnteredLine =
        add(GlobalTextStyle::getMessageText(getLanguageStr(kEntered, 0), GlobalTextStyle::COLOR_W_B_Y_O, 30, 20),
            {64, 122});
    mEnteredLine->setName("entered_line");

    mWindow = Rules::guildWarTimetable(mTiming, SendAndSelect::serverNowMs()).fightStart;
    // For a reply that tells of a left guild the pop-up stops at its frame and two header lines:
    // no state is read and no row or button is added.
    if (GuildWar::leftGuild(mReply)) return;
    readState();
    // The headers come before update because, with no round in force, showHeaders sets the wins to
    // 0 and standByRows then writes the number it has counted. The other way round that number
    // would be wiped.
    showHeaders();
    update();
    addTimeLine();
    // The matching phase gets no button. From kGetReady on, through fight and interval, the
    // inspire button takes the same spot.
    if (mState.step == Rules::kGuildSignUp || mState.step == Rules::kMemberSignUp) addActionButton();
    if (mState.step >= Rules::kGetReady) addInspireButton();
}

void PanelGuildFightSchedule::onREMOVED_FROM_STAGE() {
    $userGuild.set("CheckTeam", false);
    $userGuild.set("guildFightGuidenew", false);
}

namespace {

/// A round or a phase that a spoilt reply gives as no number, or as one beyond the war's, is none.
int figureWithin(const Value& figure, int most) {
    // The loops and times of getArr are built from these figures, so an outsized round would list
    // rounds that the season does not have. With a limit of 7, a 9 or a -1 becomes 0 and a 7
    // stays.
    const int held = figure.integerOr(0);
    return held >= 0 && held <= most ? held : 0;
}

}  // namespace

void PanelGuildFightSchedule::readState() {
    const Value report = mData["report"];
    mState.noPlay = mData["no_play"].truthy();
    mState.excluded = mData["war_info"].exists();
    mState.area = mData["auto_match"].orElse(Value(0));
    mState.joined = report["association_join"].truthy();
    mState.winList = report["war_result"];
    mState.round = figureWithin(mData["time"]["lun"], Rules::kGuildWarBouts);
    mState.step = figureWithin(mData["time"]["jie"], Rules::kInterval);
    // Needs the round read above, as the result is looked up by it.
    mState.win = resultOf(mState.winList, mState.round);
    if (mState.step >= Rules::kGetReady) mState.memberJoin = report["member_join"];
}

void PanelGuildFightSchedule::showHeaders() {
    // A count of 0 or a missing one changes nothing here: the line keeps the 0 it was created
    // with.
    const bool inForce = mState.round != 0 && mState.step != 0;
    if (mData["member_number"].numberOr(0) != 0 && inForce) {
        mEnteredLine->setText(Tools::formatLineX(getLanguageStr(kEntered, mData["member_number"]),
                                                 GlobalTextStyle::COLOR_W_B_Y_O, 30, 20));
    }
    if (mData["report"].exists() && mData["score"].numberOr(0) != 0) {
        mWinLine->setText(
            Tools::formatLineX(getLanguageStr(kWins, mData["score"]), GlobalTextStyle::COLOR_W_B_Y_O, 30, 20));
    }
    // Between seasons a score in the reply is not shown; the wins start from 0 and standByRows
    // counts them from the results.
    if (mState.round == 0 && mState.step == 0) {
        mWinLine->setText(Tools::formatLineX(getLanguageStr(kWins, 0), GlobalTextStyle::COLOR_W_B_Y_O, 30, 20));
    }
}

// Builds the list anew from mState, so a change of state has to be stored before this is called,
// as onRe does after a sign-up.
void PanelGuildFightSchedule::update() {
    discard(mList);
    mList = add(::makeList({kRow.width + 10, _height - kListTop - 110}, ListLayout::vertical(4)), {kListX, kListTop});
    mList->setName("war_schedule");
    mList->setItems(getArr(), rowsOf<ItemGuildFightSchedule>());
}

std::vector<Value> PanelGuildFightSchedule::standByRows(double now) {
    const Rules::GuildWarTimetable table = Rules::guildWarTimetable(mTiming, mWindow);
    const double over = table.fightOver;
    bool results = false;
    if (now > over) {
        // The last season's results stay up for schedule_interval minutes after the final fight.
        // With 60, they still show after 59 minutes; at 60 the window moves on by a cycle and the
        // rows give the next season's times.
        results = now < over + GuildWar::settings()["schedule_interval"].numberOr(0) * kMinuteMs;
        // The change outlasts this call. The next one works from the new window, whose end lies a
        // cycle later, so a further rebuild soon after does not move it again. It also has to
        // precede the loop, which takes its times from mWindow.
        if (!results) mWindow += mTiming.cycle;
    }
    std::vector<Value> rows;
    int won = 0;
    for (int round = 1; round <= Rules::kGuildWarBouts; ++round) {
        Value row = rowAt(Rules::guildWarRoundStart(mTiming, mWindow, round), round, kRoundRow);
        row.set("lun", 0);
        row.set("jie", 0);
        if (results && mState.joined && mState.winList.isArray()) {
            const Value win = resultOf(mState.winList, round);
            if (win.exists()) row.set("win", win);
            if (win.looseEquals(1)) ++won;
        }
        rows.push_back(row);
    }
    // Written just for a positive count, so that otherwise the 0 set by showHeaders remains.
    if (won > 0)
        mWinLine->setText(Tools::formatLineX(getLanguageStr(kWins, won), GlobalTextStyle::COLOR_W_B_Y_O, 30, 20));
    // The first row carries the mark for a guild that missed the season, and also whenever no
    // results are on show.
    if (!results || !mState.joined) rows.front().set("miss", 1);
    return rows;
}

std::vector<Value> PanelGuildFightSchedule::getArr() {
    const double now = SendAndSelect::serverNowMs();
    const int L = mState.round, J = mState.step;
    if (L == 0 && J == 0 && !mState.excluded) return standByRows(now);
    std::vector<Value> rows;
    // These rows return early, without the "lun" and "jie" that the ordinary rows are given at the
    // end.
    if (mState.excluded) {
        for (int round = 1; round <= Rules::kGuildWarBouts; ++round) {
            rows.push_back(rowAt(Rules::guildWarRoundStart(mTiming, mWindow, round), round, kRoundRow));
        }
        rows.front().set("missAcre", 1);
        return rows;
    }
    // When a round's member sign-up opens. Guild sign-up and matching happen once a season, before
    // round 1; each later round adds a whole bout. With 10 and 5 hours for those two and bouts of
    // 40, round 3 opens 10 + 5 + 80 = 95 hours after the window.
    const auto memberSignUp = [this](int round) {
        return mWindow + mTiming.guildSignUp + mTiming.match + (round - 1) * mTiming.bout();
    };
    // The rounds already over, as one row each: with their result if the guild takes part,
    // otherwise with the missed mark on the first.
    for (int round = 1; round < L; ++round) {
        Value row = rowAt(Rules::guildWarRoundStart(mTiming, mWindow, round), round, kRoundRow);
        if (mState.joined && mState.winList.isArray()) {
            const Value win = resultOf(mState.winList, round);
            if (win.exists()) row.set("win", win);
        } else if (!mState.joined && round == 1) {
            row.set("miss", 1);
        }
        rows.push_back(row);
    }
    // The current round is opened into phases for a guild that takes part, and for any guild in
    // round 1, step 1, when it can still sign up.
    if (mState.joined || (L == 1 && J == 1)) {
        const double q = memberSignUp(L);
        if (L == 1) {
            Value signUp = rowAt(mWindow, Rules::kGuildSignUp, kPhaseRow);
            signUp.set("isGuildBM", mState.joined ? 1 : 0);
            // "delTime" is the instant at which the phase ends, here the start of the matching row
            // that follows.
            signUp.set("delTime", mWindow + mTiming.guildSignUp);
            rows.push_back(signUp);
            Value matching = rowAt(mWindow + mTiming.guildSignUp, Rules::kMatch, kPhaseRow);
            matching.set("association_area", mState.area);
            rows.push_back(matching);
        }
        Value entries = rowAt(q, Rules::kMemberSignUp, kPhaseRow);
        entries.set("delTime", q + mTiming.memberSignUp);
        rows.push_back(entries);
        // Each phase starts where the one before it ends. With 20 hours of member sign-up, 4 of
        // getting ready and 10 of fighting, these rows stand at q + 20, q + 24 and q + 34.
        rows.push_back(rowAt(q + mTiming.memberSignUp, Rules::kGetReady, kPhaseRow));
        Value fight = rowAt(q + mTiming.memberSignUp + mTiming.getReady, Rules::kFight, kPhaseRow);
        if (mState.win.exists()) fight.set("win", mState.win);
        rows.push_back(fight);
        // No interval follows the last round, as there is no further round to wait for.
        if (L <= Rules::kGuildWarBouts - 1) {
            rows.push_back(
                rowAt(q + mTiming.memberSignUp + mTiming.getReady + mTiming.fight, Rules::kInterval, kPhaseRow));
        }
    } else if (L >= 1) {
        // A guild that does not take part sees the current round as a single row, without phases.
        Value row = rowAt(memberSignUp(L), L, kRoundRow);
        if (L == 1) row.set("miss", 1);
        rows.push_back(row);
    }
    // The rounds to come. For a guild in round 3 the list has 2 past rounds, 4 phases and 4 coming
    // rounds, 10 rows in all; in round 1 it has 6 phases and 6 rounds.
    for (int round = L + 1; round <= Rules::kGuildWarBouts; ++round) {
        rows.push_back(rowAt(memberSignUp(round), round, kRoundRow));
    }
    // Every row learns the round and step in force, whatever its own, so that it can compare
    // itself with them.
    for (Value& row : rows) {
        row.set("lun", L);
        row.set("jie", J);
    }
    return rows;
}

void PanelGuildFightSchedule::addTimeLine() {
    // The same height as the list's in update; the two have to change together, or the line no
    // longer ends where the list does.
    const double height = _height - kListTop - 110;
    add(createScale9Image("UI_guildWar_line_0000", 8, height, {3, 3, 2, 2}), {kLineX - 4, kListTop})
        ->setTouchable(false);
    Ref<Image> clock = createImage("UI_guildWar_clock_0000");
    clock->setTouchable(false);
    GlobalFunction::setPivot(clock.get());
    add(clock, {kLineX, kListTop - 4});
    Ref<Image> arrow = createImage("UI_guildWar_arrow_0000");
    arrow->setTouchable(false);
    GlobalFunction::setPivot(arrow.get());
    add(arrow, {kLineX, kListTop + height});
}

void PanelGuildFightSchedule::addActionButton() {
    if (mState.excluded) return;
    // A missing post counts as an ordinary member's, which hides the guild's sign-up button.
    const int post = $userData()[PlayerRecord::attrs][PlayerRecord::association_lv].integerOr(Guild::kMember);
    bool visible = true, greyed = false, glowing = false;
    if (mState.step == Rules::kGuildSignUp) {
        mLabel = mState.joined ? kSignedUp : kSignUp;
        greyed = mState.joined;
        glowing = !mState.joined;
        // Just the leader and vice leader can sign the guild up, so for others the button is
        // hidden.
        visible = post == Guild::kLeader || post == Guild::kViceLeader;
    } else {
        // The second case is the member sign-up. A player already entered sees the inspire label
        // early, and a tap then answers that it is not yet time.
        const bool entered = mState.joined && mData["report"]["member_join"].truthy();
        mLabel = entered ? kInspire : kEnterTeam;
        visible = mState.joined;
        glowing = mState.joined && !entered;
    }
    mButton = make<QOZ_Scale9Button>(getLanguageStr(mLabel), static_cast<int>(kButton.width),
                                     static_cast<int>(kButton.height), QOZ_Scale9Button::BUTTON_GUILDFIGHT0);
    mButton->setName("war_action");
    add(mButton, {(_width - kButton.width) / 2, _height - kButton.height - 24})
        ->onTap(this, &PanelGuildFightSchedule::onBM);
    // Overrides what the step decided, so it has to come before the button is enabled and before
    // the glow, which a greyed button does not get.
    if (mState.noPlay) greyed = true;
    mButton->setEnabled(!greyed);
    if (glowing && !greyed) mButton->showGlow();
    mButton->setVisible(visible);
}

// The refusals come first and do not rely on the button being greyed. After them the label chooses
// the action.
void PanelGuildFightSchedule::onBM() {
    if (mState.noPlay) return popError(getLanguageStr(kNoPlay));
    if (mLabel == kSignedUp) return popError(getLanguageStr(kAlreadySignedUp));
    if (mLabel == kSignUp) {
        // Without a minimum in the settings the least is 0, and a guild of any size may sign up.
        const int least = GuildWar::settings()["need_guild_number"].integerOr(0);
        if ($userGuild["GuildList"]["data"]["member_list"].size() >= least) return signUp();
        return popError(getLanguageStr(kTooFew, least));
    }
    if (mLabel == kEnterTeam) {
        // Set before the pop-up opens, which is given no argument here: the entry type reaches it
        // through the player's data.
        $userData().set("BMtype", kMemberSignUpEntry);
        return showPopUp("center_pvp_elite_battle");
    }
    if (mState.step == Rules::kMemberSignUp && mLabel == kInspire) popError(getLanguageStr(kNotYet));
}

void PanelGuildFightSchedule::signUp() {
    SendServiceAMFFun::send_user_operator_association_war(
        Value::object({{"id", $userData()[PlayerRecord::attrs][PlayerRecord::association_id]},
                       {"type", static_cast<int>(Rules::kGuildSignUp)},
                       {"team", Value::object()}}),
        {}, drawOn(this, &PanelGuildFightSchedule::onRe));
}

/// A refusal is told like a departure and marks nothing.
void PanelGuildFightSchedule::onRe(const Value& reply) {
    if (GuildWar::leftGuild(reply, true)) return;
    // The join is stored first because update reads it: the rebuilt list then has "isGuildBM" at
    // 1. The step is left as it was, so the schedule stays in the sign-up phase.
    mState.joined = true;
    mLabel = kSignedUp;
    mButton->setText(getLanguageStr(kSignedUp));
    mButton->clearGlow();
    mButton->setEnabled(false);
    update();
}

void PanelGuildFightSchedule::addInspireButton() {
    if (!mState.joined || mState.excluded) return;
    mButton = make<QOZ_Scale9Button>(getLanguageStr(kInspire), static_cast<int>(kButton.width),
                                     static_cast<int>(kButton.height), QOZ_Scale9Button::BUTTON_GUILDFIGHT1);
    mButton->setName("war_inspire");
    add(mButton, {(_width - kButton.width) / 2, _height - kButton.height - 24})
        ->onTap(this, &PanelGuildFightSchedule::onClick_btn_GuWu);
    // A missing count does not grey it.
    const bool nobody = mData.has("member_number") && mData["member_number"].numberOr(0) <= 0;
    mButton->setEnabled(!nobody);
    // The glow is for the get-ready step alone; during the fight and the interval the button works
    // without it.
    if (mState.step == Rules::kGetReady && !nobody) mButton->showGlow();
}

void PanelGuildFightSchedule::onClick_btn_GuWu() {
    if (!mButton->enabled()) return popError(getLanguageStr(kNobody));
    SendServiceAMFFun::send_user_get_inspire_data(
        {},
        [](const Value& reply) {
            // This first callback does not touch the panel: it stores the reply for the inspire
            // screens, unless the answer is that the player is in no guild, which would overwrite
            // good data with a refusal.
            if (!reply["data"]["res_code"].looseEquals(Guild::kNotInGuild)) $userGuild.set("GuildFightInspire", reply);
        },
        drawOn(this, [](PanelGuildFightSchedule& shown, const Value& reply) {
            if (GuildWar::leftGuild(reply)) return;
            // "isBM" and "jie" come from the state read when the schedule opened, and just the
            // number of inspirations from the fresh reply.
            showPopUp(PANEL_GUILD_INSPIRE, Value::object({{"isBM", shown.mState.memberJoin},
                                                          {"num", reply["data"]["inspire_num"]},
                                                          {"jie", shown.mState.step}}));
        }));
}

const ScreenTable kScreens{Screen::popUp<PanelGuildFightSchedule, Value>(PANEL_GUILDFIGHT_SCHEDULE)};

}  // namespace
