/*
 * Runs broadcast lines through a strip one at a time: a line slides in from the right, rests, and
 * gives way to the next in mArr. setInfoStr loads the line at mStep, move slides it frame by
 * frame, and endRest polls the server if that is due, steps on, and starts over from ROLL_LIST at
 * the end. A reply refills the queue through queueNews. Lines already shown are kept in mShown and
 * in local storage, so that news is not repeated.
 */
#include "screens/hub/panel_roll_info.h"

#include "core/tools.h"
#include "game/global/friends.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/logout.h"
#include "game/global/radio_config.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/vip.h"
#include "game/global/words.h"
#include "game/ports/battle_stage.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/html_text.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/player_record.h"
#include "screens/hub/locks.h"

using namespace GlobalData;
using namespace GlobalFunction;

namespace {

constexpr int RADIO_OLD_LENGTH = 100;
constexpr double kRestSeconds = 5;

constexpr double kBandHeight = 30;
constexpr double kSendButtonWidth = 45;
constexpr double kArrivedX = 10;
constexpr double kRestX = 5;
constexpr double kShareMovedPerFrame = 0.2;
/// The display widths that fit the strip unsqueezed.
constexpr double kFittingLength = 50;
constexpr double kFittingLengthWithBadge = 45;

/// The server's second at the last poll.
double lastTime = perPlayer(lastTime);

struct Broadcast {
    std::optional<int> vipLevel;
    std::string words;
};

// A VIP level stands between dollar signs: "$5$Hello" gives level 5 and "Hello". Without a second
// sign, or with something other than a number between them, the text is kept whole.
Broadcast parse(const std::string& text) {
    const std::size_t end = text.starts_with('$') ? text.find('$', 1) : std::string::npos;
    if (end == std::string::npos || !Tools::strIsNumber(text.substr(1, end - 1))) return {std::nullopt, text};
    return {cutToInt(textToNumber(text.substr(1, end - 1))), text.substr(end + 1)};
}

void openBugleWriter() {
    if (const int level = checkGameFunIsOpenByType(GlobalConstUIName::CENTER_RADIO); level >= 0) {
        return Locks::refuse(Locks::kOpensAtLevel, level);
    }
    overlay().clear();
    setMail("type_radio_send", Value::object({{"name", ""}}));
}

}  // namespace

PanelRollInfo::PanelRollInfo() : mShown(GlobalLocalStore::getRadio()) {
    if (!mShown.isArray()) mShown = Value::array();
    mBand = add<Quad>($mStageWidth, kBandHeight, 0x000000, 0.5);
    mBand->setVisible(false);
    mLine = add<Container>();
    mLine->setTouchable(false);
    mText = mLine->add(GlobalTextStyle::getHtmlTextRenderer(), {});
    mText->setName("broadcast");
    if (checkIOSvip() && RadioConfig().allowsSending()) addSendButton();
    on(Events::kEnterFrame, this, &PanelRollInfo::move);
}

PanelRollInfo::~PanelRollInfo() = default;

void PanelRollInfo::addSendButton() {
    auto* button = add<QOZ_Button>("", "UI_redio_btn_0_0000");
    button->setName("bugle");
    button->setScale(kSendButtonWidth / button->width());
    button->centerY(kBandHeight / 2);
    button->onTap(this, openBugleWriter);
    mLeft = kSendButtonWidth;
}

void PanelRollInfo::pushStr(std::string text) {
    mArr.push_back(std::move(text));
}

void PanelRollInfo::insertStr(std::string text) {
    // The text goes right after the current line: at step 0 of three lines it lands at index 1.
    // The bound keeps the position inside an empty or finished list.
    mArr.insert(mArr.begin() + std::ptrdiff_t(std::min(mStep + 1, mArr.size())), std::move(text));
}

void PanelRollInfo::clear() {
    mArr.clear();
    mStep = 0;
}

void PanelRollInfo::clearListener() {
    off(Events::kEnterFrame, this);
}

