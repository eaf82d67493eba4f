// The guild altar and the worships: the altar explains the guild's vitality and the player's guild money and leads to
// the guild worship, where gold or coin buys the guild vitality and the player guild money, and to the worship gold
// that others' worships have left.

#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/message_id.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ports/top_bar.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "net/operations.h"
#include "platform/animation/animation_clock.h"
#include "rules/guild_economy.h"
#include "rules/player_record.h"
#include "screens/guild/economy/altar.h"
#include "screens/guild/economy/guild_economy.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Runs three pop-ups: the altar with its four buttons, the guild worship it leads to, and the
// collecting of gold left by others' worships. Where a request changes something, its reply goes
// to two handlers: one without a panel, which updates the player's record and has the guild
// reloaded, and one tied to the panel, which shows the result. A finished worship is also
// dispatched as an event, by which both the altar and the worship panel lock their buttons at the
// limit. The guild's level and vitality come from the look stored in $userGuild, and an answer
// that the player has no guild closes the altar as well.
constexpr MessageId kAltar{97726}, kVitality{97826}, kGuildMoney{97738}, kGuildWorship{97740}, kMemberWorship{97741};
constexpr MessageId kNotInGuild{97835}, kVitality1{97791}, kVitality2{97792}, kVitalityNow{97795};
constexpr MessageId kVitalityNeeded{97793}, kMoney1{97797}, kMoneyNow{97798}, kNoWorshipsLeft{97801};
constexpr MessageId kTierMoney{97803}, kTierVitality{97849}, kWorship{97733}, kGuildLevel{97804};
constexpr MessageId kGuildVitality{97805}, kWorshipsLeft{97810}, kStillNeeded{97806}, kAskWorship{97808};
constexpr MessageId kTooLittleGold{10023}, kGuildRose{97919}, kGained{98005}, kGoldWord{20162}, kCoinWord{20149};
constexpr MessageId kWorshipGoldLine{97809}, kWorshipGold{97811};
constexpr MessageId kCollect{97812}, kNothingWaits{97824}, kGoldGained{97636};

constexpr char kPoorHero[] = "A_6999_3";
constexpr char kAskHero[] = "A_1001_3";
constexpr char kGoldIcon[] = "UI_money_gold_0_0000";
constexpr char kCoinIcon[] = "UI_money_coin_0_0000";
constexpr double kRiseCardDelay = 1.0;

// Read afresh at each call and not kept, since a reload may store a newer look between two uses.
Value guildData() {
    return $userGuild["GuildList"]["data"];
}

/// The vitality that the guild still needs for its next level, as a text; none when a spoilt look left the guild's
/// level or vitality without a number.
std::string stillNeeded(const Value& level, const Value& vitality) {
    // The table's records are keyed by name, so level 3 is looked up as level_3.
    const Value record = Guild::settings()["guild_level"][concat("level_", level.text())];
    const double needed = Rules::vitalityNeeded(level.integer(), record["flourishing"].number(), vitality.number());
    // A missing number carries through the sum as a value that is not finite, and the line then
    // shows no figure rather than a nonsensical one.
    return std::isfinite(needed) ? concat(needed) : std::string();
}

int guildWorshipTimes() {
    return Guild::settings()["guild_worship_times"].integer();
}

// Does nothing when the altar is not open, so the pop-ups above it can call this without checking.
void closeAltar() {
    if (auto* altar = openPanel<PanelBase>(PANEL_GUILD_ATHER)) altar->closeSelf();
}

class PanelGuildAther : public PanelBase {
public:
    explicit PanelGuildAther(Value reply) : mData(reply["data"]) {}

private:
    void initializeHandler() override;
    void onBtnTriggered(int button);
    void updataGuildWorship(const Event& event);

    Value mData;
    // Unset until initializeHandler makes the third button. onBtnTriggered and updataGuildWorship
    // use it without a check, so the button must exist before either can run.
    QOZ_Scale9Button* mWorship = nullptr;
};

