// The investment fund's tab: the deposit phase leads to the coins, the return phase pays one daily return a day.

#include "screens/events/panel_activity_fund.h"

#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ports/top_bar.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/player_record.h"
#include "screens/activities/activity_tabs.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalConstUIName::UI_MONEY_COIN_0_0000;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTopUp{20185}, kCollect{20444}, kRules{90167}, kEndsIn{90490}, kClosedOn{20446},
    kDailyReturn{20499}, kGems{20500}, kDeposited{90498}, kReturnsUntil{20449}, kCollectedToday{90170}, kPays{90168};
constexpr char kTick[] = "panelfund";
constexpr char kClaimedHero[] = "A_1207_5";

constexpr double kTop = 140;
constexpr double kTitleY = 185;
constexpr double kPictureY = 400;
constexpr double kPictureScale = 1.5;
constexpr double kRuleY = 625;
constexpr double kRuleWidth = 560;
constexpr double kButtonY = 535;
constexpr Size kButton{150, 70};
constexpr double kRowsX = 40;
constexpr double kRowGap = 10;
constexpr double kLeastRowFont = 14;
/// The shown percentage keeps five decimals, so that a rate of 0.07 reads 7 and not its floating-point noise.
constexpr double kPercentDecimals = 1e5;

Value config() {
    return $mConfig_ploy_system_simple["fund"];
}

double deposit() {
    return $userData()[PlayerRecord::attrs][PlayerRecord::fund]["money"].numberOr(0);
}

double dailyReturn() {
    return Rules::fundDailyReturn(config(), deposit());
}

std::string shownPercent(double rate) {
    return Value(std::round(rate * 100 * kPercentDecimals) / kPercentDecimals).text();
}

std::string overDate(const Rules::FundStatus& status) {
    return Tools::dateFormatByMS(status.over, "YYYY-MM-DD");
}

Ref<QOZ_MutilTextFieldIcon> coinRow(MessageId label, std::string value, std::string_view name) {
    auto row = make<QOZ_MutilTextFieldIcon>(getLanguageStr(label), std::move(value), UI_MONEY_COIN_0_0000, 0xFFCC66);
    row->setName(std::string(name));
    return row;
}

void storeClaim(const Value& reply) {
    $userData()[PlayerRecord::attrs]
        .ensureObject(PlayerRecord::fund)
        .set("last_time", Value::date(reply["server_now"].number()));
    PlayerRecord::storeIfFits($userData(), PlayerRecord::coin, reply["data"]);
    topBar().updateCoin();
}

}  // namespace

Rules::FundStatus PanelActivityFund::checkStatus() {
    return Rules::fundStatus(config(), $userData(), SendAndSelect::serverNowMs());
}

bool PanelActivityFund::isListed() {
    const Rules::FundStatus status = checkStatus();
    if (status.status == Rules::FundStatus::closed) return false;
    return status.status != Rules::FundStatus::returning || deposit() >= Rules::fundLeastDeposit(config());
}

void PanelActivityFund::initializeHandler() {
    $mEventDispatcher->on(MainEvent::UPDATE_SHOP_COIN, this, &PanelActivityFund::onUpdate);
    setUIs();
}

