// A member's first tab: the guild's icon, name, level, number and members, the four ways into the log, the
// management, the rankings and the altar, the notice, and one row for each member, who may be worshipped or, on the
// player's own row, left.

#include <cmath>

#include "core/sort.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/fixed_texts.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/message_id.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ui/item_base.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "net/operations.h"
#include "net/request_layer.h"
#include "rules/player_record.h"
#include "screens/guild/guild_pages.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::escaped;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kLevel{20514}, kNumber{97724}, kMembers{97723}, kNotice{97729}, kNoNotice{97927};
constexpr MessageId kManage{97727}, kLog{97728}, kRankings{97725}, kAltar{97726}, kHelp{97850};
constexpr MessageId kNoRight{97819}, kNotInGuild{97835};
constexpr MessageId kLeave{97732}, kWorship{97733}, kWorshipped{97937};
constexpr MessageId kLeaveAsk{97825}, kAlreadyWorshipped{97938}, kNotHigher{97822}, kNoWorshipsLeft{97801};
constexpr MessageId kLeft{97821}, kCannotLeave{97923};

/// The notice's heading when the guild has none, as the guild settings' own language writes it.
constexpr char kNoticeHeading[] = "公會公告：";
constexpr MessageId kNoticeHeadingInEnglish{98170};
constexpr char kLeaveHero[] = "A_1001_3";

constexpr Size kFunctionButton{140, 64};
// The right edge of the two button columns; `addFunctionButtons` counts leftwards from it.
constexpr double kButtonsRight = 636;
constexpr double kButtonGap = 6;
constexpr Point kIcon{14, 18};
constexpr double kTextX = 108;
constexpr double kNoticeY = 148;
// Everything above this line is header and notice; the member list takes the rest of the area's
// height.
constexpr double kListTop = 206;
constexpr Size kRow{600, 96};
// Measured within the row. The tappable area for the member's pop-up is cut off 10 before its left
// edge.
constexpr Rect kActionButton{470, 18, 115, 60};
constexpr Color kInk = 0xFFF0D0;
constexpr Color kRowInk = 0x171717;
constexpr Color kNoticeInk = 0xFFCC66;
constexpr double kHelpWidth = 150;
constexpr double kVipScale = 0.6;
constexpr double kVipGap = 10;

/// Uids may come as numbers or as texts.
bool isWorshipped(const Value& row) {
    // The list is the player's own, copied into each row by `addMembers`, and names the members
    // that the player has already worshipped.
    for (const Value& uid : row["worship_info"]["member_worship_user_list"].elements()) {
        if (uid.text() == row["uid"].text()) return true;
    }
    return false;
}

int worshipsAllowed() {
    return Guild::settings()["member_worship_times"].integer();
}

bool worshipsLeft(const Value& row) {
    // The count is the player's, not the member's, so when it reaches the allowance worship closes
    // on all rows together.
    return row["worship_info"]["member_worship_count"].integer() < worshipsAllowed();
}

bool isAbovePlayer(const Value& row) {
    // An equal level is not enough: a player of level 50 may worship level 51 but not 50.
    return row["lv"].integer() > $userData()[PlayerRecord::lv].integer();
}

/// The guild coins change only when the reply carries them as a count.
void onLeft(const Value& reply) {
    // Done before the code is looked at, so the coins are brought up to date even when leaving was
    // refused.
    PlayerRecord::storeIfFits($userData()[PlayerRecord::attrs], PlayerRecord::association_gold,
                              reply["data"][PlayerRecord::association_gold]);
    // Uid and zone name the player as the one who is out, in the same pair by which `isOwn`
    // recognises a record.
    const Value params =
        Value::object({{"flag", Guild::kOutOfGuild}, {"uid", SendAndSelect::$uid}, {"zone", $mServiceID}});
    switch (reply["data"]["res_code"].integerOr(0)) {
        // Success and "not in a guild" end alike, with the record cleared and the screen told;
        // only the message differs. A refusal leaves the membership in place and reloads the tab.
        case Guild::kDone:
            Guild::forgetMembership();
            popError(getLanguageStr(kLeft));
            return Guild::announce(params);
        case Guild::kNotInGuild:
            Guild::forgetMembership();
            popError(getLanguageStr(kNotInGuild));
            return Guild::announce(params);
        case Guild::kNoRight: popError(getLanguageStr(kCannotLeave)); return Guild::announceReload();
        default: return;
    }
}