void PanelGuildAther::initializeHandler() {
    $mEventDispatcher->on(MainEvent::UPDATA_GUILD_WORSHIP, this, &PanelGuildAther::updataGuildWorship);
    setPopPanelBg(getLanguageStr(kAltar), {.height = 420, .width = 420, .guild = true});
    const double left = Guild::popUpLeft(_width) + (_width - 220) / 2;
    int index = 0;
    // The order here is the contract with onBtnTriggered: the position in this list is the number
    // its switch takes. A button added in between must shift the cases there, and the index 2
    // tested below.
    for (const auto& [label, name] :
         {std::pair{kVitality, "altar_vitality"}, std::pair{kGuildMoney, "altar_money"},
          std::pair{kGuildWorship, "altar_guild_worship"}, std::pair{kMemberWorship, "altar_member_worship"}}) {
        QOZ_Scale9Button* button = Altar::addButton(this, getLanguageStr(label), name, {left, 90.0 + 76 * index});
        // The index is captured by value. A reference would point to a counter that is gone by the
        // time of the tap.
        button->onTap(this, [this, index] { onBtnTriggered(index); });
        if (index == 2) mWorship = button;
        ++index;
    }
    // Only a reply that says so means the player has left: one that does not tell opens the altar as usual.
    if (mData.has("flag") && mData["flag"].looseEquals(0)) {
        popError(getLanguageStr(kNotInGuild), true);
        Guild::announce(Value::object({{"flag", Guild::kOutOfGuild}}));
        return closeSelf();
    }
    // With a limit of 3, a count of 3 locks the button and 2 leaves it open. A missing count reads
    // as 0, so the server's word is needed to lock it.
    if (mData["user"]["worship_info"]["guild_worship_count"].integerOr(0) >= guildWorshipTimes()) {
        mWorship->setEnabled(false);
    }
}

void PanelGuildAther::onBtnTriggered(int button) {
    const auto centredLines = [](std::initializer_list<std::string> lines) {
        std::string text;
        // An empty entry makes a blank line: "A", "", "B" becomes "A\n\nB". The first entry must
        // not be empty, because the separator is left out as long as the text is.
        for (const std::string& each : lines) text += (text.empty() ? "" : "\n") + each;
        // Broken at the dialog's own width, so that its box need not break a line again and strand its last word.
        return Tools::formatLineX(text, GlobalTextStyle::COLOR_W_B_Y_O);
    };
    switch (button) {
        case 0: {
            // Taken from total_alive directly under $userGuild, where storeWorship writes the new
            // figure, so the dialog is right even before the reload has answered. The level still
            // comes from the last look.
            const Value vitality = $userGuild["total_alive"];
            const std::string needed = stillNeeded(guildData()["association_info"]["level"], vitality);
            return popAlert(
                getLanguageStr(kVitality),
                centredLines({getLanguageStr(kVitality1), "", getLanguageStr(kVitality2), "",
                              getLanguageStr(kVitalityNow, vitality), "", getLanguageStr(kVitalityNeeded, needed)}),
                {}, {.guild = true});
        }
        case 1: {
            // Guild money may carry a fraction and is shown rounded down, so 12.7 reads as 12 and
            // the player is not promised a unit he lacks. Without a figure it shows 0.
            const double money =
                std::floor($userData()[PlayerRecord::attrs][PlayerRecord::association_gold].numberOr(0));
            return popAlert(getLanguageStr(kGuildMoney),
                            centredLines({getLanguageStr(kMoney1), "", getLanguageStr(kMoneyNow, money)}), {},
                            {.guild = true});
        }
        case 2: {
            // Only a refusal that the server states refuses; an absent permission permits.
            const Value allowed = mData["user"]["can_guild_worship"];
            // The button's state is tested as well, because the limit may have been reached since
            // the altar opened. mData still holds the opening reply and would not tell.
            if ((allowed.exists() && !allowed.truthy()) || !mWorship->enabled()) {
                return popError(getLanguageStr(kNoWorshipsLeft));
            }
            return showPopUp(PANEL_GUILD_WORSHIP, mData);
        }
        // The fourth button, number 3, ends up here.
        default: return showPopUp(PANEL_WORSHIP_AWARD, mData);
    }
}

void PanelGuildAther::updataGuildWorship(const Event& event) {
    // The event carries the worship's reply, where the count stands directly under user. The
    // altar's opening reply has it one step deeper, in worship_info, so the two paths must not be
    // unified.
    if (event.data["user"]["guild_worship_count"].integerOr(0) >= guildWorshipTimes()) mWorship->setEnabled(false);
}

