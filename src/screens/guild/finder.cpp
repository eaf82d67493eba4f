// The guild finder of a player without a guild: the zone's guilds, the search by guild number, and the applications
// and their withdrawal from a row or from the search's card.

#include <cmath>

#include "core/numbers.h"
#include "core/sort.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/message_id.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/item_base.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/qoz_text_input.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "screens/guild/guild_pages.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::escaped;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Builds the two pages of the finder: a sorted list of guild rows and a search that shows one
// guild on a card. Rows and card share their text lines, button states and checks before applying,
// but take replies differently. A row's replies go to free functions that hold no pointer to the
// row and pass the change on by announcement. The card's replies go to methods of its page, which
// update the button in place and in most cases announce a reload. The list is read from
// $userGuild, and GuildPages::currGuildIndex carries the scroll position from one built list to
// the next.
constexpr MessageId kNoGuilds{97763}, kMembers{20005}, kLevel{20514}, kLiveness{97703}, kNotice{20160};
constexpr MessageId kNoNotice{97927}, kJoinLevel{97704};
constexpr MessageId kClosedLabel{97712}, kApplyLabel{97709}, kAskLabel{97710}, kWithdrawLabel{97711};
constexpr MessageId kTakesNoOne{97959}, kLevelTooLow{97720}, kFull{97782};
constexpr MessageId kNumberLabel{97675}, kNumberHint{97785}, kSearchLabel{97676};
constexpr MessageId kEmpty{90123}, kNotDigits{97706}, kNotFiveDigits{97705}, kNotFound{97708};
constexpr MessageId kApplied{97713}, kAlreadyInGuild{97864}, kGone{97970}, kNotInGuild{97835}, kWait{97832};
constexpr MessageId kAnswered{97968}, kCardInGuild{97862}, kCardAnswered{97863}, kWithdrawn{98004};

constexpr int kJoinClosed = 0;
constexpr int kJoinWithApproval = 1;
// Compared only in the two withdrawal handlers; the replies to an application do not test for it.
constexpr int kAnsweredCode = -3;
constexpr std::size_t kNumberLength = 5;
// One more than a guild number has, so an overlong entry such as "123456" reaches the length check
// and is refused instead of being cut to its first five digits.
constexpr int kTypedMost = 6;

constexpr Size kRow{600, 150};
constexpr Point kIcon{16, 20};
constexpr double kTextX = 118;
/// Lines are cut at this many full-width characters.
constexpr int kLineMax = 17;
constexpr double kTextSize = 19;
// Starts at 470 to stay clear of the text: 17 full-width characters of size 19 take about 323 from
// x 118 and end near 441. The right edge, 585, stays within the row's 600.
constexpr Rect kButton{470, 50, 115, 60};
constexpr Color kInk = 0x171717;
constexpr Color kNameInk = 0x8B1A1A;
constexpr Color kLabelInk = 0xFFCC66;
constexpr Color kPageInk = 0xFFF0D0;

/// Where an application came from: the rows and the search's card answer differently.
enum class Origin { row, card };

// Reads the flag by truth, so it serves the 1 or 0 set on a row as well as the boolean set on the
// card.
bool applied(const Value& guild) {
    return guild["flag"].truthy();
}

/// The label, look and greying of the action button of a guild in this state.
struct ButtonState {
    MessageId label;
    // A view and not a copy: the text must outlive the state, as the button's skin constants do.
    std::string_view skin;
    bool enabled;
};

ButtonState buttonStateOf(bool isApplied, int joinType) {
    // An application already sent outranks the join type, so a guild that has closed since still
    // offers the withdrawal: (true, kJoinClosed) gives the enabled red button.
    if (isApplied) return {kWithdrawLabel, QOZ_Scale9Button::BUTTON_GUILD_RED, true};
    if (joinType == kJoinClosed) return {kClosedLabel, QOZ_Scale9Button::BUTTON_NO_GUILD, false};
    return {joinType == kJoinWithApproval ? kApplyLabel : kAskLabel, QOZ_Scale9Button::BUTTON_NO_GUILD, true};
}

