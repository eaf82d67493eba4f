// The leader's and vice leaders' pop-ups: the management menu and the join applications, and what the member list
// beside them shares with them.

#include "screens/guild/management.h"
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

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::escaped;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kManagerTitle{97686}, kApplications{97687}, kMembers{97688}, kRecruit{97691};
constexpr MessageId kNotice{97689}, kSettings{97690}, kDissolve{97692}, kAskDissolve{97754}, kOthersLeft{97745};
constexpr MessageId kDissolved{97786}, kNotInGuild{97835}, kNoRight{97819};
constexpr MessageId kApplyTitle{97682}, kCount{97683}, kPower{97789}, kRefuse{97721}, kAccept{95012};
constexpr MessageId kNoApplicants{97722}, kAdmitted{97735}, kRefused{97820}, kAnswerGone{97828}, kAnswerNoRight{97829};
constexpr MessageId kLevel{20514};

// The server's answer to a dissolve request while the guild still has other members; delGuild
// shows the matching message.
constexpr int kDissolveRefused = -3;
constexpr Color kInk = 0x171717;

// Sends the number of open applications to whoever listens. The management menu reacts to 0 alone,
// by taking its badge away.
void announceApplications(int pending) {
    $mEventDispatcher->dispatch(MainEvent::UPDATE_AVATARSOUL_TAG, Value::object({{"length", pending}}));
}

}  // namespace

namespace GuildManagement {

void showMessage(MessageId id) {
    popError(getLanguageStr(id), true);
}

// Reads the level from the guild data held in $userGuild, not from a reply, so it is only as fresh
// as that data.
int capacityNow() {
    return Guild::capacityOf($userGuild["GuildList"]["data"]["association_info"]["level"]);
}

Ref<QOZ_Scale9Button> guildButton(MessageId label, std::string_view name, Size size, std::string_view skin) {
    auto button = make<QOZ_Scale9Button>(getLanguageStr(label), static_cast<int>(size.width),
                                         static_cast<int>(size.height), skin);
    // The name is more than a label: PanelGuildManager::onClick_GuildBtn picks both the button and
    // its action by it.
    button->setName(std::string(name));
    button->setFontSize(21);
    return button;
}

// The box is 12 taller than the font size, so size 18 gives a height of 30. The field takes no
// touches.
Ref<TextField> leftText(std::string text, double size, Color color, double width) {
    Ref<TextField> field = createTextField(width, size + 12, std::move(text), {}, size, color);
    field->setHAlign(HAlign::left);
    field->setTouchable(false);
    return field;
}

// Centres a plate 300 wide and lays an empty text over it; in a panel 640 wide that is 170 from
// the pop-up's left edge. The caller fills in the text. The returned pointer does not own the
// field, which lives on in the panel.
QOZ_TextField* addMemberCount(Container* panel, double width) {
    const Point at{Guild::popUpLeft(width) + (width - 300) / 2, 86};
    panel->add(createScale9Image("UI_guild_bg_4_0000", 300, 40, {20, 12, 80, 16}), at)->setTouchable(false);
    Ref<QOZ_TextField> count = make<QOZ_TextField>("", 300, 40);
    count->setName("member_count");
    count->setFontColor(0xFFF0D0);
    count->setFontSize(20);
    return panel->add(count, at);
}

}  // namespace GuildManagement

namespace {

// The management menu.

class PanelGuildManager : public PanelBase {
public:
    // A request without a rank counts as that of an ordinary member, so missing data never gives a
    // leader's buttons.
    explicit PanelGuildManager(Value request)
        : mRank(request["lv"].integerOr(Guild::kMember)), mGuild(request["data"]) {}

private:
    void initializeHandler() override;
    void onClick_GuildBtn(std::string_view name);
    void onReAppFun(const Value& reply);
    void onReGuildfun(const Value& reply);
    void delGuild(const Value& reply);

