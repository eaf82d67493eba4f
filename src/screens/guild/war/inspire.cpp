// Inspiring the guild's side in the war for coins: the inspire pop-up with its four ways, the bonus table, who
// inspired, and the player's signed-up team.

#include "core/numbers.h"
#include "core/sort.h"
#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/dialogs.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/merge.h"
#include "game/global/message_id.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ports/top_bar.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/lists.h"
#include "net/operations.h"
#include "rules/guild_war.h"
#include "rules/player_record.h"
#include "screens/guild/war/war_view.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Lets the player inspire the guild and look up what inspiring has brought. The pop-up's four
// buttons all go through onBM, which tells them apart by name. An inspire runs from the checks and
// the question in inspire() through send() to the reply, which storeInspire writes to the player's
// record and onReGuWu reports; both use isRefusal, so they agree on what counts as refused. The
// bonus and history buttons fetch a reply and open a list pop-up with it, where a subclass of
// PanelInspireList turns it into sorted rows. The team button goes through `$pvp_rival` to the
// line-up screen.
constexpr MessageId kTitle{97976}, kInspire{97962}, kBonuses{97977}, kHistory{97978}, kTeam{97979};
constexpr MessageId kNotNow{97981}, kFirstInspire{97994}, kNextInspire{97975}, kClosed{97995}, kInspired{97980};
constexpr MessageId kNoBonus{97983}, kNoHistory{97984}, kRate{97985}, kAmount{97991}, kEntry{97988};
constexpr MessageId kNotEntered{97989}, kVipUp{20203};

// The position in this table is also the sort index of the bonus table, so moving an entry moves
// its row on the screen.
constexpr std::pair<const char*, int> kBonusNames[] = {{"hp", 20283},    {"ap", 20284},   {"de_ph", 20285},
                                                       {"de_ma", 20286}, {"hit", 30021},  {"flee", 30022},
                                                       {"crit", 30023},  {"tough", 30024}};
constexpr int kGetReady = Rules::kGetReady;
constexpr int kNarrowerLines = 20;
constexpr Size kButton{220, 70};
constexpr Size kRow{560, 50};
constexpr Color kGold = 0xFFCC66;
/// The inspire's news: white, its gain in gold.
constexpr Palette kNews{0xFFFFFF, 0xFFCC66, 0xFFFFFF, 0xFFFFFF};
/// The history's lines: white, the name, the count and the statistic in gold.
constexpr Palette kHistoryLine{0xFFFFFF, 0xFFCC66, 0xFFCC66, 0xFFCC66};

// Gives the position in kBonusNames, so "hp" is 0 and "de_ph" is 2. An unknown key gives -1, which
// sorts it ahead of "hp" in the bonus table.
int orderOf(std::string_view key) {
    for (int i = 0; i < std::ssize(kBonusNames); ++i) {
        if (key == kBonusNames[i].first) return i;
    }
    return -1;
}

// A key that the table lacks is shown as it came, so a new statistic from the server still gets a
// row with some name.
std::string nameOf(std::string_view key) {
    const int order = orderOf(key);
    return order < 0 ? std::string(key) : getLanguageStr(kBonusNames[order].second);
}

// Takes a fraction: 0.125 becomes 12.5, fixed to two places. No percent sign is added here; the
// callers append one or pass the number into a text.
std::string percent(double rate) {
    return numberToFixed(rate * 100, 2);
}

// A missing step, a step of 0 and kGetReady all let the inspire count; any other number means that
// it was refused because of the war's step.
bool isRefusal(const Value& data) {
    return data["jie"].numberOr(0) != 0 && !data["jie"].looseEquals(kGetReady);
}

/// What the record keeps of an inspire; a refusal or a departure changes nothing.
void storeInspire(const Value& reply) {
    const Value data = reply["data"];
    if (data["res_code"].looseEquals(-1) || isRefusal(data)) return;
    // Wrapped again as `data.inspire`, the same path under which PanelGuildAdd finds the bonuses
    // in a reply of its own.
    $userGuild.set("GuildFightInspire", Value::object({{"data", Value::object({{"inspire", data["inspire_data"]}})}}));
    storeFields(data, {PlayerRecord::vip_exp, PlayerRecord::vip_lv, PlayerRecord::coin});
    // An inspire paid in coin names no guild money, or none.
    const Value guildMoney = data[PlayerRecord::association_gold];
    if (guildMoney.numberOr(0) != 0) storeField(PlayerRecord::association_gold, guildMoney);
}

class PanelGuildInspire : public PanelBase {
public:
    // Fields missing from the opening value read as not entered, no inspires made and step 0,
    // which leaves the inspire button enabled.
    explicit PanelGuildInspire(Value opening)
        : mEntered(opening["isBM"].truthy()), mMade(opening["num"].integerOr(0)), mStep(opening["jie"].integerOr(0)) {}

private:
    void initializeHandler() override;
    QOZ_Scale9Button* addButton(MessageId label, const char* name, double y);
    void onBM(const char* name);
    void inspire();
    void send();
    void onReGuWu(const Value& reply, double goldBefore, int vipBefore);
    void onTeamRe(const Value& reply);

