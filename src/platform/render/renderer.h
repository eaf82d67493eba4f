#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>

#include "platform/render/bitmap.h"
#include "platform/render/card_context.h"
#include "platform/render/damage.h"
#include "platform/render/draw_list.h"
#include "platform/render/shaders.h"

/// A picture that stays on the card from one frame to the next, so that each frame draws again only what changed.
class KeptPicture {
public:
    enum class Kind {
        /// Drawn the way up that a picture is recorded, with the top row first.
        plain,
        /// Drawn upside down, as the window's pixels run, and with the window's channels, so that what a blend reads
        /// back from it is what the window would give.
        window,
        /// For areas copied onto a window: with the window's channels, and stored in its byte order (blue, green,
        /// red and a fourth) with the top row first where the card allows, so that an area is read straight into the
        /// window's pixels.
        copied,
    };

    explicit KeptPicture(Kind kind = Kind::plain) : mKind(kind) {}
    KeptPicture(const KeptPicture&) = delete;
    ~KeptPicture();

private:
    friend class Renderer;

    bool upsideDown() const { return mKind == Kind::window; }

    /// What the first batches of the picture draw, drawn apart once they have stayed the same for a while: an area
    /// drawn again where they still draw the same starts as a copy of it, and only the batches above are drawn there.
    struct Underlay {
        unsigned handle = 0;
        Damage::Bottom bottom;
        /// How many batches it would hold, and for how many lists in a row they have.
        std::size_t wanted = 0;
        int steadyLists = 0;
        /// For how many lists in a row no area could use it.
        int unusedLists = 0;
    };

    Kind mKind;
    /// Its window has no alpha.
    bool mOpaque = false;
    /// Its texture's bytes run as the window's do.
    bool mInWindowOrder = false;
    Damage mDamage;
    /// One under every area: the batches that have stayed the same for a while. One under some: the batches below
    /// the topmost that keeps changing, where those below it that change do not reach.
    std::array<Underlay, 2> mUnderlays;
    Bitmap::Extent mSize;
    unsigned mHandle = 0;
    /// Which renderer the handle belongs to.
    int mGeneration = 0;
};

/// Draws recorded pictures with OpenGL ES 3. It is the only code that talks to the graphics card.
class Renderer {
public:
    /// Made on first use, for the thread's current context or else for a new one without a window.
    /// Throws `std::runtime_error` when there is none to be had.
    static Renderer& shared();
    /// Ends it, which must happen before its context ends. The next use makes a new one. The textures that it took
    /// from the thread that puts pictures on the card are deleted there by the time it returns.
    static void releaseShared();
    /// Frees what the card holds of a page.
    static void forget(TexturePage& page);
    /// What the pages on the card take, in bytes.
    static std::size_t pageBytes();
    /// How many textures of its own it holds on the card: pages, kept pictures and their underlays.
    static std::size_t textureCount();
    /// Brings a page that is being decoded ahead onto the card with the first list drawn after its decoding is done,
    /// so that the list that first shows it need not; a page that goes before that is forgotten.
    static void prepareWhenDecoded(const std::shared_ptr<TexturePage>& page);

    /// For the context current on this thread, which shares the renderer's textures: a texture that holds the
    /// pixels, done with once this returns.
    static unsigned makeFilledTexture(const Bitmap& pixels);
    static void deleteTexture(unsigned texture);

    Renderer();
    Renderer(const Renderer&) = delete;
    ~Renderer();

