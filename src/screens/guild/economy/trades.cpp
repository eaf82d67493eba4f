// The trades of gold (the usual trade) and of coin (the senior trade) for contribution, each kind limited a day by the
// VIP level.

#include "core/sort.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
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
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "net/operations.h"
#include "rules/guild_economy.h"
#include "rules/player_record.h"
#include "screens/guild/economy/guild_economy.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Draws the pop-up in which a guild member picks an entry and trades money for contribution. One
// panel class serves both kinds of trade and takes whatever differs from a TradeKind. A press
// checks the day's limit and the money, then sends the request. The reply is handled in two
// halves: a static one writes money and count to the shared records, and a drawing one shows the
// award and refreshes the panel from them. The panel itself keeps only the chosen entry and its
// widgets.
constexpr MessageId kUsualTitle{90755}, kSeniorTitle{90756}, kTradesLeft{90750}, kEntry{90748}, kTrade{20459};
constexpr MessageId kNoTradesLeft{90760}, kTooLittleGold{10023}, kGained{90791}, kGoldWord{20162};
constexpr MessageId kCoinWord{20149};

constexpr double kRowHeight = 64;
constexpr char kSelected[] = "UI_tag_sell_to_book_0001";
constexpr char kUnselected[] = "UI_tag_sell_to_book_0000";

/// What tells the two trades apart.
struct TradeKind {
    bool senior;
    MessageId title;
    // Id of the entry chosen when the panel opens. It has to be listed among the entries of this
    // kind, or no row opens marked.
    const char* defaultEntry;
    const char* countKey;
};
constexpr TradeKind kUsual{false, kUsualTitle, "1", "guild_contribute_exchange_normal_count"};
constexpr TradeKind kSenior{true, kSeniorTitle, "5", "guild_contribute_exchange_expert_count"};

// The branch holds two tables: exchange_count_info gives the daily limits, and exchange_cost_info
// maps an entry's id to its type, cost and contribute.
Value tradeInfo() {
    return Guild::settings()["guild_contribute_info"];
}

/// Looked up afresh, so that a VIP level that a trade raised applies at once.
int limitOf(const TradeKind& kind) {
    return Rules::tradeLimit(tradeInfo()["exchange_count_info"], getVipLv(), kind.senior);
}

// A count that is absent from the guild record reads as 0, so the whole limit is then left.
int countOf(const TradeKind& kind) {
    return $userGuild["GuildList"]["data"]["user"][kind.countKey].integerOr(0);
}

double moneyOf(const TradeKind& kind) {
    return $userData()[kind.senior ? PlayerRecord::coin : PlayerRecord::gold].number();
}

class PanelGuildTrade : public PanelBase {
public:
    explicit PanelGuildTrade(const TradeKind& kind) : mKind(kind) {}

private:
    void initializeHandler() override;
    void exchangeList();
    void selectTriggered(const std::string& id);
    void onTradeTriggered();
    void showLeft();
    void greyTrade();
    static void storeTrade(const Value& reply, bool senior);
    void reExchange(const Value& reply);

    // A reference, so the kind must outlive the panel; kUsual and kSenior do, a temporary would
    // not.
    const TradeKind& mKind;
    std::string mTrade;
    std::vector<std::pair<std::string, Image*>> mMarks;
    TextField* mLeft = nullptr;
    QOZ_Scale9Button* mButton = nullptr;
};

void PanelGuildTrade::initializeHandler() {
    setPopPanelBg(getLanguageStr(mKind.title), {.height = 520, .width = 560, .guild = true});
    // Set before exchangeList, which marks the row whose id equals mTrade, and before greyTrade,
    // which looks up its price.
    mTrade = mKind.defaultEntry;
    Ref<TextField> left = createTextField(_width, 32, "", {}, 20, 0xFFF0D0);
    left->setName("trades_left");
    left->setTouchable(false);
    mLeft = add(left, {Guild::popUpLeft(_width), 86});
    showLeft();
    exchangeList();
    auto button = make<QOZ_Scale9Button>(getLanguageStr(kTrade), 180, 62, QOZ_Scale9Button::BUTTON_NO_GUILD);
    button->setName("trade_btn");
    mButton = add(button, {Guild::popUpLeft(_width) + (_width - 180) / 2, 420});
    mButton->onTap(this, &PanelGuildTrade::onTradeTriggered);
    // Comes last because it works on mButton, which is null until the button has been added.
    greyTrade();
}

void PanelGuildTrade::showLeft() {
    const int limit = limitOf(mKind);
    // The text takes what is left and then the limit: with a limit of 5 and 3 trades made it gets
    // 2 and 5.
    mLeft->setText(Tools::clearString(getLanguageStr(kTradesLeft, limit - countOf(mKind), limit)));
}