    bool mEntered;
    // How many inspires the player has made. It sets the price and the wording of the next one,
    // and onReGuWu raises it after an accepted inspire, so the pop-up need not be opened anew.
    int mMade;
    // The war's step when the pop-up opened. It is read once, to enable the button; a later change
    // shows up through a refusal in the reply.
    int mStep;
    // Null until initializeHandler has added the button. Its enabled state doubles as the record
    // of whether inspiring is possible now.
    QOZ_Scale9Button* mInspire = nullptr;
};

void PanelGuildInspire::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle), {.height = 480, .width = 640, .guild = true});
    mInspire = addButton(kInspire, "inspire", 100);
    mInspire->setEnabled(mStep != Rules::kFight && mStep != Rules::kInterval);
    addButton(kBonuses, "bonuses", 190);
    addButton(kHistory, "history", 280);
    addButton(kTeam, "my_team", 370)->setEnabled(mEntered);
}

// The tap handler keeps the pointer `name`, not a copy of the text, so callers must pass a string
// that outlives the button, such as the literals used above.
QOZ_Scale9Button* PanelGuildInspire::addButton(MessageId label, const char* name, double y) {
    auto button = make<QOZ_Scale9Button>(getLanguageStr(label), static_cast<int>(kButton.width),
                                         static_cast<int>(kButton.height), QOZ_Scale9Button::BUTTON_GUILDFIGHT0);
    button->setName(name);
    QOZ_Scale9Button* shown = add(button, {(_width - kButton.width) / 2, y});
    shown->onTap(this, [this, name] { onBM(name); });
    return shown;
}

// The three named cases return on their own; whatever is left is treated as the team button. A new
// button therefore needs its own case before the entry check.
void PanelGuildInspire::onBM(const char* name) {
    // As a string_view the comparisons below look at the characters; comparing the bare pointers
    // would not.
    const std::string_view which = name;
    if (which == "inspire") return inspire();
    if (which == "bonuses") {
        return SendServiceAMFFun::send_user_get_inspire_data({}, {},
                                                             drawOn(this, [](PanelGuildInspire&, const Value& reply) {
                                                                 if (!GuildWar::leftGuild(reply))
                                                                     showPopUp(PANEL_GUILD_ADD, reply);
                                                             }));
    }
    if (which == "history") {
        return SendServiceAMFFun::send_user_get_inspire_history(
            {}, {}, drawOn(this, [](PanelGuildInspire&, const Value& reply) {
                if (!GuildWar::leftGuild(reply)) showPopUp(PANEL_GUILD_HEARTEN_RECORD, reply);
            }));
    }
    // Repeats the condition that disables the team button, so no request goes out for a player who
    // has not entered.
    if (!mEntered) return popError(getLanguageStr(kNotEntered));
    SendServiceAMFFun::send_user_get_inspire_team({}, {}, drawOn(this, &PanelGuildInspire::onTeamRe));
}

// The checks run in order: the war's step, the price, then the player's consent. Nothing is sent
// or counted until the question is confirmed.
void PanelGuildInspire::inspire() {
    if (!mInspire->enabled()) return popError(getLanguageStr(kNotNow));
    const Value pvp = GuildWar::settings()["inspire"];
    // The price depends on the inspires already made, so it is worked out anew at each tap.
    const double cost = Rules::guildWarInspireCost(pvp["use_coin"], mMade);
    // Exactly enough coin is accepted: at a price of 100, a player with 100 goes on and one with
    // 99 gets the top-up instead.
    if ($userData()[PlayerRecord::coin].numberOr(0) < cost) return popCoinTopUp(cutToInt(cost));
    // The first inspire has a wording of its own, without count or price. After that the question
    // names the coming one: with two made, it asks about number 3.
    const std::string question =
        mMade == 0 ? getLanguageStr(kFirstInspire)
                   : getLanguageStr(kNextInspire, mMade + 1, cost, pvp["gift"]["guild_currency"].numberOr(0));
    // The confirmation stays until the reply's own message takes its place.
    DialogOptions options = askTo(whileAlive(this, [this] { send(); }));
    options.ok->staysOpen = true;
    popAlert("", Tools::formatLineX(question, GlobalTextStyle::COLOR_W_B_Y_O), options, {.guild = true});
}