void PanelActivityFund::setUIs() {
    if (mContent) mContent->dispose();
    _txt_coin = _txt_coin2 = _txt_coin3 = nullptr;
    mContent = add<Container>();
    mStatus = checkStatus();
    const bool returning = mStatus.status == Rules::FundStatus::returning;
    const double middle = $mStageWidth / 2;
    // The rules and the button stay near the bottom on a taller stage, and the picture in the middle between them and
    // the title.
    const double ruleY = kRuleY + centerAddedHeight();
    const double buttonY = kButtonY + centerAddedHeight();

    mContent->add(createImage("png_activity_bg"), {0, kTop});
    Ref<Image> picture = createImage($mConfig_client["fund_avatar"]["avatar"][returning ? 1 : 0].text());
    picture->setName("phase");
    picture->setPivot(picture->width() / 2, picture->height() / 2);
    picture->setScale(kPictureScale);
    mContent->add(picture, {middle, kPictureY + centerAddedHeight() / 2});
    Ref<Image> title = createImage("UI_fund_font");
    mContent->add(title, {middle - title->width() / 2, kTitleY});

    const Value terms = config()["return"];
    auto rules =
        GlobalTextStyle::getMessageText(getLanguageStr(kRules, terms[0], shownPercent(terms[1].number()), terms[2]),
                                        GlobalTextStyle::COLOR_F_FFCC66, 26, 20);
    rules->setName("rules");
    mContent->add(rules, {middle - kRuleWidth / 2, ruleY});

    auto button = make<QOZ_Scale9Button>(getLanguageStr(returning ? kCollect : kTopUp), kButton.width, kButton.height);
    button->setName("fund_button");
    const double buttonX = returning ? middle - kButton.width / 2 : $mStageWidth - kRowsX - kButton.width;
    mBtn = mContent->add(button, {buttonX, buttonY});
    mBtn->onTap(this, &PanelActivityFund::onTRIGGERED_fun);
    mBtn->setEnabled(!returning || mStatus.isCan);
    if (mBtn->enabled()) mBtn->showGlow();

    const double now = SendAndSelect::$systemTimer_nowSecond;
    const double seconds = std::max(0.0, (returning ? mStatus.over : mStatus.end) / 1000 - now);
    auto countdown = make<QOZ_TimeStatus>(kTick);
    countdown->setName("countdown");
    mTimerT = mContent->add(countdown, {kRowsX, kTop + 14});
    mTimerT->refresh(seconds, getLanguageStr(kClosedOn, overDate(mStatus)), getLanguageStr(kEndsIn));

    if (mStatus.status == Rules::FundStatus::deposited) {
        // The daily return stands on the rules, the deposit beside the button.
        auto daily = coinRow(kDailyReturn, concat(dailyReturn(), getLanguageStr(kGems)), "daily");
        _txt_coin = mContent->add(daily, {middle - kRuleWidth / 2, ruleY - kRowGap - daily->height()});
        auto deposited = coinRow(kDeposited, concat(Tools::toInt(deposit() * 10), " "), "deposit");
        _txt_coin2 = mContent->add(deposited, {kRowsX, buttonY + (kButton.height - deposited->height()) / 2});
    } else if (returning) {
        // Beside the centred button, on its left; a longer wording takes a smaller type rather than run under it.
        auto daily = coinRow(kDailyReturn, concat(dailyReturn(), getLanguageStr(kGems)), "daily");
        while (daily->width() > buttonX - 2 * kRowGap && daily->fontSize() > kLeastRowFont)
            daily->setFontSize(daily->fontSize() - 1);
        const double dailyX = std::max(kRowGap, buttonX - kRowGap - daily->width());
        _txt_coin3 = mContent->add(daily, {dailyX, buttonY + (kButton.height - daily->height()) / 2});
        auto until = GlobalTextStyle::getTextField(getLanguageStr(kReturnsUntil, overDate(mStatus)), 20, 0xFFFFFF,
                                                   HAlign::center, kRuleWidth, 28);
        until->setName("until");
        mContent->add(until, {middle - kRuleWidth / 2, buttonY - 36});
    }
}

void PanelActivityFund::onTRIGGERED_fun() {
    const bool returning = mStatus.status == Rules::FundStatus::returning;
    if (!mBtn->enabled()) {
        if (returning) popAlert("", getLanguageStr(kCollectedToday), DialogOptions{.aid = kClaimedHero});
        return;
    }
    if (returning) {
        SendServiceAMFFun::send_user_fund(
            Value::object(),
            [](const Value& reply) {
                // The gain is what the claim adds to the coins held when it is answered, whatever came between.
                const double gained = reply["data"].number() - $userData()[PlayerRecord::coin].number();
                storeClaim(reply);
                // Coins of another kind are a spoilt reply's, which the record did not take: no card counts them.
                if (!PlayerRecord::fitsField(PlayerRecord::coin, reply["data"])) return;
                // The card waits for nothing on the tab: the coins are the player's either way.
                popAward({.type = "coin", .msg = getLanguageStr(kPays, gained), .item = gained, .addMsg = false});
            },
            drawOn(this, [](PanelActivityFund& shown) {
                shown.mBtn->setEnabled(false);
                shown.mBtn->clearGlow();
            }));
        return;
    }
    $fundTopUpPending = true;
    $shopHubTab = 1;
    showPopUp(GlobalConstUIName::CENTER_PVP_PAY);
}

/// A confirmed top-up: the deposit rows follow it, and any other phase is built anew, as the deposit may have
/// reached the least that earns the return.
void PanelActivityFund::onUpdate() {
    if (mStatus.status == Rules::FundStatus::deposited && _txt_coin && _txt_coin2) {
        _txt_coin2->setTxt2(concat(Tools::toInt(deposit() * 10), " "));
        _txt_coin->setTxt2(concat(dailyReturn(), getLanguageStr(kGems)));
        return;
    }
    setUIs();
}

namespace {

const ActivityTabTable kTabs{{"fund", []() -> Ref<PanelBase> { return make<PanelActivityFund>(); }}};

}  // namespace