// A worship runs from onWorshipBtn through the shared payment question to send, and its reply
// reaches storeWorship and reFunWorship. The panel stays open afterwards for another worship, with
// its lines redrawn.
class PanelGuildWorship : public PanelBase {
public:
    explicit PanelGuildWorship(Value data) : mData(std::move(data)) {}

private:
    void initializeHandler() override;
    void showLines(const Value& level, const Value& vitality, int made);
    void onWorshipBtn(int tier);
    void send(int tier);
    static void storeWorship(const Value& reply);
    void reFunWorship(const Value& reply);
    void updataGuildWorship(const Event& event);

    Value mData;
    // Filled in tier order, so that a tier's number is also its button's index; onWorshipBtn
    // relies on this.
    std::vector<QOZ_Scale9Button*> mButtons;
    Ref<Container> mLines;
};

void PanelGuildWorship::initializeHandler() {
    $mEventDispatcher->on(MainEvent::UPDATA_GUILD_WORSHIP, this, &PanelGuildWorship::updataGuildWorship);
    setPopPanelBg(getLanguageStr(kGuildWorship), {.height = 600, .width = 640, .guild = true});
    // Each tier is a row of three figures: the price at 0, the vitality for the guild at 1 and the
    // guild money for the player at 2.
    const Value tiers = Guild::settings()["guild_worship"];
    // The 2 * 12 are the gaps between three boxes. With another number of tiers that 2 must become
    // one less than the number, or the row is no longer centred.
    const double left = Guild::popUpLeft(_width) + (_width - Altar::kTiers * Altar::kTierBox.width - 2 * 12) / 2;
    for (int tier = 0; tier < Altar::kTiers; ++tier) {
        const double x = left + tier * (Altar::kTierBox.width + 12);
        add(createScale9Image("UI_guild_bg_4_0000", Altar::kTierBox.width, Altar::kTierBox.height, {20, 12, 80, 16}),
            {x, 250})
            ->setTouchable(false);
        Ref<Image> picture = createImage("UI_guildMoney_power_0_0000");
        picture->setTouchable(false);
        add(picture, {x + (Altar::kTierBox.width - picture->width()) / 2, 262});
        add(Altar::line(getLanguageStr(kTierMoney, tiers[tier][2]), Altar::kTierBox.width, 18), {x, 368});
        add(Altar::line(getLanguageStr(kTierVitality, tiers[tier][1]), Altar::kTierBox.width, 18), {x, 396});
        // Tier 0 is paid in gold and the others in coin. The word here, the icon below and the
        // test in onWorshipBtn each decide this by tier == 0 and have to change together.
        const std::string word = getLanguageStr(tier == 0 ? kGoldWord : kCoinWord);
        QOZ_Scale9Button* button =
            Altar::addButton(this, word + getLanguageStr(kWorship), concat("worship_tier_", tier),
                             {x + (Altar::kTierBox.width - 160) / 2, 430}, {160, 56});
        button->onTap(this, [this, tier] { onWorshipBtn(tier); });
        mButtons.push_back(button);
        add(Altar::priceLine(tiers[tier][0], tier == 0 ? kGoldIcon : kCoinIcon, Altar::kTierBox.width), {x, 494});
    }
    const Value data = guildData();
    // Stricter than the altar: a stored look without a flag counts as no guild, since the lines
    // below would have nothing to show. The altar underneath is closed too, as it is of no use
    // without a guild.
    if (data["flag"].integerOr(0) != 1) {
        popError(getLanguageStr(kNotInGuild), true);
        Guild::announce(Value::object({{"flag", Guild::kOutOfGuild}}));
        closeSelf();
        return closeAltar();
    }
    showLines(data["association_info"]["level"], data["association_info"]["total_alive"],
              data["user"]["worship_info"]["guild_worship_count"].integerOr(0));
}

// Called on opening with the look's figures and again after each successful worship with the
// reply's.
void PanelGuildWorship::showLines(const Value& level, const Value& vitality, int made) {
    // The old lines must go first, or the new texts would be drawn over them.
    if (mLines) mLines->dispose();
    mLines = make<Container>();
    mLines->setName("worship_lines");
    const double left = Guild::popUpLeft(_width) + 40;
    const double width = _width - 80;
    const int times = guildWorshipTimes();
    mLines->add(Altar::line(getLanguageStr(kGuildLevel, level), width), {0, 0});
    mLines->add(Altar::line(getLanguageStr(kGuildVitality, vitality), width), {0, 36});
    // With a limit of 3 and one worship made, the line says 2 of 3.
    mLines->add(Altar::line(getLanguageStr(kWorshipsLeft, times - made, times), width), {0, 72});
    mLines->add(Altar::line(getLanguageStr(kStillNeeded, stillNeeded(level, vitality)), width), {0, 108});
    // The last line starts at 86 + 108 = 194, which keeps the four of them above the tier boxes at
    // 250.
    add(mLines, {left, 86});
}