// The guild money and VIP level are read now, at sending, because storeInspire overwrites both in
// the record when the reply comes. onReGuWu needs the old values to tell the gain and a change of
// level.
void PanelGuildInspire::send() {
    const Value& player = $userData();
    SendServiceAMFFun::send_user_inspire_association_race(
        {}, storeInspire,
        drawOn(this, &PanelGuildInspire::onReGuWu,
               player[PlayerRecord::attrs][PlayerRecord::association_gold].numberOr(0),
               player[PlayerRecord::vip_lv].integerOr(0)));
}

void PanelGuildInspire::onReGuWu(const Value& reply, double goldBefore, int vipBefore) {
    if (GuildWar::leftGuild(reply)) return;
    const Value data = reply["data"];
    if (isRefusal(data)) {
        popError(getLanguageStr(kClosed));
        // Nothing in this class enables the button again, so after a refusal it stays off until
        // the pop-up is opened anew.
        mInspire->setEnabled(false);
        mInspire->clearGlow();
        return;
    }
    // A VIP level or guild money that a spoilt reply gives as no number is none.
    const Value level = data[PlayerRecord::vip_lv];
    // The fit is tested first, so integer() is only asked of a usable level. A reply that repeats
    // the old level brings no award.
    if (PlayerRecord::fitsField(PlayerRecord::vip_lv, level) && level.integer() != vipBefore) {
        popAward({.type = "_$vip$_", .msg = getLanguageStr(kVipUp, level), .item = level});
    }
    // Reached only when the inspire was accepted; a refusal or a departure has returned above and
    // must not raise the next price.
    ++mMade;
    const Value money = data[PlayerRecord::association_gold];
    const double after = PlayerRecord::fitsField(PlayerRecord::association_gold, money) ? money.number() : 0;
    // The reply gives the new total, not the gain. From 300 to 350 the gain is 50, and from 0 to
    // 50 it is also 50. A reply without guild money gives 0 here; plain subtraction would show
    // -300.
    const double gain = after == 0 ? 0 : goldBefore != 0 ? after - goldBefore : after;
    const Value gained = data["inspire"];
    // A gain is either a rate in `num1` or a plain amount in `num2`. A `num1` of 0.05 is shown as
    // 5 percent; with `num1` at 0 and `num2` at 120, the text says 120.
    const std::string bonus = gained["num1"].numberOr(0) == 0 ? numberToText(gained["num2"].numberOr(0))
                                                              : percent(gained["num1"].number()) + "%";
    popAlert("", Tools::formatLineX(getLanguageStr(kInspired, gain, nameOf(gained["type"].text()), bonus), kNews));
}

// A reply without a team opens nothing. Otherwise the rival has to be stored before the pop-up is
// shown, as that screen is given no argument.
void PanelGuildInspire::onTeamRe(const Value& reply) {
    if (GuildWar::leftGuild(reply)) return;
    const Value team = reply["data"]["team"];
    if (!team) return;
    $pvp_rival =
        Value::object({{"id", team["uid"]}, {"lv", team["lv"]}, {"name", team["name"]}, {"data_base", team["data"]}});
    showPopUp("equip_fun_change_pvp");
}

// The bonus table.

class ItemGuildAdd : public ItemBase {
protected:
    // Expects the rows that PanelGuildAdd::update builds: `numB` is the fraction to show as a
    // percentage, `num` the plain amount beside it.
    void init(const Value& row) override {
        setName(concat("bonus_", row["type"].text()));
        add(createScale9Image("UI_guildWar_row_0_0000", kRow.width, kRow.height, {20, 20, 40, 20}), {})
            ->setTouchable(false);
        const std::string rate =
            concat("(", nameOf(row["type"].text()), ")：", getLanguageStr(kRate, percent(row["numB"].number())));
        auto rateText = GlobalTextStyle::getMessageText(rate, GlobalTextStyle::COLOR_W_B_Y_O, 30, 20);
        rateText->setName("rate");
        add(rateText, {20, 12});
        auto amount = GlobalTextStyle::getMessageText(getLanguageStr(kAmount, row["num"]),
                                                      GlobalTextStyle::COLOR_W_B_Y_O, 20, 20);
        amount->setName("amount");
        add(amount, {360, 12});
    }
    void layoutWH() override { setSize(kRow.width, kRow.height); }
};

/// A list pop-up of the inspire's replies: their rows, or one line when there are none.
class PanelInspireList : public PanelBase {
public:
    PanelInspireList(Value reply, MessageId title, MessageId empty)
        : mData(reply["data"]), mTitle(title), mEmpty(empty) {}

protected:
    // Ends with the subclass's update(), which builds the rows from `mData` and hands them to
    // showRows. A subclass only has to supply that step and its two texts.
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(mTitle), {.height = $center_height_curr - 121.0, .width = 640, .guild = true});
        update();
    }
    // The old list and the old notice both go first, so update() can run again without stacking
    // one over the other. With no rows the notice is all that is shown, and no list is made.
    void showRows(std::vector<Value> rows, RowFactory factory, const char* name) {
        discard(mList);
        delTips();
        if (rows.empty()) return setTips(getLanguageStr(mEmpty));
        // The list is 10 wider than its rows but placed by the row width: in a width of 640 the
        // rows start at 40. It begins at 90 and is 130 shorter than the panel, which leaves 40
        // below.
        mList =
            add(::makeList({kRow.width + 10, _height - 130}, ListLayout::vertical(6)), {(_width - kRow.width) / 2, 90});
        mList->setName(name);
        mList->setItems(std::move(rows), std::move(factory));
    }

    // The `data` part of the reply, which the subclasses read in update().
    Value mData;