    int mRank;
    Value mGuild;
    // Kept in the order of the table in initializeHandler; the badge relies on the applications
    // button being first.
    std::vector<QOZ_Scale9Button*> mButtons;
    // Stays null when no application was waiting as the menu opened, so each use checks it.
    DisplayObject* mBadge = nullptr;
};

void PanelGuildManager::initializeHandler() {
    setPopPanelBg(getLanguageStr(kManagerTitle), {.height = 570, .width = 420, .guild = true});
    // Without a guild there is nothing to manage: the player is told, the news goes out and the
    // menu closes before any button or listener is set up.
    if (mGuild["data"]["flag"].looseEquals(0)) {
        GuildManagement::showMessage(kNotInGuild);
        Guild::announce(Value::object({{"flag", Guild::kOutOfGuild}}));
        return closeSelf();
    }
    // One row per button, from top to bottom. viceMay says whether the button stays enabled for
    // someone who is not the leader.
    const struct {
        MessageId label;
        const char* name;
        bool viceMay;
    } buttons[]{{kApplications, "btn_name_request_access", true}, {kMembers, "btn_name_member_manage", true},
                {kRecruit, "btn_name_release_info", true},        {kNotice, "btn_name_amend_notice", true},
                {kSettings, "btn_name_guild_set", false},         {kDissolve, "btn_name_dissolve_guild", false}};
    double y = 100;
    for (const auto& [label, name, viceMay] : buttons) {
        const bool last = std::string_view(name) == "btn_name_dissolve_guild";
        // The dissolve button is set a little apart. The first five stand at 100, 176, 252, 328
        // and 404, and this one at 490 instead of 480; being 65 high, it ends at 555 in a frame of
        // 570.
        if (last) y += 10;
        auto button =
            GuildManagement::guildButton(label, name, {190, last ? 65.0 : 70.0},
                                         last ? QOZ_Scale9Button::BUTTON_STONE : QOZ_Scale9Button::BUTTON_GUILD_AMEND);
        // Only the leader is told apart here. Every other rank gets the viceMay buttons, which
        // leaves settings and dissolving disabled.
        button->setEnabled(mRank == Guild::kLeader || viceMay);
        QOZ_Scale9Button* placed = add(button, {Guild::popUpLeft(_width) + (_width - 190) / 2, y});
        // The captured view points at a string literal from the table, so it stays valid after the
        // local table is gone.
        placed->onTap(this, [this, name = std::string_view(name)] { onClick_GuildBtn(name); });
        mButtons.push_back(placed);
        y += 76;
    }
    // The number comes from the stored guild data and decides only whether the badge appears, not
    // what it shows.
    if ($userGuild["GuildList"]["data"]["association_info"]["association_application"].integer() > 0) {
        Ref<Container> badge = getTagPopTip(1, false);
        badge->setName("applications_badge");
        mBadge = add(badge, {mButtons[0]->x() + mButtons[0]->width() - 24, mButtons[0]->y() - 6});
    }
    // The badge goes when the news says that no application is left; a length of 3 changes
    // nothing. The stored number is set to 0 as well, otherwise the menu would show the badge
    // again when next opened.
    $mEventDispatcher->on(MainEvent::UPDATE_AVATARSOUL_TAG, this, [this](const Event& event) {
        if (!mBadge || !mBadge->visible() || !event.data["length"].looseEquals(0)) return;
        $userGuild["GuildList"]["data"]["association_info"].set("association_application", 0);
        mBadge->setVisible(false);
    });
    // After a hand-over of the leadership nothing here is the player's any more.
    $mEventDispatcher->on(MainEvent::UPDATA_MANAGER, this, [this] {
        for (QOZ_Scale9Button* button : mButtons) button->setEnabled(false);
        if (mBadge) mBadge->setVisible(false);
    });
}

// Each button either sends a request, whose reply handler then opens the next pop-up, or opens a
// pop-up directly. Dissolving is what remains after all the other names, so a new button needs its
// own branch above that part.
void PanelGuildManager::onClick_GuildBtn(std::string_view name) {
    const auto found = std::ranges::find(mButtons, name, [](QOZ_Scale9Button* button) { return button->name(); });
    // A tap on a disabled button is answered with a message and goes no further. This also covers
    // the buttons switched off after a hand-over of the leadership.
    if (found != mButtons.end() && !(*found)->enabled()) return GuildManagement::showMessage(kNoRight);
    if (name == "btn_name_request_access") {
        return SendServiceAMFFun::send_user_get_apply_info(Value::object(), {},
                                                           drawOn(this, &PanelGuildManager::onReAppFun));
    }
    if (name == "btn_name_member_manage") {
        return SendServiceAMFFun::send_user_associatione_is(Value::object(), Guild::storeMembership,
                                                            drawOn(this, &PanelGuildManager::onReGuildfun));
    }
    if (name == "btn_name_release_info" || name == "btn_name_amend_notice") {
        // The two editing pop-ups receive a callback with which they can close this menu; the
        // settings pop-up below gets none.
        const Guild::OpenedFromManager opener{whileAlive(this, [this] { closeSelf(); })};
        return showPopUp(name == "btn_name_release_info" ? PANEL_GUILD_RELEASE_INFO : PANEL_GUILD_AMEND_NOTICE, opener);
    }
    if (name == "btn_name_guild_set") return showPopUp(PANEL_GUILD_SET);
    // The stored member list must hold exactly the leader. With three members the message appears
    // and the question is never asked. The server checks again, and delGuild handles its refusal.
    if ($userGuild["GuildList"]["data"]["member_list"].size() != 1) return GuildManagement::showMessage(kOthersLeft);
    popAlert(getLanguageStr(kDissolve), getLanguageStr(kAskDissolve),
             askTo(whileAlive(this,
                              [this] {
                                  // The request leaves only from the dialog's callback, so opening
                                  // the question changes nothing by itself.
                                  SendServiceAMFFun::send_user_over_association(
                                      Value::object(), {}, drawOn(this, &PanelGuildManager::delGuild));
                              })),
             {.guild = true});
}

// Opens the applications when the server grants them. A player who has left the guild meanwhile is
// told so and the menu closes, whereas a missing right leaves it open.
void PanelGuildManager::onReAppFun(const Value& reply) {
    const Value data = reply["data"];
    switch (data["res_code"].integerOr(0)) {
        case Guild::kDone:
            showPopUp(PANEL_GUILDAPPLY, reply);
            // The server's number may be newer than the stored one. At 0 the news takes this
            // menu's own badge away through the listener set up in initializeHandler.
            if (data["association_info"]["association_application"].looseEquals(0)) announceApplications(0);
            return;
        case Guild::kNotInGuild:
            GuildManagement::showMessage(kNotInGuild);
            Guild::announceReload();
            return closeSelf();
        case Guild::kNoRight: return GuildManagement::showMessage(kNoRight);
        default: return;
    }
}

void PanelGuildManager::onReGuildfun(const Value& reply) {
    // Only flag 1 opens the member list; any other value, or none, is treated as being out of the
    // guild.
    if (reply["data"]["flag"].looseEquals(1)) return showPopUp(PANEL_MEMBERMANAGE, reply);
    GuildManagement::showMessage(kNotInGuild);
    Guild::announce(Value::object({{"flag", Guild::kOutOfGuild}}));
    closeSelf();
}

/// Only the leader of a guild of one dissolves it; a refusal for want of the right changes nothing.
void PanelGuildManager::delGuild(const Value& reply) {
    // A reply without data must stop here. Its code would read as 0 and could reach the default
    // branch below, which ends the membership.
    if (!reply["data"].exists()) return;
    switch (reply["data"]["res_code"].integerOr(0)) {
        case Guild::kNotInGuild: GuildManagement::showMessage(kNotInGuild); return Guild::announceReload();
        case Guild::kNoRight: return GuildManagement::showMessage(kNoRight);
        // Others are still in the guild although the stored list showed one member, so the stored
        // data is out of date and a reload is announced.
        case kDissolveRefused: GuildManagement::showMessage(kOthersLeft); return Guild::announceReload();
        // Every code not named above counts as success. The membership is forgotten before the
        // news goes out, so that listeners do not still find the old one.
        default:
            Guild::forgetMembership();
            Guild::announce(Value::object({{"flag", Guild::kOutOfGuild}}));
            closeSelf();
            return GuildManagement::showMessage(kDissolved);
    }
}

// The join applications.

class ItemGuildApply : public ItemBase {
protected:
    void init(const Value& applicant) override;
    void layoutWH() override { setSize(570, 100); }

private:
    void onLineUp();
    void onTerget(bool admit);
};

// A free function and not a method of the row, because the list may be rebuilt and the row gone
// before the reply arrives. What it needs comes from the reply alone.
void onAnswered(const Value& reply);

// Lays out one applicant: texts on the left, the two answer buttons on the right, and a tap area
// over the rest.
void ItemGuildApply::init(const Value& applicant) {
    setName(concat("applicant_", applicant["uid"].text()));
    add(createScale9Image("UI_guild_bg_2_0000", 570, 105, {40, 30, 210, 50}), {})->setTouchable(false);
    add(GuildManagement::leftText(applicant["name"].text(), 22, kInk, 220), {20, 8})->setName("name");
    add(GuildManagement::leftText(getLanguageStr(kLevel, applicant["lv"]), 18, kInk, 100), {20, 54});
    add(GuildManagement::leftText(getLanguageStr(kPower, Tools::formateNum(applicant["power"].number())), 18, kInk,
                                  140),
        {120, 54});
    Ref<Image> vip = getVipImg(applicant["vip_lv"].integer(), applicant["uid"].text());
    // The picture is always created and placed; checkIOSvip decides only whether it can be seen.
    vip->setVisible(checkIOSvip());
    vip->setScale(0.6);
    vip->setTouchable(false);
    add(vip, {250, 14});
    auto refuse = GuildManagement::guildButton(kRefuse, "btn_name_del", {80, 50}, QOZ_Scale9Button::BUTTON_GUILD_RED);
    // Refuse covers x 475 to 555 and accept 385 to 465, which leaves 10 between them.
    add(refuse, {570 - 95, 26})->onTap(this, [this] { onTerget(false); });
    auto accept = GuildManagement::guildButton(kAccept, "btn_name_sure", {80, 50}, QOZ_Scale9Button::BUTTON_NO_GUILD);
    add(accept, {570 - 185, 26})->onTap(this, [this] { onTerget(true); });
    // The rest of the row shows the applicant's line-up.
    auto area = make<QOZ_Scale9Button>("", 570 - 2 * 80 - 25, 100, QOZ_Scale9Button::BUTTON_NULL, false);
    area->setName("applicant_line_up");
    add(area, {0, 0})->onTap(this, &ItemGuildApply::onLineUp);
}

void ItemGuildApply::onLineUp() {
    // A touch that is moving the list must not open the line-up.
    if (isListScrolling()) return;
    const Value applicant = data();
    // The line-up screen is opened by its id alone, so the rival has to be in place before
    // showPopUp is called.
    $pvp_rival = Value::object({{"data", applicant["avatars"]}, {"name", applicant["name"]}, {"lv", applicant["lv"]}});
    showPopUp(EQUIP_FUN_CHANGE_PVP);
}

// Sends the answer, with flag 1 to admit and 0 to refuse. The uid goes together with the zone, the
// same pair by which onUpdateList finds the applicant again.
void ItemGuildApply::onTerget(bool admit) {
    const Value applicant = data();
    SendServiceAMFFun::send_user_join_association(
        Value::object({{"uid", applicant["uid"]}, {"flag", admit ? 1 : 0}, {"zone", applicant["zone"]}}), onAnswered);
}

// The panel keeps its own list of applicants. Rows send the answers, onAnswered turns each reply
// into news, and onUpdateList removes the applicant and draws the list again.
class PanelGuildApply : public PanelBase {
public:
    explicit PanelGuildApply(Value reply) : mReply(std::move(reply)) {}
    void update() override;

private:
    void initializeHandler() override;
    void onUpdateList(const Event& event);
    void showCount(int members, int capacity);

