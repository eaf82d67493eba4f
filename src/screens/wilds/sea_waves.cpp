// A strip of waves of the treasure sea: copies of the sea picture side by side, drifting and rising and falling.

#include <cmath>

#include "game/global/textures.h"
#include "platform/scene/image.h"
#include "screens/wilds/sea.h"

namespace {

constexpr char kSea[] = "UI_box_key_sea_";
constexpr double kDegree = 3.14159265358979323846 / 180;

}  // namespace

ItemBoxKeySea::ItemBoxKeySea(double scaleX, double scaleY, int copies, double startX)
    : mScaleX(scaleX), mScaleY(scaleY), mNum(std::max(copies, 2)), mX(startX) {
    setTouchable(false);
    for (int i = 0; i < mNum; ++i) {
        Ref<Image> copy = GlobalFunction::createImage(kSea, true);
        copy->setScale(mScaleX);
        copy->setScaleY(mScaleY);
        copy->setTouchable(false);
        mMax = copy->width();
        copy->setX(mX + i * mMax);
        addChild(copy);
        mArr.push_back(copy);
    }
}

void ItemBoxKeySea::setVx(double step, double fre, double stepY) {
    mTimer += stepY;
    if (mTimer >= 360) mTimer = 1;
    // Recycles at most one copy, so that the strip always covers the stage.
    if (step < 0 && mArr[1]->x() < -mBor) {
        Ref<Image> first = mArr.front();
        mArr.erase(mArr.begin());
        first->setX(mArr.back()->x() + mMax);
        mArr.push_back(first);
    } else if (step >= 0 && mArr.front()->x() > -mBor) {
        Ref<Image> last = mArr.back();
        mArr.pop_back();
        last->setX(mArr.front()->x() - mMax);
        mArr.insert(mArr.begin(), last);
    }
    const double y = std::abs(std::sin(mTimer * kDegree)) * fre;
    for (const Ref<Image>& copy : mArr) {
        copy->setX(copy->x() + step);
        copy->setY(y);
    }
}