// One member's row. Its data is a copy of the member record, to which `addMembers` has added the
// player's `worship_info`, so the row can decide by itself what its button offers.
class ItemGuildPanel : public ItemBase {
protected:
    void init(const Value& row) override;
    void layoutWH() override { setSize(kRow.width, kRow.height); }

private:
    void onTouch();
    void setFunBtnUI(MessageId label, std::string_view skin);
    void onWorshipBtn();
    void askToLeave();

    // Owned by the row and replaced whole whenever `setFunBtnUI` runs.
    QOZ_Scale9Button* mButton = nullptr;
    bool mIsOwn = false;
};

void ItemGuildPanel::init(const Value& row) {
    // Set first, because `setFunBtnUI` and both tap handlers depend on it.
    mIsOwn = Guild::isOwn(row);
    setName(concat("member_", row["uid"].text()));
    const int rank = row["association_lv"].integer();
    // The list is the newest source of the player's rank, so drawing the own row also corrects the
    // record.
    if (mIsOwn) $userData()[PlayerRecord::attrs].set(PlayerRecord::association_lv, rank);
    add(createScale9Image("UI_guild_bg_2_0000", kRow.width, kRow.height, {40, 30, 210, 50}), {});
    const auto text = [this](std::string shown, double size, Color color, Rect box) {
        Ref<TextField> field = createTextField(box.width, box.height, std::move(shown), {}, size, color);
        field->setHAlign(HAlign::left);
        field->setTouchable(false);
        return add(field, {box.x, box.y});
    };
    text(row["name"].text(), 20, kRowInk, {24, 10, 260, 34})->setName("name");
    constexpr Rect kLevelBox{24, 52, 110, 30};
    const TextField* level = text(getLanguageStr(kLevel, row["lv"]), 18, kRowInk, kLevelBox);
    Ref<Image> vip = getVipImg(row["vip_lv"].integer(), row["uid"].text());
    // The badge is built and placed even where VIP is not shown; it is only made invisible.
    vip->setVisible(checkIOSvip());
    vip->setTouchable(false);
    vip->setScale(kVipScale);
    // The badge stands beside the level, on the level's line, whichever point of it is its pivot.
    const Point pivot = vip->pivot();
    // Position refers to the pivot, so the scaled pivot is added back to bring the left edge to
    // the wanted place. With a level text 50 wide the edge belongs at 24 + 50 + 10 = 84; a pivot
    // at 20 adds 20 * 0.6 = 12, so x is 96.
    add(vip, {kLevelBox.x + level->textWidth() + kVipGap + pivot.x * kVipScale,
              kLevelBox.y + (kLevelBox.height - vip->height()) / 2 + pivot.y * kVipScale});
    const std::string rankLabel = Guild::rankLabel(rank);
    if (!rankLabel.empty()) text(rankLabel, 20, 0x8B1A1A, {300, 14, 130, 34})->setName("rank");
    // The row but its button opens the member's pop-up.
    auto area = make<QOZ_Scale9Button>("", kActionButton.x - 10, kRow.height, QOZ_Scale9Button::BUTTON_NULL, false);
    area->setName("member_area");
    // Covers x from 0 to 460, while the button starts at 470, so a tap meets only one of them.
    add(area, {0, 0})->onTap(this, &ItemGuildPanel::onTouch);
    // A leader cannot leave this way. The leader's own row goes on to the worship branches, and
    // `setFunBtnUI` then hides its button.
    const bool leaves = mIsOwn && rank != Guild::kLeader;
    if (leaves) {
        setFunBtnUI(kLeave, QOZ_Scale9Button::BUTTON_GUILD_RED);
    } else if (isWorshipped(row)) {
        setFunBtnUI(kWorshipped, QOZ_Scale9Button::BUTTON_NO_GUILD);
        mButton->setEnabled(false);
    } else {
        setFunBtnUI(kWorship, QOZ_Scale9Button::BUTTON_NO_GUILD);
    }
}

