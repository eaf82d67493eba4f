#pragma once

#include <functional>

#include "platform/scene/container.h"

class Image;
class TextFieldHtmlRenderer;

/// A countdown: a clock and a translucent bar behind the time left. It stops for good when it leaves the stage.
///
///     add(make<QOZ_TimeStatus>("shop"), {20, 90})->refresh(secondsLeft, endText);
class QOZ_TimeStatus : public Container {
public:
    /// The tick name must differ from those of the other running countdowns. `layoutFun` is told the text's width after
    /// each layout, and `onUpdate` the seconds left after each tick. Without the icon only the text shows.
    explicit QOZ_TimeStatus(std::string timerName, std::function<void(double textWidth)> layoutFun = {},
                            std::function<void(int secondsLeft)> onUpdate = {}, bool showIcon = true);

    /// Counts down from the seconds, rounded up. An empty prefix gives the standard wording; the point format is
    /// hours:minutes:seconds instead of words. With no time left it shows the end text and calls `overFun` at once.
    void refresh(double seconds, std::string endText, std::string prefix = {}, std::function<void()> overFun = {},
                 std::string suffix = {}, bool pointFormat = false);
    int time() const { return mTime; }
    void setTime(int seconds);

    /// As measured at the last layout.
    double reTextWidth() const { return mTextWidth; }
    double bgWidth() const;

    std::string shownText() const override;

protected:
    void onRemovedFromStage() override;
    void onDispose() override;

private:
    void tick();
    void retire();
    void showText();
    std::string wording() const;

    Ref<Image> mBg;
    Ref<TextFieldHtmlRenderer> mText;
    std::string mTimerName;
    std::string mEndText;
    std::string mPrefix;
    std::string mSuffix;
    std::function<void()> mOverFun;
    std::function<void(int)> mOnUpdate;
    std::function<void(double)> mLayoutFun;
    Scope mTicking;
    double mTextWidth = 0;
    int mTime = 0;
    bool mPointFormat = false;
    bool mRetired = false;
};
