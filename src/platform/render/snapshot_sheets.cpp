#include "platform/render/snapshot_sheets.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/render/draw_list.h"
#include "platform/render/halo_sheets.h"
#include "platform/render/texture_page.h"

namespace SnapshotSheets {

/// A sheet is as wide and tall as this at most. What samples it is recorded only after it is closed, so it is never
/// larger than what it holds.
constexpr int kSide = 2048;
/// Clear pixels between neighbours, which a picture drawn smaller or larger blends with at its edge as it would with
/// the edge of a page of its own.
constexpr int kGutter = 1;

class Sheet {
public:
    Sheet() {
        DrawList drawing;
        drawing.reset(kSide, kSide);
        mPage = std::make_shared<TexturePage>(std::move(drawing));
    }

    /// Where a drawing of this size goes, if it fits.
    std::optional<std::pair<int, int>> reserve(int width, int height) {
        if (mClosed) return std::nullopt;
        if (mShelfX + width > kSide) {
            mShelfY += mShelfHeight + kGutter;
            mShelfX = mShelfHeight = 0;
        }
        if (mShelfX + width > kSide || mShelfY + height > kSide) return std::nullopt;
        const std::pair place{mShelfX, mShelfY};
        mShelfX += width + kGutter;
        mShelfHeight = std::max(mShelfHeight, height);
        mUsedWidth = std::max(mUsedWidth, mShelfX - kGutter);
        return place;
    }

    DrawList& drawing() { return *mPage->mDrawing; }
    bool isClosed() const { return mClosed; }
    HaloSheets& halos() { return mHalos; }

    /// Takes no more, and gives the page the size of what it holds.
    TexturePage* closed() {
        if (!std::exchange(mClosed, true)) {
            mHalos.finish(*mPage->mDrawing);
            mPage->mWidth = mUsedWidth;
            mPage->mHeight = mShelfY + mShelfHeight;
            mPage->mDrawing->setSize(mPage->mWidth, mPage->mHeight);
        }
        return mPage.get();
    }

private:
    std::shared_ptr<TexturePage> mPage;
    /// The halos of all its snapshots.
    HaloSheets mHalos;
    bool mClosed = false;
    int mShelfX = 0;
    int mShelfY = 0;
    int mShelfHeight = 0;
    int mUsedWidth = 0;
};

namespace {

class Slot : public PixelSource {
public:
    Slot(std::shared_ptr<Sheet> sheet, int x, int y) : mSheet(std::move(sheet)), mX(x), mY(y) {}
    Place place() override { return {mSheet->closed(), mX, mY}; }

private:
    std::shared_ptr<Sheet> mSheet;
    int mX;
    int mY;
};

std::weak_ptr<Sheet> openSheet;

}  // namespace

std::shared_ptr<PixelSource> take(int width, int height, const Drawing& draw) {
    if (width > kSide || height > kSide) return nullptr;
    std::shared_ptr<Sheet> sheet = openSheet.lock();
    std::optional<std::pair<int, int>> place = sheet ? sheet->reserve(width, height) : std::nullopt;
    if (!place) {
        sheet = std::make_shared<Sheet>();
        openSheet = sheet;
        place = sheet->reserve(width, height);
    }
    DrawList drawing;
    drawing.reset(width, height);
    draw(drawing, sheet->halos());
    // Drawing a snapshot of the same sheet placed it, and so closed it.
    if (sheet->isClosed()) return nullptr;
    const auto [x, y] = *place;
    sheet->drawing().append(drawing, static_cast<float>(x), static_cast<float>(y));
    return std::make_shared<Slot>(std::move(sheet), x, y);
}

}  // namespace SnapshotSheets