    /// Draws over black what changed since the last list onto the context's window, which must have the list's size.
    /// A window that keeps its picture from one frame to the next is drawn on directly; any other gets a copy of a
    /// kept picture, but for its first picture, which is drawn on it directly too. True when there is a new picture
    /// to present, which is also so when `spoilt` says that the window lost the one it had.
    bool drawToWindow(const DrawList& list, bool spoilt, bool windowKeepsPicture);
    /// Draws over black what changed since the last list into a kept picture. False when nothing did.
    bool drawKept(const DrawList& list, KeptPicture& kept);
    /// The same, giving the areas drawn again: none when nothing changed, the whole picture for a new one.
    std::span<const Rect> drawKeptAreas(const DrawList& list, KeptPicture& kept);
    /// For a window that is given only the areas that changed: draws into a picture kept for it, and gives the
    /// areas to copy onto it, which are the whole picture when `spoilt` says that the window lost what it showed.
    std::span<const Rect> drawForCopying(const DrawList& list, bool spoilt);
    /// Writes an area of a kept picture in a window's byte order, blue, green, red and a fourth byte, with the top
    /// row first: `pixels` is where the picture's top left corner would go, with rows `pitch` bytes apart.
    void readArea(const KeptPicture& kept, const Rect& area, std::uint8_t* pixels, int pitch);
    /// The same, from the picture that `drawForCopying` keeps.
    void readCopied(const Rect& area, std::uint8_t* pixels, int pitch) {
        readArea(mCopiedPicture, area, pixels, pitch);
    }
    /// What a kept picture holds, with the top row first.
    Bitmap read(const KeptPicture& kept);
    /// Draws into the renderer's own off-screen target, and leaves that bound.
    void drawOffScreen(const DrawList& list, bool overBlack);
    Bitmap capture(const DrawList& list, bool overBlack = false);

    /// Makes one more way of drawing ready ahead of the first list that needs it, a program and a kind of page that it
    /// samples: links the program, and draws a few pixels with it apart, for which the driver makes what it makes at
    /// the first draw of that kind. The first picture to draw so then waits for neither. False once all are ready,
    /// having done nothing.
    bool prepareNextProgram();
    /// The program that draws batches of these features, linked on first use. It keeps the uniforms that the
    /// renderer last gave it, and the renderer sets them again only where they change.
    unsigned program(const Shaders::Features& features) {
        const CardContext::Turn turn;
        return programFor(features).handle;
    }

private:
    friend class KeptPicture;

    struct Program {
        unsigned handle = 0;
        int projection = -1;
        int colorFactors = -1;
        int colorOffsets = -1;
        int blur = -1;
        /// What it was last given as its projection: a program keeps its uniforms, so a list of the same size drawn
        /// the same way up sets nothing.
        std::array<float, 4> projected{};
    };

    /// Brings every page that the list uses onto the card, and those decoded ahead that wait for it.
    void preparePages(const DrawList& list);
    void prepare(TexturePage& page);
    /// For a page that a worker decodes onto the card: waits for it, and takes the worker's texture; false for others.
    bool takeFromWorker(TexturePage& page);
    /// For a page decoding onto the card: puts its pixels there, if they are decoded and still wait for the thread
    /// that would.
    bool putOnCard(TexturePage& page);
    /// Gives a page that is not on the card its storage there, or the texture `made` for it, and `fill` gives it its
    /// pixels.
    void makeStorage(TexturePage& page, unsigned made = 0);
    void fill(TexturePage& page);
    /// Draws from now on into the texture, or into the window.
    void aimAt(unsigned texture);
    void aimAtWindow();
    /// Hands what has been drawn into the target since the last hand-over to the rasteriser, which takes it as one
    /// batch of its own, and notes when it will be done.
    void handOver();
    /// Waits until no more than `kScenesWaiting` batches handed over are still waiting for the rasteriser.
    void waitForRasteriser();
    bool windowHasAlpha();
    /// Draws the whole list or, given areas, only what lies in them, up to `endBatch`. An area with a first batch
    /// other than 0 is taken to hold what the batches before it draw already, and is not cleared.
    void draw(const DrawList& list, bool overBlack, bool upsideDown, std::span<const Rect> areas = {},
              bool opaque = false, std::span<const std::size_t> firstBatches = {}, std::size_t endBatch = SIZE_MAX);
    /// Keeps, makes or lets go of the kept picture's underlays for the list just taken, and copies them into the
    /// areas that can use them; the first batch to draw in each area.
    std::span<const std::size_t> layUnder(const DrawList& list, KeptPicture& kept, std::span<const Rect> areas);
    void makeUnderlay(const DrawList& list, KeptPicture& kept, KeptPicture::Underlay& under, std::size_t batches);
    void forgetUnderlays(KeptPicture& kept);
    void forget(KeptPicture::Underlay& under);
    void uploadQuads(const DrawList& list);
    Program& programFor(const Shaders::Features& features);
    /// Draws with the program apart from every picture, into a target of its own, blending as pictures do with it.
    /// The page is the kind's position, or none for a program without one.
    void drawApart(const Shaders::Features& features, std::size_t page);
    void uploadIndices(std::size_t quads);
    void applyStyle(const DrawList& list, const DrawList::Style& style, const Rect& clip, bool upsideDown);
    void cutTo(const DrawList& list, const Rect& clip, bool upsideDown);

