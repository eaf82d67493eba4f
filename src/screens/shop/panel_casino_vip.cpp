// The VIP lottery: heroes and their fragments drawn for gems, one at a time or ten at once, which earn points while
// the lottery's window is open.

#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/merge.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/record_keys.h"
#include "game/global/screen_ids.h"
#include "game/global/teams.h"
#include "game/global/text_markup.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/ui/overlay/draw_reveal.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "screens/shop/draw_call.h"
#include "screens/shop/lottery.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{97926}, kOneDraw{20063}, kTenDraws{20064}, kPrice{20394}, kCoins{90494};
constexpr MessageId kPoints{97924}, kRules{97925}, kVipUp{20203};

constexpr std::string_view BTN_NAME_CASINO_ONE = "btn_name_casino_one";
constexpr std::string_view BTN_NAME_CASINO_TEN = "btn_name_casino_ten";

/// Of `show_avatar`: the heroes of the one-draw and the ten-draw box.
constexpr int kShownHeroes = 4;

// Within the 640 by 730 frame.
constexpr double kBoxTop = 110;
constexpr double kBoxGap = 10;
constexpr double kPriceWidth = 200;
constexpr double kRowTop = kBoxTop + DrawCall::kDrawBoxHeight + 18;
constexpr double kRowMargin = 70;
constexpr Size kRulesBox{560, 169};
constexpr double kRulesAbove = 35;
constexpr Palette kRulesPalette{0x4B2C1B, 0xB03A1A, 0xB03A1A, 0xB03A1A};
constexpr int kRulesLineMax = 999;
constexpr double kRulesSize = 20;
constexpr char kPointsIcon[] = "UI_award_ui_type_0019";
constexpr double kPointsIconScale = 0.45;

void storeDraw(const Value& reply);

class PanelCasinoVIP : public PanelBase {
public:
    /// A draw has been made, and its reveal takes the player on.
    void closeOnReply() { onCLOSE_PANEL_SELF(); }

private:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override {
        if (router()) router()->mCurrPanel.clear();
    }
    void addBox(bool ten, double x);
    void addCoinRow();
    void addRules();
    void draw(bool ten);
};

void PanelCasinoVIP::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle));
    // Whichever way the player came, the points are those of the window that is open now.
    Lottery::record();
    const double middle = _width / 2;
    addBox(false, middle - kBoxGap - DrawCall::kDrawBoxWidth);
    addBox(true, middle + kBoxGap);
    addCoinRow();
    addRules();
}

void PanelCasinoVIP::addBox(bool ten, double x) {
    const Value heroes = $mConfig_simple["show_avatar"][kShownHeroes];
    const Value price = Lottery::config()[ten ? "coin_ten" : "coin_one"];
    DrawCall::DrawBox made = DrawCall::makeDrawBox(
        ten ? BTN_NAME_CASINO_TEN : BTN_NAME_CASINO_ONE, UI_BG_COLORBOTTOM_3_, heroes[ten ? 1 : 0].text(),
        getLanguageStr(ten ? kTenDraws : kOneDraw), getLanguageStr(kPrice, price), kPriceWidth);
    add(made.box, {x, kBoxTop});
    made.hit->onTap(this, [this, ten] { draw(ten); });
}

void PanelCasinoVIP::addCoinRow() {
    auto coins = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kCoins), $userData()[PlayerRecord::coin].text(),
                                              "UI_money_coin_0_0000");
    coins->setName("coins");
    coins->setTouchable(false);
    add(coins, {kRowMargin, kRowTop});
    if (!Lottery::isOpen()) return;
    auto line = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kPoints, Lottery::points()), "", kPointsIcon);
    line->setIconScale(kPointsIconScale);
    line->setName("points");
    line->setTouchable(false);
    add(line, {_width - kRowMargin - line->width(), kRowTop});
}

void PanelCasinoVIP::addRules() {
    const double top = _height - kRulesAbove - kRulesBox.height;
    Ref<SlicedImage> panel = getUI_BG_9SLICE_0();
    panel->setSize(kRulesBox.width, kRulesBox.height);
    add(panel, {(_width - kRulesBox.width) / 2, top});
    auto text =
        make<ScrollScreenForTxt>(Tools::formatLineX(getLanguageStr(kRules), kRulesPalette, kRulesLineMax, kRulesSize),
                                 kRulesBox.width - 60, heightOfWholeLines(kRulesBox.height - 45, kRulesSize));
    text->setName("rules");
    add(text, {(_width - kRulesBox.width + 60) / 2, top + 45.0 / 2});
    addMoreMark(*this, *text, {_width / 2, top + kRulesBox.height});
}

