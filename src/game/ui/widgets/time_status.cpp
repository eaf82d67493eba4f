/*
 * Runs a countdown that keeps itself going through setTime. refresh stores the wording and the end
 * callback, setTime starts or ends the ticking and redraws, and each tick calls setTime again with
 * one second less. Once retire has run, refresh and setTime return at once, so a callback that
 * removes the widget ends the chain.
 */
#include "game/ui/widgets/time_status.h"

#include "core/tools.h"
#include "game/global/language.h"
#include "game/global/number_texts.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/time_manager.h"

namespace {

constexpr MessageId kTimeLeft{90491};
constexpr Palette kPalette{0xFFFFFF, 0xFFCC66, 0xD23939, 0xFFFFFF};
constexpr Point kIconPosition{2, 2};
constexpr Point kTextPosition{35, 1};
/// How much wider the bar is than its text.
constexpr double kBarMargin = 60;

}  // namespace

QOZ_TimeStatus::QOZ_TimeStatus(std::string timerName, std::function<void(double)> layoutFun,
                               std::function<void(int)> onUpdate, bool showIcon)
    : mTimerName(std::move(timerName)), mOnUpdate(std::move(onUpdate)), mLayoutFun(std::move(layoutFun)) {
    mBg = add(GlobalFunction::createScale3Image("UI_bg_time_bar_0000", 32, 34, 0), {});
    mBg->setAlpha(0.5);
    mBg->setVisible(showIcon);
    add(GlobalFunction::createImage("UI_activity_time_0000"), kIconPosition)->setVisible(showIcon);
    mText = add(GlobalTextStyle::getHtmlTextRenderer(), kTextPosition);
}

void QOZ_TimeStatus::refresh(double seconds, std::string endText, std::string prefix, std::function<void()> overFun,
                             std::string suffix, bool pointFormat) {
    if (mRetired) return;
    mEndText = std::move(endText);
    mPrefix = std::move(prefix);
    mOverFun = std::move(overFun);
    mSuffix = std::move(suffix);
    mPointFormat = pointFormat;
    // Rounding up keeps 0.2 seconds as 1, so the end comes no earlier than asked.
    setTime(cutToInt(std::ceil(seconds)));
}

void QOZ_TimeStatus::setTime(int seconds) {
    if (mRetired) return;
    mTime = seconds;
    if (mTime > 0) {
        TimeManager::instance().regsiter(mTimerName, &mTicking, [this](int) { tick(); });
    } else {
        // Stopped before the callback, so that a refresh made inside it can start a new ticking
        // that is not cancelled here.
        mTicking.reset();
        // A copy, since the callback may refresh the countdown.
        if (const auto overFun = mOverFun) overFun();
    }
    // The callback may have taken the widget off the stage.
    if (!mRetired) showText();
}

double QOZ_TimeStatus::bgWidth() const {
    return mBg->width();
}

std::string QOZ_TimeStatus::shownText() const {
    return mText->shownText();
}

void QOZ_TimeStatus::tick() {
    setTime(mTime - 1);
    // The callback in setTime may have refreshed: a tick from 1 to 0 whose overFun asks for 10
    // reports 10.
    if (mOnUpdate && mTime >= 0 && !mRetired) mOnUpdate(mTime);
}

std::string QOZ_TimeStatus::wording() const {
    if (mTime <= 0) return mEndText;
    const std::string time = (mPointFormat ? Tools::timeFormat(mTime) : Tools::timeFormatAll(mTime)) + mSuffix;
    return mPrefix.empty() ? GlobalLanguageStr::getLanguageStr(kTimeLeft, time) : mPrefix + time;
}

void QOZ_TimeStatus::showText() {
    mText->setText(Tools::formatLineX(wording(), kPalette, cutToInt(bgWidth() / 2)));
    mText->setLayoutFun(this, [this] {
        // The width is known only after layout; a text 120 wide makes the bar 180.
        mTextWidth = mText->width();
        mBg->setWidth(mTextWidth + kBarMargin);
        if (mLayoutFun) mLayoutFun(mTextWidth);
    });
}

void QOZ_TimeStatus::onRemovedFromStage() {
    retire();
    Container::onRemovedFromStage();
}

void QOZ_TimeStatus::onDispose() {
    retire();
    Container::onDispose();
}

void QOZ_TimeStatus::retire() {
    // Set for good, so later refreshes have no effect.
    mRetired = true;
    mTicking.reset();
}
