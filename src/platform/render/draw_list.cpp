#include "platform/render/draw_list.h"

#include <algorithm>

namespace {

/// How many batches a quad may pass on its way back to one of its own style.
constexpr std::size_t kLookBack = 32;
/// A batch of more quads counts as filling the box around them all.
constexpr std::size_t kMostQuadsCompared = 64;

bool overlap(const DrawList::Box& a, const DrawList::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool touches(const DrawList::Batch& batch, const DrawList::Box& box) {
    if (!overlap(batch.covered, box)) return false;
    return batch.quads.size() > kMostQuadsCompared ||
           std::any_of(batch.boxes.rbegin(), batch.boxes.rend(), [&](const auto& one) { return overlap(one, box); });
}

}  // namespace

void DrawList::reset(int width, int height) {
    mWidth = width;
    mHeight = height;
    mBatchCount = 0;
    mColorMatrices.clear();
    mHeld.clear();
}

void DrawList::add(const Style& style, const Corners& quad, const Box& box) {
    Batch& batch = batchFor(style, box);
    Box& covered = batch.covered;
    covered = {std::min(covered.left, box.left), std::min(covered.top, box.top), std::max(covered.right, box.right),
               std::max(covered.bottom, box.bottom)};
    batch.quads.push_back(quad);
    if (batch.quads.size() <= kMostQuadsCompared) batch.boxes.push_back(box);
}

DrawList::Batch& DrawList::batchFor(const Style& style, const Box& box) {
    // Drawing a quad earlier changes nothing as long as it touches nothing that it overtakes. So the rows of a list,
    // each a panel under a label, take two draw calls in all.
    // The earliest batch that it can reach leaves the most room for what is drawn over it.
    Batch* earliest = nullptr;
    for (std::size_t back = 1; back <= std::min(mBatchCount, kLookBack); ++back) {
        Batch& batch = mBatches[mBatchCount - back];
        if (batch.style == style) earliest = &batch;
        if (touches(batch, box)) break;
    }
    if (earliest) return *earliest;
    if (mBatchCount == mBatches.size()) mBatches.emplace_back();
    Batch& batch = mBatches[mBatchCount++];
    batch.style = style;
    batch.covered = box;
    batch.quads.clear();
    batch.boxes.clear();
    return batch;
}

void DrawList::append(const DrawList& other, float dx, float dy) {
    const auto moved = [dx, dy](const Box& box) {
        return Box{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
    };
    for (const Batch& batch : other.batches()) {
        Style style = batch.style;
        style.clip = {style.clip.x + dx, style.clip.y + dy, style.clip.width, style.clip.height};
        if (style.colorMatrix >= 0) style.colorMatrix = addColorMatrix(other.colorMatrix(style.colorMatrix));
        for (std::size_t k = 0; k < batch.quads.size(); ++k) {
            Corners quad = batch.quads[k];
            for (Vertex& vertex : quad) {
                vertex.x += dx;
                vertex.y += dy;
            }
            // Only the first quads keep their boxes; the box around a later one's corners holds what it shows.
            const auto& [a, b, c, d] = quad;
            const Box around{std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}),
                             std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y})};
            add(style, quad, k < batch.boxes.size() ? moved(batch.boxes[k]) : around);
        }
    }
    mHeld.insert(mHeld.end(), other.mHeld.begin(), other.mHeld.end());
}

void DrawList::stretchSampling(const TexturePage& page, float across, float down) {
    for (Batch& batch : std::span(mBatches.data(), mBatchCount)) {
        if (batch.style.page != &page) continue;
        batch.style.blur.reachX *= across;
        batch.style.blur.reachY *= down;
        for (Corners& quad : batch.quads) {
            for (Vertex& vertex : quad) {
                vertex.u *= across;
                vertex.v *= down;
            }
        }
    }
}

void DrawList::hold(const std::shared_ptr<PixelSource>& source) {
    if (mHeld.empty() || mHeld.back() != source) mHeld.push_back(source);
}

int DrawList::addColorMatrix(const ColorMatrix& matrix) {
    auto found = std::ranges::find(mColorMatrices, matrix);
    if (found == mColorMatrices.end()) found = mColorMatrices.insert(found, matrix);
    return static_cast<int>(found - mColorMatrices.begin());
}

bool DrawList::reaches(const Batch& batch, const Rect& area) {
    const Rect clip = batch.style.clip.intersected(area);
    const Box& covered = batch.covered;
    return covered.left < clip.right() && clip.x < covered.right && covered.top < clip.bottom() &&
           clip.y < covered.bottom;
}

bool DrawList::replacesWhatIsBehind(const Rect& area) const {
    for (const Batch& batch : batches()) {
        if (!reaches(batch, area)) continue;
        const Style& style = batch.style;
        if (style.clip.intersected(area) != area || style.source != Blend::Factor::one ||
            style.destination != Blend::Factor::zero) {
            return false;
        }
        return std::ranges::any_of(batch.quads, [&area](const Corners& quad) {
            const auto& [a, b, c, d] = quad;
            const bool upright = a.y == b.y && c.y == d.y && a.x == c.x && b.x == d.x;
            return upright && std::min(a.x, b.x) <= area.x && std::max(a.x, b.x) >= area.right() &&
                   std::min(a.y, c.y) <= area.y && std::max(a.y, c.y) >= area.bottom();
        });
    }
    return false;
}