private:
    MessageId mTitle;
    MessageId mEmpty;
};

class PanelGuildAdd : public PanelInspireList {
public:
    explicit PanelGuildAdd(Value reply) : PanelInspireList(std::move(reply), kBonuses, kNoBonus) {}
    void update() override {
        std::vector<Value> rows;
        if (mData.has("inspire")) {
            // A member's key is the statistic and its value a pair: first the rate, then the plain
            // amount. A part that is not a number counts as 0.
            for (const auto& [key, pair] : mData["inspire"].members()) {
                rows.push_back(Value::object({{"index", orderOf(key)},
                                              {"type", key},
                                              {"numB", pair[0].numberOr(0)},
                                              {"num", pair[1].numberOr(0)}}));
            }
        }
        using enum SortOrder;
        // Sorts by the position in kBonusNames, so the rows keep one order whatever order the
        // reply lists them in.
        sortOn(rows, {{"index", SortAs::number, ascending}});
        showRows(std::move(rows), rowsOf<ItemGuildAdd>(), "inspire_bonuses");
    }
};

// The history.

class ItemGuildHeartenRecord : public ItemBase {
protected:
    void init(const Value& row) override {
        setName("inspire_entry");
        // Has to be added before the texts: it lies behind them, and childAt(0) below relies on it
        // being the first child. Its height is provisional until the text has been measured.
        add(createScale9Image("UI_guildWar_row_0_0000", kRow.width, mHeight, {20, 20, 40, 20}), {})
            ->setTouchable(false);
        add(GuildWar::line(Tools::dateFormat(row["time"].number(), "HH:NN:SS"), 100, 18, kGold), {10, 10});
        const std::string bonus =
            row["plain"] ? numberToText(row["num"].numberOr(0)) : percent(row["num"].numberOr(0)) + "%";
        const std::string text = GuildWar::literally(
            kEntry.number, {row["name"], row["inspire_num"], Value(nameOf(row["type"].text())), Value(bonus)});
        auto shown = GlobalTextStyle::getMessageText(text, kHistoryLine, kNarrowerLines, 20);
        shown->setName("entry_text");
        add(shown, {120, 10});
        // A row grows with its text, with 10 above and 10 below, but never falls under 50. A text
        // 25 high would need 45 and gets 50; one 45 high gets 65.
        mHeight = std::max(kRow.height, shown->height() + 20);
        childAt(0)->setHeight(mHeight);
    }
    void layoutWH() override { setSize(kRow.width, mHeight); }

private:
    // Starts at the usual row height, which the background is first made with, and then holds the
    // measured height for layoutWH.
    double mHeight = kRow.height;
};

class PanelGuildHeartenRecord : public PanelInspireList {
public:
    explicit PanelGuildHeartenRecord(Value reply) : PanelInspireList(std::move(reply), kHistory, kNoHistory) {}
    void update() override {
        std::vector<Value> rows;
        for (const Value& entry : mData["inspire_history"].elements()) {
            // Gives the entry the shape that the row reads. An entry without a `num_type` is
            // marked plain, so its number is shown as it is and not as a percentage. A missing
            // time becomes 0.
            rows.push_back(Value::object({{"time", entry["time"].numberOr(0)},
                                          {"inspire_num", entry["inspire_num"]},
                                          {"name", entry["name"]},
                                          {"type", entry["type"]},
                                          {"num", entry["num"]},
                                          {"plain", !entry["num_type"].truthy()}}));
        }
        using enum SortOrder;
        // Newest first; entries whose time was missing count as 0 and end up last.
        sortOn(rows, {{"time", SortAs::number, descending}});
        showRows(std::move(rows), rowsOf<ItemGuildHeartenRecord>(), "inspire_history");
    }
};

// The inspire pop-up opens with its starting values. The two lists take a whole reply, as onBM
// passes it, and pick out its `data` themselves.
const ScreenTable kScreens{Screen::popUp<PanelGuildInspire, Value>(PANEL_GUILD_INSPIRE),
                           Screen::popUp<PanelGuildAdd, Value>(PANEL_GUILD_ADD),
                           Screen::popUp<PanelGuildHeartenRecord, Value>(PANEL_GUILD_HEARTEN_RECORD)};

}  // namespace
