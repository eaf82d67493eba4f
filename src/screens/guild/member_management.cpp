// The leader's and vice leaders' member list and what can be done to one member: hand the guild over, appoint or
// remove a vice leader, remove the member.

#include "core/clock.h"
#include "core/sort.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/dialogs.h"
#include "game/global/fight_state.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/message_id.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ui/game.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/lists.h"
#include "net/operations.h"
#include "net/request_layer.h"
#include "net/server_clock.h"
#include "rules/player_record.h"
#include "screens/guild/guild_record.h"
#include "screens/guild/management.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::escaped;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kMembers{97688};
constexpr MessageId kNotInGuild{97835}, kNoRight{97819};
constexpr MessageId kCount{97683};
constexpr MessageId kLevel{20514}, kLastSeen{97730}, kAway{97922};
constexpr MessageId kMakeLeader{97698}, kMakeVice{97699}, kNoPosition{97700}, kRemove{97701}, kHasVice{97823};
constexpr MessageId kMemberGone{97999};

// These numbers do double duty: they go to the server as "num", and updateList writes them into
// "association_lv" as the member's new rank. Only -1 is no rank and takes the row out. The
// buttons, the request and both events therefore have to use the same values.
constexpr int kHandOver = 0;
constexpr int kAppointVice = 1;
constexpr int kTakePosition = 3;
constexpr int kRemoveMember = -1;
constexpr double kAwayDays = 7;
constexpr Color kInk = 0x171717;

// The members.

class ItemMemberManage : public ItemBase {
protected:
    void init(const Value& member) override;
    void layoutWH() override { setSize(570, 90); }
    void onTouchENDED() override;
};

// The row is 570 by 90: name, level and rank stand on the upper line at 20, 250 and 400, the last
// login below at 50. The rank is left out when Guild::rankLabel gives an empty text.
void ItemMemberManage::init(const Value& member) {
    setName(concat("managed_", member["uid"].text()));
    add(createScale9Image("UI_guild_bg_2_0000", 570, 90, {40, 30, 210, 50}), {})->setTouchable(false);
    add(GuildManagement::leftText(member["name"].text(), 20, kInk, 220), {20, 6})->setName("name");
    add(GuildManagement::leftText(getLanguageStr(kLevel, member["lv"]), 18, kInk, 100), {250, 6});
    const std::string rank = Guild::rankLabel(member["association_lv"].integer());
    if (!rank.empty()) add(GuildManagement::leftText(rank, 20, 0x8B1A1A, 120), {400, 6})->setName("rank");
    const double lastLogin = member["time"].number();
    // The comparison is strict and in milliseconds: a login six days ago shows its date, one eight
    // days ago shows the away line in red. The "7" in that line's text is passed separately, so it
    // has to change together with kAwayDays.
    const bool away = SendAndSelect::serverNowMs() - lastLogin > kAwayDays * Clock::kDayMs;
    const std::string line =
        away ? getLanguageStr(kAway, "7") : getLanguageStr(kLastSeen, Tools::dateFormat(lastLogin));
    auto state = GlobalTextStyle::getMessageText(
        line, away ? GlobalTextStyle::COLOR_990000 : GlobalTextStyle::COLOR_B_9R_9R_9R, 40, 18);
    state->setName("last_seen");
    state->setTouchable(false);
    add(state, {20, 50});
}

// Lifting the finger at the end of a scroll doesn't count as a tap, and the player's own row opens
// nothing. Otherwise the row's data goes along as the member that the pop-up works on.
void ItemMemberManage::onTouchENDED() {
    if (list() && list()->isScrolling()) return;
    if (data()["uid"].text() == SendAndSelect::$uid) return;
    showPopUp(PANEL_MEM, data());
}

// Opens with a guild reply and keeps its member list at hand. Every later change arrives as
// UPDATE_GUILD_FRIEND_LIST: updateList alters mMembers, then update builds the rows anew, so the
// list needs no second request.
class PanelMemberManage : public PanelBase {
public:
    explicit PanelMemberManage(Value reply) : mGuild(reply["data"]), mMembers(mGuild["member_list"]) {}
    void update() override;

private:
    void initializeHandler() override;
    void updateList(const Event& event);
    void showCount();

    Value mGuild;
    /// The guild record's own list, which every change here alters in place.
    Value mMembers;
    // Set in initializeHandler before the first showCount, which writes to it without a check.
    QOZ_TextField* mCount = nullptr;
};

void PanelMemberManage::initializeHandler() {
    // The reply is the guild as it is now: what a member's pop-up checks, such as whether there is a vice leader
    // already, reads it.
    $userGuild.ensureObject("GuildList").set("data", mGuild);
    setPopPanelBg(getLanguageStr(kMembers), {.height = $center_height_curr - 121.0, .width = 640, .guild = true});
    mCount = GuildManagement::addMemberCount(this, _width);
    showCount();
    update();
    $mEventDispatcher->on(MainEvent::UPDATE_GUILD_FRIEND_LIST, this, &PanelMemberManage::updateList);
}