    Value mReply;
    std::vector<Value> mMember;
    QOZ_TextField* mCount = nullptr;
    // Set only while the list is empty.
    DisplayObject* mHint = nullptr;
};

void PanelGuildApply::initializeHandler() {
    setPopPanelBg(getLanguageStr(kApplyTitle), {.height = $center_height_curr - 121.0, .width = 640, .guild = true});
    const Value data = mReply["data"];
    mCount = GuildManagement::addMemberCount(this, _width);
    // At opening the reply's own guild level gives the limit; later counts take the guild screen's.
    showCount(data["num"].integer(), Guild::capacityOf(data["association_info"]["level"]));
    // The applicants must be stored before update, which draws from mMember and not from the
    // reply.
    mMember = data["member"].elements();
    update();
    $mEventDispatcher->on(MainEvent::UPDATE_GUILD_MEMBER_LIST, this, &PanelGuildApply::onUpdateList);
}

void PanelGuildApply::showCount(int members, int capacity) {
    mCount->setText(Tools::clearString(getLanguageStr(kCount, members, capacity)));
}

// Shows either the list or the hint, never both, and removes whatever the previous call left.
void PanelGuildApply::update() {
    discard(mList);
    if (mHint) mHint->dispose();
    // Cleared after disposal, so that a later update does not dispose of the same hint twice.
    mHint = nullptr;
    std::vector<Value> rows;
    // Sorting works on clones, so mMember keeps the order in which the server sent it.
    for (const Value& applicant : mMember) rows.push_back(applicant.clone());
    using enum SortOrder;
    sortOn(rows, {{"application_time", SortAs::number, descending}});
    if (rows.empty()) {
        Ref<TextField> hint = createTextField(_width, 60, getLanguageStr(kNoApplicants), {}, 24, 0xFFF0D0);
        hint->setName("no_applicants");
        // The hint is 60 high, so taking 30 off the middle centres it.
        mHint = add(hint, {0, _height / 2 - 30});
        return;
    }
    mList = add(::makeList({600, _height - 180}, ListLayout::vertical(6)), {20, 140});
    mList->setItems(std::move(rows), rowsOf<ItemGuildApply>());
}

/// After an admission the header counts the guild screen's members and the one admitted; the guild screen looks at
/// the guild again on the same news.
void PanelGuildApply::onUpdateList(const Event& event) {
    const Value change = event.data;
    const auto found = std::ranges::find_if(mMember, [&change](const Value& applicant) {
        return applicant["uid"].text() == change["uid"].text() && applicant["zone"].text() == change["zone"].text();
    });
    // News about someone who is not in this list is ignored, and the header and rows stay as they
    // are.
    if (found == mMember.end()) return;
    // The applicant goes whatever the outcome: admitted, refused or failed. Only boo 1 also
    // changes the count.
    mMember.erase(found);
    if (change["boo"].looseEquals(1)) {
        // With 11 members in the stored list the header shows 12, because that list does not yet
        // hold the one admitted.
        showCount($userGuild["GuildList"]["data"]["member_list"].size() + 1, GuildManagement::capacityNow());
    }
    update();
}

// Handles the reply to either answer in three steps: a message to the player, the number of
// applications left, and the news that lets the panel drop the row.
void onAnswered(const Value& reply) {
    const Value data = reply["data"];
    // The reply carries the request's parameters in params; they tell which answer was given and
    // to whom.
    const bool admitted = reply["params"]["flag"].looseEquals(1);
    // Stays at -1 unless an admission succeeded, so a refusal or an error never raises the member
    // count.
    int boo = -1;
    // A player who may answer no more has nothing left to be told of.
    switch (data["res_code"].integerOr(0)) {
        case Guild::kDone:
            GuildManagement::showMessage(admitted ? kAdmitted : kRefused);
            if (admitted) boo = 1;
            // The server's remaining number is passed on as it is; when the last application is
            // answered it is 0 and the menu's badge goes.
            announceApplications(data["association_info"]["association_application"].integer());
            break;
        case Guild::kNotInGuild:
            GuildManagement::showMessage(kAnswerGone);
            announceApplications(0);
            break;
        case Guild::kNoRight:
            GuildManagement::showMessage(kAnswerNoRight);
            announceApplications(0);
            break;
        // Other codes show no message, yet the news below is still sent.
        default: break;
    }
    // Sent after every reply, with the uid and zone of the request, so that onUpdateList can find
    // the row.
    Guild::announce(Value::object({{"flag", Guild::kApplicantAnswered},
                                   {"uid", reply["params"]["uid"]},
                                   {"zone", reply["params"]["zone"]},
                                   {"boo", boo}}));
}

const ScreenTable kScreens{
    Screen::popUp<PanelGuildManager, Value>(PANEL_GUILD_MANAGER),
    Screen::popUp<PanelGuildApply, Value>(PANEL_GUILDAPPLY),
};

}  // namespace
