#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"

/// What differs between the picture that a target holds and the next one to be drawn into it, as a few rectangles of
/// the target's pixels. Outside them the next picture is the same, pixel for pixel, so only they need drawing again.
///
/// Every quad is drawn in the order of the list's batches. A pixel that no changed, added or removed quad covers is
/// covered by the same quads in the same order, with the same looks, before and after, and so comes out the same.
class Damage {
public:
    /// Compares the list with the one taken before, and keeps it for the next comparison. Empty when nothing that
    /// can be seen has changed; the whole target for the first list, or one of another size.
    const std::vector<Rect>& take(const DrawList& list);
    /// The next list is taken as new throughout, as after the target has lost what it held.
    void forget();
    /// How many of the last list's first batches draw the same quads, with the same looks, as the list before it
    /// did; none for a list unlike the one before or of another size.
    std::size_t steadyBatches() const { return mSteadyBatches; }
    /// The batch of the last list that holds the topmost quad that changed from the list before; 0 when none did.
    std::size_t topChangedBatch() const { return mTopChangedBatch; }

    /// The first batches of a list, as they were when it was taken.
    struct Bottom;
    Bottom bottom(std::size_t batches) const;
    /// Whether the last list's first batches draw within the area what they drew when they were kept: every quad
    /// that reaches it, then or now, is the same, with the same look, in the same place in the list.
    bool sameWithin(const Bottom& bottom, const Rect& area) const;

private:
    /// All that one draw call sets, compared by value: a page by its version, a colour matrix by its factors.
    struct Look {
        std::uint64_t page = 0;
        Blend::Factor source = Blend::Factor::inherited;
        Blend::Factor destination = Blend::Factor::inherited;
        bool hasColorMatrix = false;
        ColorMatrix colorMatrix;
        Blur blur;
        Rect clip;

        bool operator==(const Look&) const = default;
    };
    struct Drawn {
        std::uint32_t look;
        DrawList::Corners quad;
    };
    struct Frame {
        int width = -1;
        int height = -1;
        std::vector<Look> looks;
        std::vector<Drawn> drawn;
    };

    void record(const DrawList& list, Frame& frame) const;
    bool same(const Drawn& now, const Drawn& before) const;
    /// The pixels that a quad may touch.
    void spoil(const Frame& frame, const Drawn& drawn);
    void add(Rect spoilt);

    Frame mNow;
    Frame mBefore;
    std::vector<Rect> mAreas;
    std::size_t mSteadyBatches = 0;
    std::size_t mTopChangedBatch = 0;
};

struct Damage::Bottom {
    std::size_t batches = 0;
    std::vector<Look> looks;
    std::vector<Drawn> drawn;
};