void PanelMemberManage::showCount() {
    mCount->setText(Tools::clearString(getLanguageStr(kCount, mMembers.size(), GuildManagement::capacityNow())));
}

void PanelMemberManage::update() {
    discard(mList);
    std::vector<Value> rows;
    // Each row is a copy, so a change to mMembers shows only once update has run again.
    for (const Value& member : mMembers.elements()) rows.push_back(member.clone());
    using enum SortOrder;
    // Low rank numbers come first, and within a rank the latest login. Members with rank and time
    // (3, 100), (0, 50) and (3, 200) end up as (0, 50), (3, 200), (3, 100).
    sortOn(rows, {{"association_lv", SortAs::number, ascending}, {"time", SortAs::number, descending}});
    // A guild has its leader at least: a list without members is that of no guild.
    rows.empty() ? setTips(getLanguageStr(kNotInGuild)) : delTips();
    // The list starts at 140 and is 180 shorter than the panel, which leaves 40 free beneath it.
    mList = add(::makeList({600, _height - 180}, ListLayout::vertical(6)), {20, 140});
    mList->setItems(std::move(rows), rowsOf<ItemMemberManage>());
}

// Applies one change, {zone, uid, num, boo}, to the list. It has to give the same result when the
// list already carries the change: setting a rank twice does no harm, and a member already removed
// is simply not found.
void PanelMemberManage::updateList(const Event& event) {
    const Value change = event.data;
    const int num = change["num"].integer();
    // Both uid and zone have to match, so members of different zones who share a uid are kept
    // apart.
    const auto isTarget = [&change](const Value& member) {
        return member["uid"].text() == change["uid"].text() && member["zone"].text() == change["zone"].text();
    };
    // The guild screen below may have changed the same list already.
    showCount();
    for (int i = 0; i < mMembers.size(); ++i) {
        const Value member = mMembers[i];
        if (num == kRemoveMember && isTarget(member)) {
            mMembers.removeAt(i);
            if (change["boo"].looseEquals(1)) showCount();
            // One removal ends the loop. A rank change runs on to the end, because a handover
            // touches two members, the own one and the target, in whichever order they stand.
            break;
        }
        if (num == kHandOver && Guild::isOwn(member)) member.set("association_lv", Guild::kMember);
        if (isTarget(member)) member.set("association_lv", num);
    }
    update();
}

/// What can be done to one member.
class PanelMem_Manage : public PanelBase {
public:
    explicit PanelMem_Manage(Value member) : mMember(std::move(member)) {}

private:
    void initializeHandler() override;
    void onClick_GuildBtn(int action);
    void onRe(const Value& reply);

    Value mMember;
    // Written when the question is confirmed, not at the tap. onRe reads it for the success text
    // and for the "num" of the events.
    int mAction = kHandOver;
};

// One line per button, in the order they stand from top to bottom: the action, its label, the
// button's name, the question asked before and the notice shown after success.
const struct {
    int action;
    MessageId label;
    const char* name;
    MessageId ask;
    MessageId done;
} kActions[]{{kHandOver, kMakeLeader, "btn_make_leader", 97746, 97749},
             {kAppointVice, kMakeVice, "btn_make_vice", 97752, 97753},
             {kTakePosition, kNoPosition, "btn_no_position", 97748, 97750},
             {kRemoveMember, kRemove, "btn_remove", 97747, 97751}};

// The action has to be one of kActions, since the result of the search is dereferenced as it is.
const auto& actionOf(int action) {
    return *std::ranges::find(kActions, action, &std::remove_cvref_t<decltype(kActions[0])>::action);
}

void PanelMem_Manage::initializeHandler() {
    setPopPanelBg(getLanguageStr(kMembers), {.height = 460, .width = 420, .guild = true});
    const int own = $userData()[PlayerRecord::attrs][PlayerRecord::association_lv].integerOr(Guild::kMember);
    const int theirs = mMember["association_lv"].integer();
    const bool self = mMember["uid"].text() == SendAndSelect::$uid;
    double y = 100;
    for (const auto& entry : kActions) {
        // A leader may use every button on anyone but a leader. A vice leader gets only the
        // removal, and not on himself or the leader; for an ordinary member all buttons stay
        // disabled. A vice leader who opens a member of rank 3 thus sees three disabled buttons
        // and an active last one.
        bool active = own == Guild::kLeader && theirs != Guild::kLeader;
        if (own == Guild::kViceLeader && !self && theirs != Guild::kLeader) active = entry.action == kRemoveMember;
        auto button =
            GuildManagement::guildButton(entry.label, entry.name, {190, 70}, QOZ_Scale9Button::BUTTON_GUILD_AMEND);
        button->setEnabled(active);
        add(button, {Guild::popUpLeft(_width) + (_width - 190) / 2, y})->onTap(this, [this, action = entry.action] {
            onClick_GuildBtn(action);
        });
        // Buttons of 70 with a step of 80 start at 100, 180, 260 and 340, so the last ends at 410
        // in the panel of 460.
        y += 80;
    }
}