void PanelGuildWorship::onWorshipBtn(int tier) {
    // A lock may have come through the event since the panel was drawn, so the state is tested
    // before the price is asked.
    if (!mButtons[tier]->enabled()) return popError(getLanguageStr(kNoWorshipsLeft));
    const double price = Guild::settings()["guild_worship"][tier][0].number();
    // The question may still be open when the panel has gone; whileAlive then turns the
    // confirmation into nothing instead of calling send on a dead object.
    Altar::askToPay(kGuildWorship, kAskWorship, price, tier == 0, whileAlive(this, [this, tier] { send(tier); }));
}

void PanelGuildWorship::send(int tier) {
    // The tier goes out as type, and reFunWorship reads it back from the reply's params to know
    // what was bought. It need not be remembered in the panel, where a second worship could
    // overwrite it.
    SendServiceAMFFun::send_user_guild_worship(Value::object({{"type", tier}}), &PanelGuildWorship::storeWorship,
                                               drawOn(this, &PanelGuildWorship::reFunWorship));
}

/// What the worship bought is the player's whether or not the pop-up is still there.
void PanelGuildWorship::storeWorship(const Value& reply) {
    const Value data = reply["data"];
    // No message here: reFunWorship tells the player and closes the panels, and a second message
    // from this handler would repeat it.
    if (data["res_code"].integerOr(0) == Guild::kNotInGuild) return Guild::announceReload();
    if (data["res_code"].integerOr(0) != Guild::kDone) return;
    const Value user = data["user"];
    for (const std::string_view key :
         {PlayerRecord::coin, PlayerRecord::gold, PlayerRecord::vip_exp, PlayerRecord::vip_lv}) {
        // Each figure is tested and stored by itself, so one that does not fit leaves the old
        // value and does not hold up the others.
        PlayerRecord::storeIfFits($userData(), key, user[key]);
    }
    // Guild money lives one level down, in the player's attrs, though the reply gives it directly
    // under user.
    PlayerRecord::storeIfFits($userData()[PlayerRecord::attrs], PlayerRecord::association_gold,
                              user["association_gold"]);
    $userGuild.set("total_alive", data["association"]["total_alive"]);
    topBar().updateCoin();
    topBar().updateGold();
    // Dispatched after the stores above, so that listeners find the new figures. The data is
    // passed on whole, because both panels read the count out of its user part.
    $mEventDispatcher->dispatch(MainEvent::UPDATA_GUILD_WORSHIP, data);
    Guild::announceReload();
}

void PanelGuildWorship::reFunWorship(const Value& reply) {
    // Every answer rings, a refusal's too.
    SoundManager::getOnlyExample().playSound("combatWin");
    const Value data = reply["data"];
    const int code = data["res_code"].integerOr(0);
    if (code == Guild::kNotInGuild) {
        popError(getLanguageStr(kNotInGuild), true);
        closeSelf();
        return closeAltar();
    }
    if (code != Guild::kDone) return;
    // Index 2 is the guild money of the tier that was sent, so the card shows the price table's
    // figure and not a difference between two balances.
    const Value amount = Guild::settings()["guild_worship"][reply["params"]["type"].integer()][2];
    const AwardCard card{.type = "guild_money",
                         .msg = getLanguageStr(kGained, describeAward("guild_money", amount).msg),
                         .item = amount,
                         .addMsg = false};
    // A figure that a spoilt reply gives as no number shows as the guild's look gave it, and raises no level.
    const Value association = data["association"];
    const Value info = guildData()["association_info"];
    const auto figure = [&](std::string_view key) {
        return PlayerRecord::isFigure(association[key]) ? association[key] : info[key];
    };
    // The stored look still has the level from before the worship, and that is what makes a rise
    // visible: 4 stored against 5 in the reply. Once the reload has replaced the look, this
    // comparison would find nothing.
    if (info["level"].number() < figure("level").number()) {
        popError(getLanguageStr(kGuildRose, figure("level")));
        // The card waits a second so that it does not cover the news of the new level. It is
        // captured by value, as this method has returned by then, and the delay is tied to the
        // panel.
        after(this, kRiseCardDelay, [card] { popAward(card); });
    } else {
        popAward(card);
    }
    // Drawn from the reply and not from guildData(), which may not have the new figures until the
    // reload is answered.
    showLines(figure("level"), figure("total_alive"), data["user"]["guild_worship_count"].integerOr(0));
}