void showMessage(MessageId id) {
    popError(getLanguageStr(id));
}

/// The same lines on a row and on the search's card.
void addGuildLines(Container& box, const Value& guild) {
    Ref<Image> icon = createImage(Guild::iconTexture(guild["icon"]));
    icon->setTouchable(false);
    box.add(icon, kIcon);
    const std::string members = getLanguageStr(kMembers, guild["member_count"], Guild::capacityOf(guild["level"]));
    const std::string content = guild["content"].text();
    const std::vector<std::pair<std::string, Palette>> lines{
        {concat(escapeMarkup(guild["name"].text()), "(", members, ")"), Palette{kNameInk}},
        {getLanguageStr(kLevel, guild["level"]), Palette{kInk}},
        {getLanguageStr(kLiveness, guild["total_alive"]), Palette{kInk}},
        {content.empty() ? getLanguageStr(kNoNotice) : getLanguageStr(kNotice, escaped(guild["content"])),
         GlobalTextStyle::COLOR_B_R_R_R},
        {getLanguageStr(kJoinLevel, guild["join_level_limit"]), Palette{kInk}},
    };
    // Five lines from y 8 start at 8, 33, 58, 83 and 108, and the last ends at 133 within the
    // row's 150. A seventh line would not fit.
    constexpr double kLineHeight = 25;
    double y = 8;
    for (const auto& [text, palette] : lines) {
        auto line = GlobalTextStyle::getMessageText(text, palette, kLineMax, kTextSize);
        line->setTouchable(false);
        box.add(line, {kTextX, y});
        y += kLineHeight;
    }
}

Ref<QOZ_Scale9Button> makeActionButton(const ButtonState& state) {
    auto button = make<QOZ_Scale9Button>(getLanguageStr(state.label), static_cast<int>(kButton.width),
                                         static_cast<int>(kButton.height), state.skin);
    button->setFontSize(22);
    button->setEnabled(state.enabled);
    button->setName("guild_action");
    return button;
}

/// The checks that an application passes before it is sent, from a row or from the card.
bool mayApply(const Value& guild) {
    // The limit itself is enough: with a join level of 20, a player of level 20 passes and one of
    // level 19 is refused.
    if ($userData()[PlayerRecord::lv].integer() < guild["join_level_limit"].integer()) {
        showMessage(kLevelTooLow);
        return false;
    }
    // The capacity follows from the guild's level. A guild holding exactly that many members is
    // full already, hence the test for equal as well as greater.
    if (guild["member_count"].integer() >= Guild::capacityOf(guild["level"])) {
        showMessage(kFull);
        return false;
    }
    return true;
}

void showWait(const Value& data) {
    // A wait that came spoilt counts as none.
    const int minutes = cutToInt(std::trunc(data["punish_time"].numberOr(0) / 60));
    popError(Tools::formatLineX(getLanguageStr(kWait, minutes), GlobalTextStyle::COLOR_W_R_R_R), true);
}

// Carries only the guild's id and not its new state, so it serves both an application and a
// withdrawal.
void announceApplication(const Value& id) {
    Guild::announce(Value::object({{"flag", Guild::kApplicationChanged}, {"id", id}}));
}

/// A row's application, answered whatever became of the row.
void onRowApplied(const Value& reply) {
    // Runs before the announcements below, so that whoever answers a reload finds the joined guild
    // already stored.
    Guild::storeIfJoined(reply);
    const Value data = reply["data"];
    switch (data["res_code"].integerOr(0)) {
        case Guild::kDone:
            // The flag tells that the player was taken in at once. The finder is then out of date
            // as a whole, so a reload is announced and not a change to one row.
            if (data["join_flag"]) return Guild::announceReload();
            announceApplication(reply["params"]["id"]);
            return showMessage(kApplied);
        case Guild::kNotInGuild: return Guild::announceReload();
        case Guild::kNoRight: showMessage(kGone); return Guild::announceReload();
        default: return showWait(data);
    }
}

