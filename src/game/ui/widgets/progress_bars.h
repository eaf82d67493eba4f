#pragma once

#include "platform/scene/container.h"
#include "platform/scene/image.h"

namespace display {

/// The general bar: a background, a fill cut to a ratio, and on request a marker and a flash over what was just lost.
/// The fill shows full until the first ratio is set.
class ProgressBar : public Container {
public:
    /// The fill's fixed left cap `f` and stretched middle `s`, and its place.
    struct Config {
        double f = 0;
        double s = 0;
        double x = 0;
        double y = 0;
    };

    ProgressBar(const Texture& background, const Texture& fill, const Config& config);

    double ratio() const { return mRatio; }
    /// Cuts the fill and moves the marker. A ratio of 0 or less hides both, and leaves `ratio()` as it was.
    void setRatio(double ratio);
    /// Another cut, which starts at the fill's own position, ends 12 short and leaves the marker alone.
    void setInsetRatio(double ratio);
    /// Flashes the span between the present ratio and the one about to be set. Only the first colour counts.
    void setClip(double ratio, Color color = 0xFFFF00);
    /// Adds the marker that rides on the end of the fill; the offset moves its pivot from its centre.
    void addTop(const Texture& texture, double pivotX = 0, double pivotY = 0);

    /// The background texture's size.
    Size frameSize() const { return mFrameSize; }
    /// The width that a ratio of 1 stands for; at first the background texture's.
    double maxWidth() const { return mMax; }
    void setMaxWidth(double width) { mMax = width; }
    Image* bg() const { return mBg; }
    /// The holder of the fill, and the fill in it.
    Container* bar() const { return mBar; }
    Image* fill() const { return mFill; }
    /// Null before `addTop`.
    Image* top() const { return mTop; }

private:
    Config mConfig;
    Size mFrameSize;
    Ref<Image> mBg;
    Ref<Container> mBar;
    Ref<Image> mFill;
    Ref<Container> mFlash;
    Ref<Image> mTop;
    double mMax;
    double mRatio = 0;
};

}  // namespace display

namespace element {

/// A fighter's hit points, centred on the origin: a fill with tick marks, and a flash over each change.
class ProgressBar : public Container {
public:
    /// The kind is 1 for the player's side and 2 for the opponent's. `maxHp` decides the ticks.
    explicit ProgressBar(int kind, double per = 1, double maxHp = 0);

    /// Shows another ratio. The battle says when it runs at its fastest, which has no time for flashes.
    void refresh(double per, bool isForce = false, bool isFastest = false);
    double perRate() const { return mPer; }

private:
    void addTicks(double maxHp);
    Point barCorner() const;
    void flash(double from, double to);

    Ref<Image> mFill;
    Ref<Container> mFillLayer;
    Ref<Image> mFlash;
    Ref<Container> mFlashLayer;
    double mPer;
};

}  // namespace element

/// A bar whose fill grows smoothly, with an icon that travels on its end until it is full.
class QOZ_ProgressBar : public Container {
public:
    QOZ_ProgressBar(std::string_view fill, std::string_view background, std::string_view icon = {},
                    double seconds = 0.5);

    /// Sets the bar at once.
    void iniSetBar(double current, double total);
    /// Moves the bar to a count. The total of the first call stays for good.
    void UpdateBar(double current, double total);
    double barWidth() const { return mBg->width(); }

private:
    double fillWidthFor(double current, double total) const;
    void setFillWidth(double width);

    Ref<Image> mBg;
    Ref<Image> mFill;
    Ref<Image> mIcon;
    double mSeconds;
    double mTotal = 0;
};