void PanelGuildWorship::updataGuildWorship(const Event& event) {
    // Below the limit nothing happens; this handler locks buttons and never opens them again.
    if (event.data["user"]["guild_worship_count"].integerOr(0) < guildWorshipTimes()) return;
    for (QOZ_Scale9Button* button : mButtons) button->setEnabled(false);
}

// The panel asks for its own figures and ignores the value it is opened with. Until the answer
// comes it is just a titled frame; reWorshipAward then builds the content, and the button there
// starts the collecting.
class PanelWorshipAward : public PanelBase {
public:
    explicit PanelWorshipAward(Value) {}

private:
    void initializeHandler() override;
    void reWorshipAward(const Value& reply);
    void onReceive();
    static void storeGold(const Value& reply);
    void reWorshipGold(const Value& reply);
    void leave();

    // The balance from before the collecting. storeGold overwrites the one in the player's record,
    // so the gain could not be worked out from there afterwards.
    double mGoldAtOpening = 0;
    double mWaiting = 0;
    // This and mGold are unset until reWorshipAward has built the content. reWorshipGold may use
    // them unchecked, because its request starts from the button built there.
    QOZ_Scale9Button* mCollect = nullptr;
    QOZ_MutilTextFieldIcon* mGold = nullptr;
    Ref<Container> mContent;
};

void PanelWorshipAward::initializeHandler() {
    setPopPanelBg(getLanguageStr(kMemberWorship), {.height = 400, .width = 480, .guild = true});
    mGoldAtOpening = $userData()[PlayerRecord::gold].number();
    SendServiceAMFFun::send_user_get_association_worship_gold_info(
        Value::object(),
        [](const Value& reply) {
            // Kept apart from the panel, so that a refusal brings the guild up to date even when
            // the pop-up was closed before the answer.
            if (reply["data"]["res_code"].integerOr(0) != Guild::kDone) Guild::announceReload();
        },
        drawOn(this, &PanelWorshipAward::reWorshipAward));
}

// The common way out for both refused requests. It asks for no reload, as the handler running
// beside each of its callers does that.
void PanelWorshipAward::leave() {
    popError(getLanguageStr(kNotInGuild), true);
    closeSelf();
    closeAltar();
}

void PanelWorshipAward::reWorshipAward(const Value& reply) {
    const Value data = reply["data"];
    if (data["res_code"].integerOr(0) != Guild::kDone) return leave();
    const int times = Guild::settings()["member_worship_times"].integer();
    // A missing amount counts as nothing waiting, which also disables the button further down.
    mWaiting = data["association_worship_gold"].numberOr(0);
    mContent = make<Container>();
    const double width = _width - 40;
    mContent
        ->add(GlobalTextStyle::getMessageText(getLanguageStr(kWorshipGoldLine), GlobalTextStyle::COLOR_W_B_Y_O, 20, 20),
              {0, 0})
        ->setTouchable(false);
    mContent
        ->add(
            Altar::line(getLanguageStr(kWorshipsLeft, times - data["member_worship_count"].integerOr(0), times), width),
            {0, 90})
        ->setName("member_worships_left");
    auto gold = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kWorshipGold), concat(mWaiting), kGoldIcon);
    gold->setName("worship_gold");
    gold->setIconScale(0.6);
    // Centred by the width measured after the icon has been scaled, so the smaller icon is what
    // counts.
    mGold = mContent->add(gold, {(width - gold->width()) / 2, 140});
    mCollect = Altar::addButton(mContent.get(), getLanguageStr(kCollect), "collect_worship_gold",
                                {(width - 180) / 2, 200}, {180, 60});
    mCollect->onTap(this, &PanelWorshipAward::onReceive);
    mCollect->setEnabled(mWaiting != 0);
    add(mContent, {Guild::popUpLeft(_width) + 20, 90});
}

void PanelWorshipAward::onReceive() {
    // The amount is tested here besides the button's state, so that a tap that still gets through
    // is answered with a message and sends nothing.
    if (mWaiting == 0) return popError(getLanguageStr(kNothingWaits));
    SendServiceAMFFun::send_user_get_association_worship_gold(Value::object(), &PanelWorshipAward::storeGold,
                                                              drawOn(this, &PanelWorshipAward::reWorshipGold));
}