// Makes the button anew with its label and skin. All of its forms share one tap handler, which
// works out from the row's data what the tap means, so the label and `onWorshipBtn` must follow
// the same conditions.
void ItemGuildPanel::setFunBtnUI(MessageId label, std::string_view skin) {
    if (mButton) mButton->dispose();
    auto button = make<QOZ_Scale9Button>(getLanguageStr(label), static_cast<int>(kActionButton.width),
                                         static_cast<int>(kActionButton.height), skin);
    button->setFontSize(22);
    button->setName("member_action");
    mButton = add(button, {kActionButton.x, kActionButton.y});
    mButton->onTap(this, &ItemGuildPanel::onWorshipBtn);
    const Value row = data();
    if (mIsOwn && row["association_lv"].integer() == Guild::kLeader) mButton->setVisible(false);
    // Worship is greyed out when the player has none left or the member's level is not higher. The
    // label is compared so that leaving stays possible whatever the worship count.
    if (label == kWorship && (!worshipsLeft(row) || !isAbovePlayer(row))) mButton->setEnabled(false);
}

// Goes through the reasons against worship in turn, each with its own message, although the button
// is normally disabled for them. The player's own row turns off to leaving before the count and
// the levels are tested, as they say nothing about leaving.
void ItemGuildPanel::onWorshipBtn() {
    const Value row = data();
    if (isWorshipped(row)) return popError(getLanguageStr(kAlreadyWorshipped));
    if (mIsOwn) return askToLeave();
    if (!worshipsLeft(row)) return popError(getLanguageStr(kNoWorshipsLeft));
    if (!isAbovePlayer(row)) return popError(getLanguageStr(kNotHigher));
    // The pop-up gets the whole row, `worship_info` included.
    showPopUp(PANEL_MEMBER_WORSHIP, row);
}

// Asks before leaving and names the price.
void ItemGuildPanel::askToLeave() {
    const Value info = Guild::settings()["the_guild_info"];
    const double coins = $userData()[PlayerRecord::attrs][PlayerRecord::association_gold].numberOr(0);
    // Rounds to the nearest whole, halves upwards: 125 coins at a `punish_money` of 0.5 give 62.5,
    // shown as 63. The figure is only for the question; the record takes its coins from the reply,
    // in `onLeft`.
    const double lost = std::floor(coins * info["punish_money"].number() + 0.5);
    const std::string text = Tools::formatLineX(getLanguageStr(kLeaveAsk, info["exit_guild_punish"], lost),
                                                GlobalTextStyle::COLOR_W_Y_Y_G, 21, 24);
    // Only the confirming button sends anything. `onLeft` is a free function that touches no part
    // of this row, so handling the answer does not depend on the row.
    popAlert(getLanguageStr(kLeave), text,
             DialogOptions{
                 .ok = DialogButton{[] { SendServiceAMFFun::send_user_exit_association(Value::object(), onLeft); }},
                 .no = DialogButton{},
                 .aid = kLeaveHero},
             {.guild = true});
}

void ItemGuildPanel::onTouch() {
    // The end of a scroll is no tap, and the player's own row has no member pop-up.
    if (isListScrolling() || mIsOwn) return;
    showPopUp(PANEL_GUILD_USER_SETTING, data());
}

// Built whole in its constructor from one guild record. Afterwards only the badge and the icon
// change in place; other news reaches the tab by the screen building a new one.
class GuildHomeTab : public Container {
public:
    GuildHomeTab(const Value& guild, Size area);

private:
    void addHeader(const Value& info, int memberCount);
    void addFunctionButtons(int rank);
    void addNotice(const Value& info);
    void addMembers(const Value& data, Size area);
    void addBadge();
    void onApplicationsCounted(const Event& event);
    void onIconChanged(const Event& event);

    void openLog();
    void openManagement();
    void openRankings();
    void openAltar();

