#pragma once

#include "platform/scene/container.h"

class Image;
class QOZ_TextField;

/// A speech bubble with a pointer on one side. It takes no touches and is invisible until shown.
class QOZ_TextPop : public Container {
public:
    /// `guide` is at the top, towards the right.
    enum Direction { TEXTPOP_LEFT, TEXTPOP_RIGHT, TEXTPOP_TOP, TEXTPOP_BOTTOM, TEXTPOP_GUIDE };

    /// The size is the body's.
    QOZ_TextPop(double width, double height, Direction direction = TEXTPOP_RIGHT);

    /// Without times the bubble shows at once and stays. Otherwise it unrolls for `effectTime` seconds, stays for
    /// `closeTime`, rolls up, and counts as playing for another `closeTime`. The offset moves the body to the left of
    /// its pointer.
    void show(std::string text, int effectTime = 0, int closeTime = 0, int topPositionX = 0);
    bool isPlaying() const { return mPlaying; }

    void setFontColor(Color color);
    void setFontSize(double size);
    Image* bg() const { return mBg; }
    Image* icon() const { return mIcon; }
    QOZ_TextField* textField() const { return mTextField; }

protected:
    void onDispose() override;

private:
    void placePointer(Direction direction, Size body);
    void unrollTo(double share, double seconds, std::function<void()> then);
    void setUnrolled(double share);

    Ref<Image> mBg;
    Ref<Image> mIcon;
    Ref<QOZ_TextField> mTextField;
    Size mFullSize;
    Point mEffectOrigin;
    /// The subject of a timed showing's tweens, so that ending them spares those that others run on the bubble.
    Scope mShowing;
    bool mPlaying = false;
};