// Meant to run once for a panel: it adds rows and marks without clearing earlier ones.
void PanelGuildTrade::exchangeList() {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : tradeInfo()["exchange_cost_info"].members()) {
        // Type 1 is a senior entry and type 0 a usual one; an entry of another type appears in
        // neither panel.
        if (entry["type"].integer() == (mKind.senior ? 1 : 0)) ids.push_back(id);
    }
    // The ids are text, so they are compared as numbers; plain text order would put "10" before
    // "9".
    std::ranges::sort(ids,
                      [](const std::string& a, const std::string& b) { return textToNumber(a) < textToNumber(b); });
    const std::string word = getLanguageStr(mKind.senior ? kCoinWord : kGoldWord);
    // Rows are 58 high and step by 64, so four of them start at 130, 194, 258 and 322 and end at
    // 380, clear of the trade button at 420.
    double y = 130;
    for (const std::string& id : ids) {
        const Value entry = tradeInfo()["exchange_cost_info"][id];
        auto row = make<QOZ_Scale9Button>("", static_cast<int>(_width - 60), static_cast<int>(kRowHeight - 6),
                                          QOZ_Scale9Button::BUTTON_NULL, false);
        row->setName("trade_" + id);
        QOZ_Scale9Button* placed = add(row, {Guild::popUpLeft(_width) + 30, y});
        placed->add(createScale9Image("UI_guild_bg_4_0000", _width - 60, kRowHeight - 6, {20, 12, 80, 16}), {})
            ->setTouchable(false);
        auto text = GlobalTextStyle::getMessageText(getLanguageStr(kEntry, entry["cost"], word, entry["contribute"]),
                                                    GlobalTextStyle::COLOR_W_B_Y_O, 40, 20);
        text->setTouchable(false);
        placed->add(text, {20, 16});
        Ref<Image> mark = createImage(id == mTrade ? kSelected : kUnselected);
        mark->setTouchable(false);
        mMarks.emplace_back(
            id, placed->add(mark, {_width - 60 - mark->width() - 16, (kRowHeight - 6 - mark->height()) / 2}));
        // The id is captured by copy, since the list it comes from is gone once this method
        // returns.
        placed->onTap(this, [this, id] { selectTriggered(id); });
        y += kRowHeight;
    }
}

void PanelGuildTrade::selectTriggered(const std::string& id) {
    for (auto& [each, mark] : mMarks) mark->setTexture(getTexture(each == id ? kSelected : kUnselected));
    // The greying stays as the opening or the last trade left it; the press checks the chosen entry's price.
    mTrade = id;
}

void PanelGuildTrade::greyTrade() {
    const double price = tradeInfo()["exchange_cost_info"][mTrade]["cost"].number();
    // Only the usual trade is greyed for want of money. With a price of 100 and 80 in hand, the
    // usual button is disabled, while the senior one stays enabled so that a press can reach
    // popErrorCoin.
    const bool poor = !mKind.senior && moneyOf(mKind) < price;
    mButton->setEnabled(!poor && countOf(mKind) < limitOf(mKind));
}

void PanelGuildTrade::onTradeTriggered() {
    // The limit is tested before the price, so a player short of both trades and money is told
    // only about the trades.
    if (countOf(mKind) >= limitOf(mKind)) return popError(Tools::formatLineX(getLanguageStr(kNoTradesLeft)), true);
    const double price = tradeInfo()["exchange_cost_info"][mTrade]["cost"].number();
    if (moneyOf(mKind) < price) {
        if (mKind.senior) return popErrorCoin(static_cast<int>(price));
        return popError(getLanguageStr(kTooLittleGold));
    }
    // The storing half gets the kind as a plain flag and needs no panel; only the drawing half is
    // bound to this one.
    SendServiceAMFFun::send_user_guild_contribute_exchange(
        Value::object({{"exchange_id", mTrade}}), RecordHalf::keeping(&PanelGuildTrade::storeTrade, mKind.senior),
        drawOn(this, &PanelGuildTrade::reExchange));
}

/// A reply that finds the player out of the guild changes nothing; any other is a trade made.
void PanelGuildTrade::storeTrade(const Value& reply, bool senior) {
    const Value data = reply["data"];
    if (GuildEconomy::leftTheGuild(data)) return;
    // The new VIP level has to be stored before limitOf is called below, or the event would carry
    // the limit of the old level.
    storeFields(data, {PlayerRecord::coin, PlayerRecord::gold, PlayerRecord::vip_exp, PlayerRecord::vip_lv,
                       PlayerRecord::guild_contribute});
    const TradeKind& kind = senior ? kSenior : kUsual;
    const Value user = $userGuild["GuildList"]["data"]["user"];
    // The count is raised here and not taken from the reply. A missing count becomes 1, and
    // without a user record nothing is counted.
    if (user.isObject()) user.set(kind.countKey, user[kind.countKey].integerOr(0) + 1);
    $mEventDispatcher->dispatch(
        MainEvent::UPDATA_EXCHANGE_NUM,
        Value::object({{"num", limitOf(kind)},
                       {"guild_contribute", $userData()[PlayerRecord::attrs][PlayerRecord::guild_contribute]}}));
}

void PanelGuildTrade::reExchange(const Value& reply) {
    if (reply["data"]["res_code"].integerOr(0) == Guild::kNotInGuild) return;
    SoundManager::getOnlyExample().playSound("combatWin");
    // The entry is taken from the parameters of the request, not from mTrade, because the player
    // may have chosen another row while the reply was on its way.
    const Value amount = tradeInfo()["exchange_cost_info"][reply["params"]["exchange_id"].text()]["contribute"];
    popAward({.type = "guild_contribute",
              .msg = getLanguageStr(kGained, describeAward("guild_contribute", amount).msg),
              .item = amount,
              .addMsg = false});
    // Both calls read the shared records, so they show this trade only once storeTrade has updated
    // the count and the money.
    showLeft();
    greyTrade();
}

// The screen table below names a class and passes no arguments, so each kind has a class whose
// default constructor picks it.
class PanelGuildUsualTrade : public PanelGuildTrade {
public:
    PanelGuildUsualTrade() : PanelGuildTrade(kUsual) {}
};

class PanelGuildSeniorTrade : public PanelGuildTrade {
public:
    PanelGuildSeniorTrade() : PanelGuildTrade(kSenior) {}
};

const ScreenTable kScreens{
    Screen::popUp<PanelGuildUsualTrade>(PANEL_GUILD_USUAL_TRADE),
    Screen::popUp<PanelGuildSeniorTrade>(PANEL_GUILD_SENIOR_TRADE),
};

}  // namespace
