// The player's one bet of the tournament, at one of two gold stakes, and the flower packs bought for a player of a
// match afterwards.

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ports/top_bar.h"
#include "game/ui/panel_base.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "rules/tournament.h"
#include "screens/tournament/tournament_view.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using Tools::formateNum;

namespace {

constexpr MessageId kBetTitle{90395}, kBetText{90282}, kBet{90275}, kBetClosed{90371}, kReallyBet{90370};
constexpr MessageId kBetPlaced{90372};
constexpr MessageId kFlowerTitle{90396}, kFlowerText{90285}, kGold{20162}, kCoin{20149}, kCount{20193};
constexpr MessageId kFlowerClosed{90374}, kReallyGive{90373}, kRewardHeading{90375};
constexpr double kFrameWidth = 600, kFrameHeight = 400;
/// Each pack: its flowers at the left with their count under them, the gift and the price button beside them. The
/// count is of flowers, so it stands with them rather than beside the gift, whose amount it is not.
constexpr double kPacksTop = 160, kPackRowStep = 110;
constexpr Point kFlowerCountAt{0, 84};
/// Under the frame's title rule, where the bet pop-up starts its explanation too.
constexpr Point kExplanationAt{40, 80};
constexpr Size kPriceButton{150, 46};
constexpr Palette kExplanation{0xFFFFFF, 0xFFCC66, 0xFFFFFF, 0xFFFFFF};
// Indexed by pack. The first and third share a picture, and FlwButton shows the first one at 0.8.
// A name may have 23 characters at most, as the terminator needs the last place.
constexpr char kFlowerPictures[][24] = {"UI_extreme_bg_0110000", "UI_extreme_bg_0090000", "UI_extreme_bg_0110000",
                                        "UI_extreme_bg_0100000"};
constexpr char kGiftIcons[][24] = {"UI_magic_money_0000", "UI_magic_money_0001", "UI_magic_money_0002",
                                   "UI_magic_money_0003"};

// Made from the config table on each call, so the pop-ups keep no rules of their own between a tap
// and its answer.
Rules::TournamentConfig config() {
    return Rules::TournamentConfig($mConfig_simple["extreme"]);
}

/// Literal text, as a player chose the name.
std::string chosenName() {
    return escapeMarkup($tempExtremeBetTeamDate["name"].text());
}

// Not escaped, unlike chosenName, so a caller that puts it into a message with markup has to do
// that itself.
std::string ownZoneName() {
    return TournamentView::zoneName($userData()["zone"]);
}

/// A figure and its currency, as "20000金币" and "20000 Gold".
std::string priceText(const std::string& figure, bool isCoin) {
    // The word is trimmed, so the language flag alone decides whether a space stands between
    // figure and currency.
    return concat(figure, MainConfig::$isEnglish ? " " : "", trim(getLanguageStr(isCoin ? kCoin : kGold)));
}

// A new object on each call, so callers can add their own fields to it without changing the
// selection.
Value chosenPlayer() {
    return Value::object({{"uid", $tempExtremeBetTeamDate["uid"]}, {"zone", $tempExtremeBetTeamDate["zone"]}});
}

// A tap runs gotoBet, which checks the time and asks, and only a confirmed question reaches
// sureBet, which sends. The match and the chosen player are read from the global selections at
// each of these steps and are not kept in the panel.
class PanelPopBet : public PanelBase {
    void initializeHandler() override;
    void gotoBet(int level);
    void sureBet(int level);
};

void PanelPopBet::initializeHandler() {
    setPopPanelBg(getLanguageStr(kBetTitle), {.height = kFrameHeight, .width = kFrameWidth});
    const int lineMax = MainConfig::$isEnglish ? 28 : 23;
    add(GlobalTextStyle::getMessageText(getLanguageStr(kBetText), kExplanation, lineMax, 20), {50, 80});
    // The round comes from the bracket's tapBet. A negative value counts as round 0, here and in
    // gotoBet, so that the stake on show and the stake in the question agree.
    const int round = std::max(0, $tempExtremeBetLevel);
    for (const int level : {1, 2}) {
        // The two stakes stand side by side, and x moves button, coin and figure of one stake
        // together.
        const double x = level == 1 ? 90 : 330;
        auto* button = add(createButton_normal(getLanguageStr(kBet)), {x, 230});
        button->setName(concat("bet", level, "_btn"));
        button->onTap(this, [this, level] { gotoBet(level); });
        auto* gold = add(createImage("UI_money_gold_0_0000"), {x + 20, 300});
        gold->setScale(0.7);
        auto* stake =
            add(createTextField(120, 30, formateNum(config().stakeOf(round, level)), {}, 22, 0xFFCC66), {x + 55, 300});
        stake->setHAlign(HAlign::left);
        stake->setName(concat("stake", level));
    }
}

void PanelPopBet::gotoBet(int level) {
    // The stake follows the match's round, the window the record's round.
    if (!TournamentView::isBetWindowOpen()) return popAlert("", getLanguageStr(kBetClosed));
    // Worked out for the question only; the request carries the level and not the amount.
    const int stake = config().stakeOf(std::max(0, $tempExtremeBetLevel), level);
    popQuestion("", getLanguageStr(kReallyBet, chosenName(), escapeMarkup(ownZoneName()), stake),
                askTo(whileAlive(this, [this, level] { sureBet(level); })));
}

// Uses nothing of the panel, so the reply can be stored even if the pop-up has been closed
// meanwhile.
void storeBet(const Value& reply) {
    // The bet must be in the record before the events below go out: the bracket answers them by
    // rebuilding its tab, and its markBet reads this field.
    $useExtreme.set("gamble", reply["data"]["attr_extreme_gamble"]);
    storeField(PlayerRecord::gold, reply["data"][PlayerRecord::gold]);
    $mEventDispatcher->dispatch(MainEvent::UPDATE_EXTREME_UPDATETIME);
    $mEventDispatcher->dispatch(MainEvent::UPDATE_EXTREME_BETUI);
    popError(getLanguageStr(kBetPlaced));
    TournamentView::reloadMatchPlayers();
}

void PanelPopBet::sureBet(int level) {
    const Value params = chosenPlayer();
    // The levels are 1 and 2, the same numbers that initializeHandler gives to the buttons.
    params.set("level", level);
    // Only the bet pop-up closes, if it is still open: the match sheet below stays.
    SendServiceAMFFun::send_user_get_extreme_gamble(params, storeBet,
                                                    drawOn(this, [](PanelPopBet& shown) { shown.closeSelf(); }));
}

/// One flower pack: its price, its picture, the gift, and the flowers it brings in the match's round.
class FlwButton : public Container {
public:
    // The pack's first entry is its currency and the second its price. The number of flowers is
    // passed in, as it depends on the round and not on the pack alone.
    FlwButton(const Value& pack, int index, int flowers) {
        setName(concat("pack", index));
        // Whatever is not "coin" is labelled as gold here.
        const bool isCoin = pack[0].text() == "coin";
        const std::string price = priceText(formateNum(pack[1].number()), isCoin);
        mButton = add(make<QOZ_Scale9Button>(price, kPriceButton.width, kPriceButton.height), {92, 58});
        mButton->setName("buy");
        // The remainder keeps the index within the four pictures; the gift icons below do the
        // same.
        Ref<Image> flower = createImage(kFlowerPictures[index % 4]);
        if (index == 0) flower->setScale(0.8);
        add(flower, {0, 8})->setTouchable(false);
        add(createImage("UI_extreme_bg_0150000"), {100, 0})->setTouchable(false);
        add(createImage(kGiftIcons[index % 4]), {104, 4})->setTouchable(false);
        auto* count = add(createTextField(90, 24, getLanguageStr(kCount) + numberToText(flowers), {}, 18, 0xFFFFFF),
                          kFlowerCountAt);
        count->setName("count");
    }
    QOZ_ButtonBase* button() const { return mButton; }

private:
    // Points to the child that the constructor adds, so it must not be used once this pack is
    // gone.
    QOZ_ButtonBase* mButton = nullptr;
};

// Follows the same path as the bet, from tap to question to request, with a look at the currency
// and the coins in between. Its packs are known by their index in the config, which each step
// looks up again.
class PanelPopFlower : public PanelBase {
    void initializeHandler() override;
    void gotoFlower(int pack);
    void sureFlower(int pack);
};

void PanelPopFlower::initializeHandler() {
    setPopPanelBg(getLanguageStr(kFlowerTitle), {.height = kFrameHeight, .width = kFrameWidth});
    const bool english = MainConfig::$isEnglish;
    add(GlobalTextStyle::getMessageText(getLanguageStr(kFlowerText), kExplanation, english ? 30 : 25,
                                        english ? 18 : 20),
        kExplanationAt);
    const int round = std::max(0, $tempExtremeBetLevel);
    const std::vector<Value> packs = config().flowerPacks();
    // The layout has four places, two by two, so further packs in the config are not shown.
    for (int i = 0; i < static_cast<int>(packs.size()) && i < 4; ++i) {
        auto pack = make<FlwButton>(packs[i], i, config().flowersOf(i, round));
        pack->button()->onTap(this, [this, i] { gotoFlower(i); });
        // Even packs stand on the left and odd ones on the right. Pack 3 lands at x 45 + 270 = 315
        // and y 160 + 110 = 270.
        add(pack, {45.0 + 270 * (i % 2), kPacksTop + kPackRowStep * (i / 2)});
    }
}

void PanelPopFlower::gotoFlower(int index) {
    if (!TournamentView::isBetWindowOpen()) return popAlert("", getLanguageStr(kFlowerClosed));
    const Value pack = config().flowerPacks()[index];
    // The price as a whole number, used both for the comparison and for the text, so that the two
    // cannot differ.
    const int price = cutToInt(pack[1].number());
    const std::string currency = pack[0].text();
    // Only a price in coins is compared with what the player has. At a price of 20000, a player
    // with 19999 coins gets the error, while one with exactly 20000 is asked.
    if (currency == "coin" && price > $userData()[PlayerRecord::coin].number()) return popErrorCoin(price);
    // An unknown currency ends here without a message, so below everything other than coin is
    // gold.
    if (currency != "coin" && currency != "gold") return;
    const std::string shownPrice = priceText(numberToText(price), currency == "coin");
    popQuestion("", getLanguageStr(kReallyGive, chosenName(), escapeMarkup(ownZoneName()), shownPrice),
                askTo(whileAlive(this, [this, index] { sureFlower(index); })));
}

void storeFlowers(const Value& reply) {
    const Value data = reply["data"];
    // The new balances are stored before the reward is shown.
    storeFields(data, {PlayerRecord::dust, PlayerRecord::gold, PlayerRecord::coin, PlayerRecord::vip_exp,
                       PlayerRecord::vip_lv});
    showReward2(Value::object({{"info", getLanguageStr(kRewardHeading)}}), data["rewards"]);
    TournamentView::reloadMatchPlayers();
}

void PanelPopFlower::sureFlower(int index) {
    const Value params = chosenPlayer();
    // Sent as it was written; only names that go into a message are escaped.
    params.set("name", $tempExtremeBetTeamDate["name"]);
    // Here the level is the pack's index and starts at 0, while a bet's level starts at 1.
    params.set("level", index);
    // Nothing closes the pop-up after the reply, so another pack can be bought straight away.
    SendServiceAMFFun::send_user_get_extreme_flower(params, storeFlowers);
}

// Both classes are local to this file, so these names are the way to open them.
const ScreenTable kScreens{Screen::popUp<PanelPopBet>(GlobalConstUIName::CENTER_POPBET),
                           Screen::popUp<PanelPopFlower>(GlobalConstUIName::CENTER_POPFLW)};

}  // namespace