// Like the application's handler, this takes the guild's id from the request's parameters and
// needs no row. A code that is not listed counts as a withdrawal made.
void onRowWithdrawn(const Value& reply) {
    switch (reply["data"]["res_code"].integerOr(0)) {
        case Guild::kNotInGuild: return Guild::announceReload();
        case Guild::kNoRight: showMessage(kGone); return Guild::announceReload();
        case kAnsweredCode: showMessage(kAnswered); return Guild::announceReload();
        default: showMessage(kWithdrawn); return announceApplication(reply["params"]["id"]);
    }
}

class ItemGuild : public ItemBase {
protected:
    void init(const Value& guild) override;
    void layoutWH() override { setSize(kRow.width, kRow.height); }

private:
    void setFunBtnUI(const ButtonState& state);
    void onAction();

    // Points at a child that the row holds; null until init has run.
    QOZ_Scale9Button* mButton = nullptr;
};

void ItemGuild::init(const Value& guild) {
    setName(concat("guild_", guild["id"].text()));
    add(createScale9Image("UI_guild_bg_2_0000", kRow.width, kRow.height, {40, 30, 210, 50}), {})->setTouchable(false);
    addGuildLines(*this, guild);
    setFunBtnUI(buttonStateOf(applied(guild), guild["join_type"].integer()));
}

void ItemGuild::setFunBtnUI(const ButtonState& state) {
    // The button is built anew for each state, so the former one is removed first, or two would
    // lie on the same spot.
    if (mButton) mButton->dispose();
    mButton = add(makeActionButton(state), {kButton.x, kButton.y});
    mButton->onTap(this, &ItemGuild::onAction);
}

void ItemGuild::onAction() {
    const Value guild = data();
    // The reply handlers read this id back from reply["params"], so the key must stay the same in
    // both places.
    const Value params = Value::object({{"id", guild["id"].integer()}});
    // Tested first, because withdrawing has to work whatever the guild's join type, level limit or
    // number of members is by now.
    if (applied(guild)) return SendServiceAMFFun::send_user_calcel_member(params, onRowWithdrawn);
    if (guild["join_type"].integer() == kJoinClosed) return showMessage(kTakesNoOne);
    if (!mayApply(guild)) return;
    // Kept just before an application goes out, so that a list built afterwards can scroll back to
    // this place. A withdrawal leaves it as it was.
    GuildPages::currGuildIndex = index();
    SendServiceAMFFun::send_user_apply_member(params, onRowApplied);
}

/// The finder's list, guilds applied to first.
class GuildListPage : public Container {
public:
    explicit GuildListPage(Size area);
};

GuildListPage::GuildListPage(Size area) {
    setName("guild_list");
    const Value listed = $userGuild["info"]["data"]["info"];
    // Without an array there is nothing to list, and the page consists of the message alone.
    if (!listed.isArray()) {
        Ref<TextField> none = createTextField(area.width, 60, getLanguageStr(kNoGuilds), {}, 24, kPageInk);
        none->setName("no_guilds");
        add(none, {0, area.height / 3});
        return;
    }
    std::vector<Value> rows;
    for (const Value& guild : listed.elements()) {
        // A spoilt reply may list what is no guild's record.
        if (!guild.isObject()) continue;
        // The flag is written to a clone, so the record in $userGuild keeps the value it came
        // with.
        const Value row = guild.clone();
        // Brought to 1 or 0 because the sort below compares it as a number.
        row.set("flag", applied(guild) ? 1 : 0);
        rows.push_back(row);
    }
    using enum SortOrder;
    // Later keys only settle ties of the earlier ones: a guild of level 3 that was applied to
    // stands above one of level 9 that was not, and between two of level 9 the greater total_alive
    // goes first.
    sortOn(rows, {{"flag", SortAs::number, descending},
                  {"level", SortAs::number, descending},
                  {"total_alive", SortAs::number, descending},
                  {"member_count", SortAs::number, descending}});
    Ref<List> list = Guild::makeList({kRow.width + 20, area.height});
    // Centred by the stage and not by the area: the list is 620 wide, so a stage of 640 puts it at
    // x 10.
    add(list, {($mStageWidth - kRow.width - 20) / 2, 0});
    list->setItems(std::move(rows), rowsOf<ItemGuild>());
    // Index 0 is the top, where no scrolling is needed. The index is a place in the sorted rows,
    // not a guild's id, so another guild may stand there after a new sort.
    if (GuildPages::currGuildIndex > 0) list->scrollToIndex(GuildPages::currGuildIndex);
}

