#include "platform/render/damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/texture_page.h"

namespace {

/// Each area is drawn with a pass over the batches that reach it, so more of them cost more calls than they save.
constexpr std::size_t kMostAreas = 4;
/// When the areas cover this much of the target, it is drawn whole in one pass.
constexpr double kWholeShare = 0.6;

bool touch(const Rect& a, const Rect& b) {
    return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

double area(const Rect& rect) {
    return rect.width * rect.height;
}

/// A pixel is drawn when its centre lies inside the quad, so whole pixels around the corners hold all it touches.
Rect wholePixels(const DrawList::Corners& quad) {
    const auto& [a, b, c, d] = quad;
    const double left = std::floor(std::min({a.x, b.x, c.x, d.x}));
    const double top = std::floor(std::min({a.y, b.y, c.y, d.y}));
    const double right = std::ceil(std::max({a.x, b.x, c.x, d.x}));
    const double bottom = std::ceil(std::max({a.y, b.y, c.y, d.y}));
    return {left, top, right - left, bottom - top};
}

}  // namespace

const std::vector<Rect>& Damage::take(const DrawList& list) {
    std::swap(mNow, mBefore);
    record(list, mNow);
    mAreas.clear();
    mSteadyBatches = 0;
    mTopChangedBatch = 0;
    const Rect whole{0, 0, static_cast<double>(mNow.width), static_cast<double>(mNow.height)};
    if (whole.empty()) return mAreas;
    if (mNow.width != mBefore.width || mNow.height != mBefore.height) {
        mAreas.push_back(whole);
        return mAreas;
    }

    const std::vector<Drawn>& now = mNow.drawn;
    const std::vector<Drawn>& before = mBefore.drawn;
    std::size_t first = 0;
    while (first < now.size() && first < before.size() && same(now[first], before[first])) ++first;
    // The batches before the first one that differs hold only quads that are the same.
    mSteadyBatches = first < now.size() ? now[first].look : mNow.looks.size();
    std::size_t nowEnd = now.size();
    std::size_t beforeEnd = before.size();
    while (nowEnd > first && beforeEnd > first && same(now[nowEnd - 1], before[beforeEnd - 1])) {
        --nowEnd;
        --beforeEnd;
    }
    // Between the parts that agree, quads that stand in the same place in both lists and agree need no drawing.
    const bool inStep = nowEnd - first == beforeEnd - first;
    for (std::size_t i = first, j = first; i < nowEnd || j < beforeEnd; ++i, ++j) {
        if (inStep && same(now[i], before[j])) continue;
        if (i < nowEnd) {
            spoil(mNow, now[i]);
            mTopChangedBatch = std::max<std::size_t>(mTopChangedBatch, now[i].look);
        }
        if (j < beforeEnd) spoil(mBefore, before[j]);
    }

    double spoilt = 0;
    for (const Rect& each : mAreas) spoilt += area(each);
    if (spoilt >= kWholeShare * area(whole)) mAreas.assign(1, whole);
    return mAreas;
}

Damage::Bottom Damage::bottom(std::size_t batches) const {
    Bottom kept{
        batches,
        {mNow.looks.begin(), mNow.looks.begin() + static_cast<std::ptrdiff_t>(std::min(batches, mNow.looks.size()))},
        {}};
    for (const Drawn& drawn : mNow.drawn) {
        if (drawn.look >= batches) break;
        kept.drawn.push_back(drawn);
    }
    return kept;
}

bool Damage::sameWithin(const Bottom& bottom, const Rect& area) const {
    if (mNow.looks.size() < bottom.batches || mNow.drawn.size() < bottom.drawn.size()) return false;
    if (bottom.drawn.size() < mNow.drawn.size() && mNow.drawn[bottom.drawn.size()].look < bottom.batches) return false;
    const auto reaches = [&area](const std::vector<Look>& looks, const Drawn& drawn) {
        return !wholePixels(drawn.quad).intersected(looks[drawn.look].clip).intersected(area).empty();
    };
    for (std::size_t i = 0; i < bottom.drawn.size(); ++i) {
        const Drawn& now = mNow.drawn[i];
        const Drawn& then = bottom.drawn[i];
        const bool same = now.look == then.look && std::memcmp(&now.quad, &then.quad, sizeof now.quad) == 0 &&
                          mNow.looks[now.look] == bottom.looks[then.look];
        if (!same && (reaches(mNow.looks, now) || reaches(bottom.looks, then))) return false;
    }
    return true;
}

void Damage::forget() {
    mNow = {};
}

void Damage::record(const DrawList& list, Frame& frame) const {
    frame.width = list.width();
    frame.height = list.height();
    frame.looks.clear();
    frame.drawn.clear();
    for (const DrawList::Batch& batch : list.batches()) {
        const DrawList::Style& style = batch.style;
        Look& look = frame.looks.emplace_back();
        look.page = style.page ? style.page->version() : 0;
        look.source = style.source;
        look.destination = style.destination;
        look.hasColorMatrix = style.colorMatrix >= 0;
        if (look.hasColorMatrix) look.colorMatrix = list.colorMatrix(style.colorMatrix);
        look.blur = style.blur;
        look.clip = style.clip;
        const auto index = static_cast<std::uint32_t>(frame.looks.size() - 1);
        for (const DrawList::Corners& quad : batch.quads) frame.drawn.push_back({index, quad});
    }
}

bool Damage::same(const Drawn& now, const Drawn& before) const {
    // Compared bit for bit: a quad whose numbers differ in any way is drawn again.
    return std::memcmp(&now.quad, &before.quad, sizeof now.quad) == 0 &&
           mNow.looks[now.look] == mBefore.looks[before.look];
}

void Damage::spoil(const Frame& frame, const Drawn& drawn) {
    const Rect target{0, 0, static_cast<double>(frame.width), static_cast<double>(frame.height)};
    const Rect touched = wholePixels(drawn.quad).intersected(frame.looks[drawn.look].clip).intersected(target);
    if (!touched.empty()) add(touched);
}

void Damage::add(Rect spoilt) {
    for (std::size_t i = 0; i < mAreas.size();) {
        if (touch(mAreas[i], spoilt)) {
            spoilt = spoilt.united(mAreas[i]);
            mAreas.erase(mAreas.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    mAreas.push_back(spoilt);
    if (mAreas.size() <= kMostAreas) return;

    // Too many: the two whose joining adds the least are joined.
    std::size_t bestI = 0, bestJ = 1;
    double leastAdded = INFINITY;
    for (std::size_t i = 0; i < mAreas.size(); ++i) {
        for (std::size_t j = i + 1; j < mAreas.size(); ++j) {
            const double added = area(mAreas[i].united(mAreas[j])) - area(mAreas[i]) - area(mAreas[j]);
            if (added < leastAdded) {
                leastAdded = added;
                bestI = i;
                bestJ = j;
            }
        }
    }
    const Rect joined = mAreas[bestI].united(mAreas[bestJ]);
    mAreas.erase(mAreas.begin() + static_cast<std::ptrdiff_t>(bestJ));
    mAreas.erase(mAreas.begin() + static_cast<std::ptrdiff_t>(bestI));
    add(joined);
}