    // The record this tab was built from; `openManagement` passes it on whole.
    Value mGuild;
    Image* mIcon = nullptr;
    // Null when there is no badge to show, which `onApplicationsCounted` has to allow for.
    DisplayObject* mBadge = nullptr;
    // Set by `addFunctionButtons` and used by `addBadge` to find the button's corner.
    QOZ_Scale9Button* mManage = nullptr;
};

GuildHomeTab::GuildHomeTab(const Value& guild, Size area) : mGuild(guild) {
    setName("guild_home");
    const Value data = guild["data"];
    const Value info = data["association_info"];
    // Taken from the member list in the record, not from the player's stored rank, which may be
    // older.
    const int rank = Guild::ownRank(data);
    addHeader(info, data["member_list"].size());
    addFunctionButtons(rank);
    addNotice(info);
    addMembers(data, area);
    // Comes after the function buttons, because the badge is placed by the management button and
    // has to lie above it.
    addBadge();
    auto help =
        make<QOZ_Scale9Button>(getLanguageStr(kHelp), static_cast<int>(kHelpWidth), 36, QOZ_Scale9Button::BUTTON_NULL);
    help->setName("guild_help");
    help->setFontColor(0x66CCFF);
    help->setFontSize(18);
    add(help, {$mStageWidth - kHelpWidth - 4, kNoticeY + 20})->onTap(this, [] {
        popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_GUILD_EXPLAIN);
    });
    $mEventDispatcher->on(MainEvent::UPDATE_AVATARSOUL_TAG, this, &GuildHomeTab::onApplicationsCounted);
    $mEventDispatcher->on(MainEvent::UPDATA_GUILD_ICON, this, &GuildHomeTab::onIconChanged);
}

void GuildHomeTab::addHeader(const Value& info, int memberCount) {
    Ref<Image> icon = createImage(Guild::iconTexture(info["icon"]));
    icon->setName("guild_icon");
    icon->setTouchable(false);
    mIcon = add(icon, kIcon);
    const std::string nameLine = concat(info["name"].text(), "(", getLanguageStr(kLevel, info["level"]), ")");
    Ref<QOZ_TextField> name = GlobalTextStyle::getBitmapText(240, 32, nameLine, 19, 0xFFFFFF);
    name->setName("guild_name");
    add(name, {kTextX, 10})->setTouchable(false);
    Ref<QOZ_TextField> number =
        GlobalTextStyle::getBitmapText(240, 30, getLanguageStr(kNumber, Guild::shownNumber(info["id"])), 18, kInk);
    number->setName("guild_number");
    add(number, {kTextX, 46})->setTouchable(false);
    // Shows the members present against the number that the guild's level allows.
    auto members =
        GlobalTextStyle::getMessageText(getLanguageStr(kMembers, memberCount, Guild::capacityOf(info["level"])),
                                        GlobalTextStyle::COLOR_W_R_R_R, 21, 18);
    members->setName("guild_members");
    members->setTouchable(false);
    add(members, {kTextX, 80});
}

// Sets four buttons in two columns against the right edge. The right column starts at 636 - 140 =
// 496, the left at 496 - 6 - 140 = 350, and the lower row at 8 + 64 + 6 = 78.
void GuildHomeTab::addFunctionButtons(int rank) {
    const auto button = [this](MessageId label, std::string_view name, double x, double y) {
        auto made =
            make<QOZ_Scale9Button>(getLanguageStr(label), static_cast<int>(kFunctionButton.width),
                                   static_cast<int>(kFunctionButton.height), QOZ_Scale9Button::BUTTON_GUILDFIGHT0);
        made->setName(std::string(name));
        made->setFontSize(22);
        return add(made, {x, y});
    };
    const double right = kButtonsRight - kFunctionButton.width;
    const double left = right - kButtonGap - kFunctionButton.width;
    const double bottom = 8 + kFunctionButton.height + kButtonGap;
    QOZ_Scale9Button* manage = mManage = button(kManage, "btn_name_guild_manager", left, 8);
    manage->onTap(this, &GuildHomeTab::openManagement);
    // Leader (0) and vice leader (1) may open the management; `openManagement` tests the rank
    // again at the tap.
    manage->setEnabled(rank <= Guild::kViceLeader);
    button(kLog, "btn_name_guild_day", right, 8)->onTap(this, &GuildHomeTab::openLog);
    button(kRankings, "btn_name_guild_active", left, bottom)->onTap(this, &GuildHomeTab::openRankings);
    button(kAltar, "btn_name_guild_ather", right, bottom)->onTap(this, &GuildHomeTab::openAltar);
}