/// The search by number, with the card of the guild found.
class GuildSearchPage : public Container {
public:
    explicit GuildSearchPage(Size area);

private:
    void onSearch();
    void onFound(const Value& reply);
    void setFunBtnUI(const ButtonState& state);
    void onCardAction();
    void onCardApplied(const Value& reply);
    void onCardWithdrawn(const Value& reply);

    QOZ_TextInput* mInput = nullptr;
    Ref<Container> mCard;
    // A child of mCard, so it must be set to null whenever the card is disposed of.
    QOZ_Scale9Button* mButton = nullptr;
    /// The guild on the card, as found.
    Value mFound;
};

constexpr double kSearchTop = 30;
// The search button spans 130 to 190, which leaves a gap of 40 above the card.
constexpr double kCardTop = 230;

GuildSearchPage::GuildSearchPage(Size area) {
    setName("guild_search");
    Ref<TextField> label = createTextField(180, 50, getLanguageStr(kNumberLabel), {}, 24, kLabelInk);
    add(label, {30, kSearchTop});
    auto input = make<QOZ_TextInput>(true);
    input->setMaxChars(kTypedMost);
    input->setName("guild_number");
    mInput = add(input, {210, kSearchTop});
    Ref<TextField> hint = createTextField(area.width, 30, getLanguageStr(kNumberHint), {}, 18, kPageInk);
    hint->setName("hint");
    add(hint, {0, kSearchTop + 60});
    auto search = make<QOZ_Scale9Button>(getLanguageStr(kSearchLabel), 160, 60, QOZ_Scale9Button::BUTTON_NO_GUILD);
    search->setName("guild_search_btn");
    Ref<Image> glass = createImage("UI_btn_guildFind_3_0000");
    // The picture lies on top of the button, so it is kept from taking the touch meant for the
    // button.
    glass->setTouchable(false);
    search->add(glass, {10, 12});
    add(search, {(area.width - 160) / 2, kSearchTop + 100})->onTap(this, &GuildSearchPage::onSearch);
}

void GuildSearchPage::onSearch() {
    const std::string typed = mInput->text();
    if (typed.empty()) return showMessage(kEmpty);
    if (Guild::isNumeric(typed)) return showMessage(kNotDigits);
    if (typed.size() != kNumberLength) return showMessage(kNotFiveDigits);
    // The number is sent as the text typed, so leading zeros as in "00123" are kept. Nothing is
    // stored from the reply; the guild found lives only on this page.
    SendServiceAMFFun::send_user_find_association(Value::object({{"id", typed}}), {},
                                                  drawOn(this, &GuildSearchPage::onFound));
}