void PanelCasinoVIP::draw(bool ten) {
    const Value price = Lottery::config()[ten ? "coin_ten" : "coin_one"];
    const Value& player = $userData();
    if (player[PlayerRecord::coin].number() < price.number()) return popCoinTopUp(price.integer());
    if ($userData_avatarNum() >= player[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) {
        return popAvatarLen();
    }
    SendServiceAMFFun::send_user_get_lottery_activity(
        Value::object({{"flag", ten ? 1 : 0}, {"hit", Lottery::isOpen()}}), storeDraw,
        drawOn(this, &PanelCasinoVIP::closeOnReply));
}

/// Stores what a reply's lists bring, in their order, and gives the items that the reveal shows. A spoilt reply may
/// give a hero that is no record, fragments of no number, or either of a hero that the tables lack: none of those is
/// won. Fragments are shown but not added when the record holds no map of them (a login that left it out); the next
/// login brings them.
std::vector<DrawResult::Item> storeWon(const Value& won) {
    std::vector<DrawResult::Item> items;
    for (const Value& one : won[GlobalConfig::ATT_AVATAR].elements()) {
        for (const auto& [key, hero] : one.members()) {
            if (!PlayerRecord::heroEntryFits(PlayerRecord::avatars, key, hero, *heroTables())) continue;
            changeUserDataAvatars(key, hero);
            items.push_back({Avatar(key, hero)});
        }
    }
    const Value souls = $userData()[PlayerRecord::avatar_soul];
    for (const Value& one : won[GlobalConfig::ATT_AVATAR_SOUL].elements()) {
        for (const auto& [id, count] : one.members()) {
            if (!PlayerRecord::heroEntryFits(PlayerRecord::avatar_soul, id, count, *heroTables())) continue;
            if (souls.isObject()) souls.add(id, count.number());
            items.push_back({Avatar(id), count.integer()});
        }
    }
    return items;
}

void storeDraw(const Value& reply) {
    const Value data = reply["data"];
    const bool ten = reply["params"]["flag"].integer() == 1;
    // A purchase of coins may have replaced "attrs" since the pop-up was built. The points are the reply's, or stay
    // as they were: the window is not looked at again here.
    const Value attrs = $userData()[PlayerRecord::attrs];
    Value record = attrs[PlayerRecord::lottery_activity];
    if (!record.isObject()) {
        record = Value::object({{"score", 0}});
        attrs.set(PlayerRecord::lottery_activity, record);
    }
    // A spoilt reply's figures of another kind are left out.
    if (PlayerRecord::isFigure(data["score"]) && data["score"].truthy()) record.set("score", data["score"]);
    Value& player = $userData();
    const Value level = data[PlayerRecord::vip_lv];
    if (PlayerRecord::fitsField(PlayerRecord::vip_lv, level) &&
        level.integer() != player[PlayerRecord::vip_lv].integer()) {
        popAward({GlobalConfig::ATT_VIP, getLanguageStr(kVipUp, level), level});
    }
    record.set("start_time", Lottery::config()["start_time"]);
    for (const std::string_view field : {PlayerRecord::vip_exp, PlayerRecord::vip_lv, PlayerRecord::coin}) {
        PlayerRecord::storeIfFits(player, field, data[field]);
    }
    updateVip();
    updateCoin();

    std::vector<DrawResult::Item> items = storeWon(data["avatars"]);
    if (router()) router()->showPanel(std::string(CENTER_MAIN));
    overlay().clearAnimationLayer();
    DrawResult result{DrawResult::Kind::vip};
    result.score = PlayerRecord::isFigure(data["score"]) ? data["score"].number() : Lottery::points();
    result.isActivity = Lottery::isOpen();
    if (ten) {
        result.items = std::move(items);
        overlay().popCasino(result, 0, MainConfig::$casionBgUiName);
    } else {
        for (DrawResult::Item& item : items) {
            result.items = {std::move(item)};
            overlay().popCasino(result, 0, MainConfig::$casionBgUiName);
        }
    }
    if (!$isForceGuide()) overlay().clearIfNoGuide();
}

const ScreenTable kScreens{Screen::popUp<PanelCasinoVIP>(CENTER_CASINO_VIP)};

}  // namespace