    /// What the context is set to within one `draw`, so that a batch sets only what differs from the one before:
    /// the software rasteriser checks every setting it is given against the state it has.
    struct Current {
        unsigned program = 0;
        unsigned texture = ~0u;
        Blend::Factor source = Blend::Factor::inherited;
        Blend::Factor destination = Blend::Factor::inherited;
        Rect clip{-1, -1, -1, -1};
    };
    Current mCurrent;

    int mGeneration;
    /// The context that the decoding threads share textures with, when it is one of EGL's.
    std::optional<CardContext::Root> mCardRoot;
    /// The pages' textures that it took from that thread, which is where they are deleted.
    std::vector<unsigned> mTakenFromLoader;
    std::array<Program, 8> mPrograms;
    /// What the ways of drawing made ready ahead draw into, and then the four kinds of page that they sample, while
    /// any is left to make ready.
    std::array<unsigned, 5> mApartTextures{};
    std::size_t mWaysPrepared = 0;
    unsigned mVertexArray = 0;
    unsigned mVertexBuffer = 0;
    unsigned mIndexBuffer = 0;
    std::size_t mIndexedQuads = 0;
    unsigned mFramebuffer = 0;
    /// What an underlay is copied from.
    unsigned mUnderlayFramebuffer = 0;
    unsigned mUnderlayAttached = 0;
    std::vector<std::size_t> mFirstBatches;
    std::vector<const KeptPicture::Underlay*> mUnderlaysUsed;
    /// The texture that the framebuffer draws into; attaching it again would have the driver check it again.
    unsigned mAttached = 0;
    /// The quads of all batches one after the other, handed over in one call.
    std::vector<DrawList::Corners> mQuads;
    unsigned mOffScreen = 0;
    Bitmap::Extent mOffScreenSize;
    /// The software renderer keeps, for good, the room of as many batches of drawing as it has ever had waiting for
    /// its rasteriser at once, a megabyte or more each: each picture, and each change of the texture drawn into,
    /// starts another. As a window's swap chain would, the batches handed over may keep one waiting while the next
    /// is drawn, and no more: otherwise a busy machine would leave batch after batch waiting, and what the library
    /// keeps would step up for good each time the queue grew longer than before. With none, the game would wait for
    /// the rasteriser at every picture.
    static constexpr std::size_t kScenesWaiting = 1;
    std::deque<struct __GLsync*> mScenesInFlight;
    bool mDrawnSinceHandOver = false;
    /// Whether the target is a texture of the framebuffer, not the window.
    bool mAimedAtTexture = false;
    std::vector<unsigned> mTextures;
    std::size_t mPageBytes = 0;
    /// What the window shows, when it keeps its picture; otherwise the picture that is copied onto it.
    Damage mWindowDamage;
    KeptPicture mWindowPicture{KeptPicture::Kind::window};
    /// The window's picture was drawn onto it straight, before its kept picture was made.
    bool mWindowDrawnStraight = false;
    /// What a window that takes changed areas shows.
    KeptPicture mCopiedPicture{KeptPicture::Kind::copied};
    Rect mWholeCopied;
};