void GuildSearchPage::onFound(const Value& reply) {
    // The former card goes before the reply is looked at, so a search that finds nothing leaves no
    // earlier guild on show. The button went with its card, and clearing mButton keeps setFunBtnUI
    // from disposing of it again.
    if (mCard) mCard->dispose();
    mCard = nullptr;
    mButton = nullptr;
    const Value data = reply["data"];
    if (data["res_code"].integerOr(0) != Guild::kDone || !data["association_info"].isObject())
        return showMessage(kNotFound);
    mFound = data["association_info"].clone();
    // The reply gives the flag beside the guild's record, not inside it; it is copied in because
    // applied looks for it there.
    mFound.set("flag", data["flag"].truthy());
    mCard = make<Container>();
    mCard->setName("guild_card");
    mCard->add(createScale9Image("UI_guild_bg_2_0000", kRow.width, kRow.height, {40, 30, 210, 50}), {})
        ->setTouchable(false);
    addGuildLines(*mCard, mFound);
    add(mCard, {($mStageWidth - kRow.width) / 2, kCardTop});
    setFunBtnUI(buttonStateOf(applied(mFound), mFound["join_type"].integer()));
}

void GuildSearchPage::setFunBtnUI(const ButtonState& state) {
    // Without a card there is nothing to hold the button, so the call does nothing.
    if (!mCard) return;
    if (mButton) mButton->dispose();
    mButton = mCard->add(makeActionButton(state), {kButton.x, kButton.y});
    mButton->onTap(this, &GuildSearchPage::onCardAction);
}

// Follows the same order as a row's action, but leaves currGuildIndex alone, as the card has no
// place in the list.
void GuildSearchPage::onCardAction() {
    const Value params = Value::object({{"id", mFound["id"].integer()}});
    if (applied(mFound)) {
        return SendServiceAMFFun::send_user_calcel_member(params, {}, drawOn(this, &GuildSearchPage::onCardWithdrawn));
    }
    if (mFound["join_type"].integer() == kJoinClosed) return showMessage(kTakesNoOne);
    if (!mayApply(mFound)) return;
    // Storing a guild joined at once is left to storeIfJoined, apart from the page; the method
    // bound to the page only draws and announces.
    SendServiceAMFFun::send_user_apply_member(params, Guild::storeIfJoined,
                                              drawOn(this, &GuildSearchPage::onCardApplied));
}

void GuildSearchPage::onCardApplied(const Value& reply) {
    const Value data = reply["data"];
    switch (data["res_code"].integerOr(0)) {
        case Guild::kDone:
            if (!data["join_flag"]) {
                // The flag and the button change together: the flag decides what the next press
                // sends, and the button shows it. The reload after this is announced whether the
                // player joined or only applied.
                mFound.set("flag", true);
                setFunBtnUI(buttonStateOf(true, mFound["join_type"].integer()));
                showMessage(kApplied);
            }
            return Guild::announceReload();
        case Guild::kNotInGuild: showMessage(kAlreadyInGuild); return Guild::announceReload();
        case Guild::kNoRight: showMessage(kNotInGuild); return Guild::announceReload();
        default: return showWait(data);
    }
}

void GuildSearchPage::onCardWithdrawn(const Value& reply) {
    switch (reply["data"]["res_code"].integerOr(0)) {
        case Guild::kNotInGuild: showMessage(kCardInGuild); return Guild::announceReload();
        case Guild::kNoRight: showMessage(kNotInGuild); return Guild::announceReload();
        // The one outcome that leaves the page as it is: the message is shown, with no change to
        // the button and no reload.
        case kAnsweredCode: return showMessage(kCardAnswered);
        default:
            showMessage(kWithdrawn);
            // Cleared so that the next press applies again and does not send a second withdrawal.
            mFound.set("flag", false);
            setFunBtnUI({kApplyLabel, QOZ_Scale9Button::BUTTON_NO_GUILD, true});
            return Guild::announceReload();
    }
}

}  // namespace

namespace GuildPages {

// The guilds are read while the page is built, and its rows are clones, so showing later changes
// to the list takes a new page.
Ref<Container> guildList(Size area) {
    return make<GuildListPage>(area);
}

// A new page starts without a card; the guild found belongs to the page and is not carried over to
// the next one.
Ref<Container> search(Size area) {
    return make<GuildSearchPage>(area);
}

}  // namespace GuildPages