void PanelWorshipAward::storeGold(const Value& reply) {
    const Value data = reply["data"];
    if (data["res_code"].integerOr(0) != Guild::kDone) return Guild::announceReload();
    PlayerRecord::storeIfFits($userData(), PlayerRecord::gold, data["user"]["gold"]);
    topBar().updateGold();
}

void PanelWorshipAward::reWorshipGold(const Value& reply) {
    const Value data = reply["data"];
    if (data["res_code"].integerOr(0) != Guild::kDone) return leave();
    // Once cleared, onReceive refuses a second request. The balance from the opening is therefore
    // used for a single gain.
    mWaiting = 0;
    mGold->text(getLanguageStr(kWorshipGold), "0", kGoldIcon);
    mCollect->setEnabled(false);
    // With 5000 gold at the opening and 5300 in the reply, the card shows 300.
    const double gained = data["user"]["gold"].number() - mGoldAtOpening;
    popAward({.type = "gold",
              .msg = getLanguageStr(kGoldGained, describeAward("gold", gained).msg),
              .item = gained,
              .addMsg = false});
}

const ScreenTable kScreens{
    Screen::popUp<PanelGuildAther, Value>(PANEL_GUILD_ATHER),
    Screen::popUp<PanelGuildWorship, Value>(PANEL_GUILD_WORSHIP),
    Screen::popUp<PanelWorshipAward, Value>(PANEL_WORSHIP_AWARD),
};

}  // namespace

namespace Altar {

// The parent holds the button; the pointer returned is for setting handlers and state, and must
// not be used after the button has left its parent. A size with a fraction is cut to whole units.
QOZ_Scale9Button* addButton(Container* parent, const std::string& label, const std::string& name, Point at, Size size) {
    auto button = make<QOZ_Scale9Button>(label, static_cast<int>(size.width), static_cast<int>(size.height),
                                         QOZ_Scale9Button::BUTTON_NO_GUILD);
    button->setName(name);
    button->setFontSize(21);
    return parent->add(button, at);
}

Ref<DisplayObject> line(const std::string& text, double width, double size, Color color) {
    // The field is 12 higher than its letters, so size 18 gives a line of 30. The text passes
    // through clearString first, as this is a plain field in a single colour.
    Ref<TextField> field = createTextField(width, size + 12, Tools::clearString(text), {}, size, color);
    field->setTouchable(false);
    return field;
}

// The box lets the caller place the price at the left edge of a column: in a width of 180, a price
// 80 wide is put at 50.
Ref<Container> priceLine(const Value& amount, const char* icon, double width) {
    auto price = make<QOZ_MutilTextFieldIcon>("", amount.text(), icon);
    price->setIconScale(0.6);
    price->setTouchable(false);
    auto box = make<Container>();
    box->add(price, {(width - price->width()) / 2, 0});
    return box;
}

// The payment is merely handed to the dialog, so it runs on the player's OK and not before. A
// purse that falls short ends in a message and pay is dropped; having exactly the price is enough.
// The server's reply is what changes the balance, not this function.
void askToPay(MessageId title, MessageId question, double price, bool inGold, std::function<void()> pay) {
    const Value& record = $userData();
    if (inGold && record[PlayerRecord::gold].number() < price) {
        return popError(getLanguageStr(kTooLittleGold), false, kPoorHero);
    }
    if (!inGold && record[PlayerRecord::coin].number() < price) return popErrorCoin(static_cast<int>(price));
    const std::string word = getLanguageStr(inGold ? kGoldWord : kCoinWord);
    popAlert(getLanguageStr(title),
             Tools::formatLineX(getLanguageStr(question, price, word), GlobalTextStyle::COLOR_W_Y_Y_G),
             DialogOptions{.ok = DialogButton{std::move(pay)}, .no = DialogButton{}, .aid = kAskHero}, {.guild = true});
}

}  // namespace Altar

namespace GuildEconomy {

// True means that the message has been shown and the reload announced, so the caller should stop
// there. It closes no panel, which remains the caller's task. False covers every other code,
// refusals too, so it does not mean success.
bool leftTheGuild(const Value& data) {
    if (data["res_code"].integerOr(0) != Guild::kNotInGuild) return false;
    popError(getLanguageStr(kNotInGuild), true);
    Guild::announceReload();
    return true;
}

}  // namespace GuildEconomy