/// The player's rank as the member list gives it, which the player's own row also takes when it is drawn: after a
/// change of post the list is newer than the last look at the guild.
void GuildHomeTab::addBadge() {
    if (const Value own = Guild::ownMember(mGuild["data"])) {
        PlayerRecord::storeIfFits($userData()[PlayerRecord::attrs], PlayerRecord::association_lv,
                                  own["association_lv"]);
    }
    // When the list did not hold the player, the rank already in the record decides.
    const int ownRank = $userData()[PlayerRecord::attrs][PlayerRecord::association_lv].integerOr(Guild::kMember);
    // Elders and above see the badge, and only while at least one application waits.
    if (ownRank == Guild::kMember || mGuild["data"]["association_info"]["association_application"].integer() <= 0) {
        return;
    }
    if (!mManage) return;
    Ref<Container> badge = getTagPopTip(1, false);
    badge->setName("applications_badge");
    // With the button at x 350 and 140 wide, the badge sits at x 466, y 2, over its upper right
    // corner.
    mBadge = add(badge, {mManage->x() + mManage->width() - 24, mManage->y() - 6});
}

void GuildHomeTab::addNotice(const Value& info) {
    const std::string content = info["content"].text();
    // A guild without a notice gets the heading and a stock text joined here. Otherwise one
    // message holds the heading and takes the guild's words, put through `escaped` because they
    // are free text placed inside a formatted message.
    const std::string text =
        content.empty()
            ? GlobalLanguageStr::fixedOrEnglish(kNoticeHeading, kNoticeHeadingInEnglish) + getLanguageStr(kNoNotice)
            : getLanguageStr(kNotice, escaped(info["content"]));
    // All four places hold the same ink, so the notice keeps one colour whichever of them its text
    // uses.
    const Palette palette{kNoticeInk, kNoticeInk, kNoticeInk, kNoticeInk};
    auto notice = GlobalTextStyle::getMessageText(text, palette, 22, 20);
    notice->setName("guild_notice");
    notice->setTouchable(false);
    add(notice, {14, kNoticeY});
}

void GuildHomeTab::addMembers(const Value& data, Size area) {
    std::vector<Value> rows;
    const Value worship = data["user"]["worship_info"];
    for (const Value& member : data["member_list"].elements()) {
        // A spoilt reply may list a member that is no record.
        if (!member.isObject()) continue;
        // A `Value` shares its content with its copies, so without `clone` the fields set below
        // would end up in the guild record itself.
        const Value row = member.clone();
        // `worship_info` stands beside the member list in the reply and belongs to the player;
        // each row gets its own copy.
        row.set("worship_info", worship.clone());
        row.set("method", "chat_private");
        rows.push_back(row);
    }
    using enum SortOrder;
    // The leader comes first, as rank 0 is the highest; level, VIP level and power only settle
    // ties. An elder of level 40 stands above a plain member of level 90. Comparing as numbers
    // puts 10 above 9, which text order would not.
    sortOn(rows, {{"association_lv", SortAs::number, ascending},
                  {"lv", SortAs::number, descending},
                  {"vip_lv", SortAs::number, descending},
                  {"power", SortAs::number, descending}});
    Ref<List> list = Guild::makeList({kRow.width + 20, area.height - kListTop});
    list->setName("member_list");
    // The list is 620 wide, 20 more than a row, and stands in the middle: at x 10 on a stage 640
    // wide.
    add(list, {($mStageWidth - kRow.width - 20) / 2, kListTop});
    list->setItems(std::move(rows), rowsOf<ItemGuildPanel>());
}

