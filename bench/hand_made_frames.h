#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/draw_list.h"
#include "platform/render/shaders.h"

class Host;

/// What a picture draws, counted as the renderer draws it: the calls of the batches that reach the picture, and every
/// quad handed over.
struct PictureCount {
    double drawCalls = 0;
    double quads = 0;

    bool operator==(const PictureCount&) const = default;
};
PictureCount countPicture(const DrawList& list);

/// The host's picture recorded again once it is drawn, as both sides of a drawn frame and its floor do after every
/// picture, so that what the recordings hold alive is the same on both. It keeps the recording before.
class PictureRecorder {
public:
    const DrawList& record(Host& host);
    /// The pages made from a drawing of their own that the last recording draws from and the one before it does not:
    /// the game draws such a page for that picture.
    int pagesNewToTheOneBefore() const;

private:
    DrawList mLists[2];
    std::size_t mRecorded = 0;
};

/// The floor under a drawn frame: pictures recorded from the stage, drawn again by hand with no more GL calls than the
/// same quads in the same draw calls need, into a picture of its own made as the game makes its off-screen picture.
/// A recording is a copy that holds nothing of the game's alive: each page's pixels are kept as they were when the
/// picture was drawn, once for every state of them, so that any number of pictures can be recorded without changing
/// what the game lets go of and where its labels land.
class HandMadeFrames {
public:
    HandMadeFrames() = default;
    HandMadeFrames(const HandMadeFrames&) = delete;
    ~HandMadeFrames();

    /// Copies what the host has just drawn, recorded in `list`, and takes the pixels of the picture that the host drew
    /// of it, which the floor's own must match. `pagesAnew` is the recorder's count for it.
    void record(const DrawList& list, int pagesAnew);
    /// Puts every state of every page that the recordings use on the card; call it once, after the last recording.
    void prepare();
    /// Draws the next recording, round and round, and waits for the pixels.
    void drawNext();
    /// Draws every recording once more, in order, and gives the first whose pixels are not those that the host drew
    /// of it, or none.
    std::optional<std::size_t> firstUnlikePicture();

    /// Of each recording, in the order recorded.
    std::vector<PictureCount> eachPicture() const;
    /// Of the recordings, on average.
    PictureCount perPicture() const;
    /// Of `PictureRecorder::pagesNewToTheOneBefore`, from the second recording on, on average.
    double pagesDrawnAnew() const;

private:
    /// One draw call, or a batch that reaches nothing and only takes its room among the quads.
    struct Call {
        /// Of `mPageStates`, or none for plain colour.
        std::optional<std::size_t> pageState;
        Shaders::Features features{};
        Blend::Factor source{};
        Blend::Factor destination{};
        Rect clip;
        Blur blur;
        std::array<float, 16> colorFactors{};
        std::array<float, 4> colorOffsets{};
        std::size_t firstQuad = 0;
        std::size_t quads = 0;
        bool reaches = false;
    };
    struct Picture {
        int width = 0;
        int height = 0;
        bool cleared = false;
        std::vector<Call> calls;
        std::vector<DrawList::Corners> quads;
        PictureCount count;
        int pagesAnew = 0;
        /// A digest of the pixels that the host drew of it.
        std::uint64_t drawnPixels = 0;
    };
    /// The game's own program and its uniforms, looked up once, as the renderer does.
    struct Program {
        unsigned handle = 0;
        int colorFactors = -1;
        int colorOffsets = -1;
        int blur = -1;
        /// What the renderer had given the game's program, given back when the floor is done.
        std::array<float, 4> gameProjection{};
    };

    Program& programFor(const Shaders::Features& features, const Picture& picture);

    std::vector<Picture> mPictures;
    /// A page's state by its version, which no other page or state shares.
    std::map<std::uint64_t, std::size_t> mStateOfVersion;
    /// The pixels of each state until `prepare` puts them on the card, and its texture there.
    std::vector<Bitmap> mStatePixels;
    std::vector<unsigned> mStateTextures;
    Program mPrograms[8] = {};
    unsigned mVertexArray = 0;
    unsigned mBuffers[2] = {};
    unsigned mPicture = 0;
    unsigned mFramebuffer = 0;
    std::size_t mNext = 0;
};