void PanelRollInfo::setInfoStr() {
    if (!checkIOSvip() || mStep >= mArr.size()) return;
    const Broadcast broadcast = parse(mArr[mStep]);

    discard(mBadge);
    mText->setX(mLeft);
    if (broadcast.vipLevel) {
        mBadge = mLine->add(getVipImg(*broadcast.vipLevel), {});
        mBadge->centerAt({mLeft + mBadge->width() / 2, kBandHeight / 2});
        mText->setX(mLeft + std::max(mBadge->width(), getVipLvWidth(*broadcast.vipLevel) + 10.0));
    }
    mText->setText(Tools::formatLineX(broadcast.words, GlobalTextStyle::COLOR_W_B_Y_O, 1000));
    const int length = Tools::getCharLength(mText->shownText());
    // A long text is squeezed in width: without a badge a length of 100 gives 0.5, and 40 stays at
    // 1. A length of 0 divides to infinity, and the minimum makes that 1.
    mText->setScaleX(std::min(1.0, (broadcast.vipLevel ? kFittingLengthWithBadge : kFittingLength) / length));

    mLine->setX($mStageWidth + 10);
    // A rest still pending for the old line would step past the new one.
    mResting.reset();
    mRoll = true;
    remember(mArr[mStep]);
}

void PanelRollInfo::remember(const std::string& text) {
    if (mShown.size() >= RADIO_OLD_LENGTH) mShown.removeAt(0);
    mShown.push(text);
    GlobalLocalStore::setRadio(mShown);
}

void PanelRollInfo::move() {
    if (!mRoll || !$traceRollInfoB) return;
    if (mLine->x() >= kArrivedX) {
        mBand->setVisible(true);
        // Each step is a fifth of the way, cut to a whole number: from 650 it moves 130, and at 10
        // still 2. With an arrival point below 5 the step could become 0 and the line would never
        // rest.
        mLine->moveBy(-std::trunc(mLine->x() * kShareMovedPerFrame), 0);
    } else if ($currentGuide.empty()) {
        // Clearing the flag keeps later frames from starting the timer again. While a guide runs
        // this is put off, and the line waits where it is.
        mRoll = false;
        mLine->setX(kRestX);
        after(&mResting, kRestSeconds, [this] { endRest(); });
    }
}

void PanelRollInfo::endRest() {
    pollIfDue();
    if (++mStep >= mArr.size()) {
        resetRollInfo();
        mArr = ROLL_LIST;
        mStep = 0;
    }
    setInfoStr();
    mBand->setVisible(false);
}

void PanelRollInfo::pollIfDue() {
    const RadioConfig radio;
    const double now = SendAndSelect::$systemTimer_nowSecond;
    const bool isBusy = !$currentGuide.empty() || SendAndSelect::$serviceTimeOutNum != 0 || battleStage().hasBattle();
    const bool polls =
        radio.pollMinutes() >= 0 && $userData()[PlayerRecord::lv].integer() >= radio.lowestPollingLevel();
    // With 10 minutes set, a poll is due after more than 600 seconds; the absolute value also lets
    // it through when the clock has moved far back.
    if (isBusy || !polls || std::abs(now - lastTime) <= 60 * radio.pollMinutes()) return;

    // Set before the reply comes, so that a slow answer is not asked for twice.
    lastTime = now;
    SendServiceAMFFun::send_user_get_radio(
        Value::object(), {},
        drawOn(this, [](PanelRollInfo& shown, const Value& reply) { shown.queueNews(reply["data"]); }));
}

void PanelRollInfo::queueNews(const Value& news) {
    // With no news the queue stays empty, and the next endRest fills it from ROLL_LIST.
    clear();
    if (!news.exists()) return;
    const auto queue = [this](const Value& message, const Value& record) {
        std::string text = GlobalLanguageStr::getStr(message, {}, GlobalLanguageStr::escaped(record));
        if (!text.empty() && mShown.indexOf(text) < 0) pushStr(std::move(text));
    };
    for (const Value& record : news["self"].elements()) queue(record["rtype"], record);
    for (int newest = news["bugle"].size() - 1; newest >= 0; --newest) queue("bugle", news["bugle"][newest]);
    for (const Value& record : news["sys"].elements()) queue(record["rtype"], record);
    mArr.insert(mArr.end(), ROLL_LIST.begin(), ROLL_LIST.end());
    setInfoStr();
}