void GuildHomeTab::onApplicationsCounted(const Event& event) {
    // A count of zero hides the badge. Other counts change nothing, since a badge that was not
    // built at the start is not added later.
    if (event.data["length"].looseEquals(0) && mBadge) mBadge->setVisible(false);
}

/// The icon shown is the guild's as last loaded: a choice shows only once it is saved and the guild reloaded.
void GuildHomeTab::onIconChanged(const Event& event) {
    // Flag 1 comes from the founding page and does not concern this guild. The picture is read
    // from the loaded guild record, not from `guild_icon`, which the picker has just overwritten
    // with the unsaved choice.
    if (event.data["flag"].looseEquals(1) || !mIcon) return;
    mIcon->setTexture(getTexture(Guild::iconTexture($userGuild["GuildList"]["data"]["association_info"]["icon"])));
}

/// Every other answer than success means the player has left the guild meanwhile.
void openOrReload(const Value& reply, const char* screenId) {
    // A reply without a code counts as 0 and so takes this way too.
    if (reply["data"]["res_code"].integerOr(0) != Guild::kDone) {
        popError(getLanguageStr(kNotInGuild));
        return Guild::announceReload();
    }
    // The pop-up receives the whole reply and can draw from it at once.
    showPopUp(screenId, reply);
}

void GuildHomeTab::openLog() {
    // The log is fetched first and its pop-up opened only from the answer, so a player who is out
    // of the guild gets a message instead of an empty pop-up.
    SendServiceAMFFun::send_user_get_guild_log(Value::object(), {}, drawOn(this, [](GuildHomeTab&, const Value& reply) {
                                                   openOrReload(reply, PANEL_GUILD_DAY);
                                               }));
}

void GuildHomeTab::openRankings() {
    askAhead(PANEL_GUILD_RANKING);
    SendServiceAMFFun::send_user_association_rank_index(
        Value::object(), {},
        drawOn(this, [](GuildHomeTab&, const Value& reply) { openOrReload(reply, PANEL_GUILD_RANKING); }));
}

void GuildHomeTab::openManagement() {
    // Read again from the record rather than kept from the constructor; a rank of 2 or more is
    // turned away.
    const int rank = Guild::ownRank(mGuild["data"]);
    if (rank > Guild::kViceLeader) return popError(getLanguageStr(kNoRight));
    if (mGuild["data"]["association_info"]["association_application"].integer() == 0) {
        // Uses the same event that `onApplicationsCounted` listens for, so a badge still showing
        // disappears on the way in.
        $mEventDispatcher->dispatch(MainEvent::UPDATE_AVATARSOUL_TAG, Value::object({{"length", 0}}));
    }
    showPopUp(PANEL_GUILD_MANAGER, Value::object({{"lv", rank}, {"data", mGuild}}));
}

/// The guild screen applies the fresh look first, which rebuilds this tab and may tell news; the altar then opens on
/// top with the whole reply as the guild record. This tab is disposed by then but lives to the end of the frame.
void GuildHomeTab::openAltar() {
    // `storeMembership` is handed over as the record half, apart from the drawing half that shows
    // the result.
    SendServiceAMFFun::send_user_associatione_is(Value::object(), Guild::storeMembership,
                                                 drawOn(this, [](GuildHomeTab&, const Value& reply) {
                                                     // The callback leaves its tab parameter unnamed,
                                                     // because the tab may already have been replaced
                                                     // when the lines below run.
                                                     Guild::announceLook(reply);
                                                     // Set again after the screen has applied the look,
                                                     // so that code reading `GuildList` while the altar
                                                     // is open finds the same reply that the altar was
                                                     // given.
                                                     $userGuild.set("GuildList", reply);
                                                     showPopUp(PANEL_GUILD_ATHER, reply);
                                                 }));
}

}  // namespace

namespace GuildPages {

Ref<Container> homeTab(const Value& guild, Size area) {
    return make<GuildHomeTab>(guild, area);
}

}  // namespace GuildPages