// Checks the rights again at the tap, because the player's own rank may have changed since the
// buttons were enabled. Ranks count upwards from the leader, so anything above kViceLeader has no
// right here.
void PanelMem_Manage::onClick_GuildBtn(int action) {
    const int own = $userData()[PlayerRecord::attrs][PlayerRecord::association_lv].integerOr(Guild::kMember);
    const bool self = mMember["uid"].text() == SendAndSelect::$uid;
    if (mMember["association_lv"].integer() == Guild::kLeader) return GuildManagement::showMessage(kNoRight);
    if (own == Guild::kViceLeader && (self || action != kRemoveMember)) return GuildManagement::showMessage(kNoRight);
    if (own > Guild::kViceLeader) return GuildManagement::showMessage(kNoRight);
    if (self && mMember["zone"].text() == $mServiceID) return;
    // A guild has one vice leader at a time. The check reads the shared guild list rather than
    // mMember, which knows only its own rank.
    if (action == kAppointVice) {
        for (const Value& member : $userGuild["GuildList"]["data"]["member_list"].elements()) {
            if (member["association_lv"].integer() == Guild::kViceLeader) return GuildManagement::showMessage(kHasVice);
        }
    }
    const auto& entry = actionOf(action);
    const std::string ask =
        Tools::formatLineX(getLanguageStr(entry.ask, escaped(mMember["name"])), GlobalTextStyle::COLOR_W_Y_Y_G);
    popAlert(
        getLanguageStr(entry.label), ask,
        askTo(whileAlive(this,
                         [this, action] {
                             mAction = action;
                             SendServiceAMFFun::send_user_modify_association(
                                 Value::object({{"zone", mMember["zone"]}, {"uid", mMember["uid"]}, {"num", action}}),
                                 {}, drawOn(this, &PanelMem_Manage::onRe));
                         })),
        {.guild = true});
}

// A reply without data leaves the pop-up open and changes nothing. With data, each result ends in
// closeSelf, refusals included.
void PanelMem_Manage::onRe(const Value& reply) {
    const Value data = reply["data"];
    if (!data.exists()) return;
    const Value target = Value::object({{"zone", mMember["zone"]}, {"uid", mMember["uid"]}});
    switch (data["res_code"].integerOr(0)) {
        case Guild::kDone: {
            popError(getLanguageStr(actionOf(mAction).done, escaped(mMember["name"])), true);
            if (mAction == kHandOver) {
                // The own rank drops before the events go out, so that whoever redraws on them
                // already reads the player as an ordinary member.
                $userData()[PlayerRecord::attrs].set(PlayerRecord::association_lv, Guild::kMember);
                $mEventDispatcher->dispatch(MainEvent::UPDATA_MANAGER, mMember);
            }
            Guild::announce(Value::object(
                {{"flag", Guild::kRankChanged}, {"zone", target["zone"]}, {"uid", target["uid"]}, {"num", mAction}}));
            $mEventDispatcher->dispatch(
                MainEvent::UPDATE_GUILD_FRIEND_LIST,
                Value::object({{"zone", target["zone"]}, {"uid", target["uid"]}, {"num", mAction}, {"boo", 1}}));
            break;
        }
        case Guild::kNotInGuild:
            GuildManagement::showMessage(kNotInGuild);
            Guild::announceReload();
            break;
        case Guild::kNoRight: GuildManagement::showMessage(kNoRight); break;
        default:
            // Any other result is treated as the member being gone: the list is told to remove the
            // row, whatever action was asked for.
            GuildManagement::showMessage(kMemberGone);
            $mEventDispatcher->dispatch(
                MainEvent::UPDATE_GUILD_FRIEND_LIST,
                Value::object({{"zone", target["zone"]}, {"uid", target["uid"]}, {"num", kRemoveMember}, {"boo", 1}}));
    }
    closeSelf();
}

// PANEL_MEMBERMANAGE is opened with a whole guild reply, PANEL_MEM with a single member.
const ScreenTable kScreens{
    Screen::popUp<PanelMemberManage, Value>(PANEL_MEMBERMANAGE),
    Screen::popUp<PanelMem_Manage, Value>(PANEL_MEM),
};

}  // namespace
