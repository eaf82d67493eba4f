#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/bitmap.h"
#include "platform/render/card_context.h"
#include "platform/render/draw_list.h"
#include "platform/scene/texture.h"

namespace SnapshotSheets {
class Sheet;
}

/// The pixels behind a texture. They may have no place on a page until they are first drawn.
class PixelSource {
public:
    struct Place {
        TexturePage* page;
        int x;
        int y;
    };

    PixelSource();
    PixelSource(const PixelSource&) = delete;
    virtual ~PixelSource();
    virtual Place place() = 0;
    /// For pixels that are painted when first drawn, by a painting that is safe on another thread: starts it on the
    /// thread that paints ahead, so that the first drawing only takes the result.
    virtual void paintAhead() {}

    static int liveCount();
};

struct Texture::Frame {
    std::shared_ptr<PixelSource> source;
    /// In the source's pixels.
    Rect pixels;
    /// Where those pixels lie within the texture's full size.
    Rect area;
    Size size;

    /// The frame for a part of this one. Its area is empty when the part lies in the trimmed border.
    Frame cropped(const Rect& part) const;
};

/// A texture that a decoding thread made and filled, in the textures that its context shares with the renderer's. It
/// is deleted with the last owner unless the renderer takes it.
class CardTexture {
public:
    CardTexture() = default;
    CardTexture(unsigned name, CardContext::Root sharedWith) : mName(name), mSharedWith(sharedWith) {}
    CardTexture(CardTexture&& other) noexcept;
    CardTexture& operator=(CardTexture&& other) noexcept;
    ~CardTexture();

    /// The texture, for a renderer whose context is `root`; 0 when there is none or it belongs to another.
    unsigned takeFor(const CardContext::Root& root);

    /// Deletes a texture that a decoding thread made and a renderer took, once the renderer is done with it: on the
    /// thread that puts pictures on the card, after the work already given to it. What the graphics library keeps
    /// for the texture was made there, in that thread's heap, and is freed there too, so that the blocks let go fill
    /// that heap again rather than the heap of the thread that draws. The renderer must not use it once it is given.
    static void letGoOnLoader(unsigned name, const CardContext::Root& sharedWith);
    /// Waits until the textures given to `letGoOnLoader` so far are deleted.
    static void awaitLettingGo();

private:
    unsigned mName = 0;
    CardContext::Root mSharedWith;
};

/// What a decoding thread made of a page's file: the texture on the card, or else the pixels, or neither when the
/// file could not be read.
struct DecodedPage {
    CardTexture onCard;
    std::optional<Bitmap> pixels;
};

/// The pixels of a page decoded ahead, between the decoding thread and the one that puts them on the card, which a
/// drawing that waits for them may take first.
struct PixelsForCard;

/// One image on the graphics card. It keeps what it was made from, so it can be made at any time and in any context.
class TexturePage : public PixelSource {
public:
    explicit TexturePage(Bitmap pixels);
    TexturePage(std::string pngFile, Bitmap::Extent extent);
    explicit TexturePage(DrawList drawing);
    ~TexturePage() override;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    Place place() override { return {this, 0, 0}; }
    /// Made from a drawing of its own, a halo's sheet or a snapshot, which the renderer draws before what shows it.
    bool isDrawing() const { return mDrawing != nullptr; }
    /// No other page has had the same, and it changes whenever the pixels do.
    std::uint64_t version() const { return mVersion; }

    /// For a page made from a file that has not been drawn: starts decoding it on a worker thread, which spares its
    /// first drawing the time.
    void decodeAhead();
    /// How many times a page's file has been decoded on the drawing thread, without a decoding begun ahead to take
    /// the pixels from; tests use it.
    static int filesDecodedWhileDrawing();
    /// How many decodings ahead have begun; tests use it.
    static int decodingsBegun();
    /// A decoding begun ahead has not been taken yet; and whether it is done.
    bool isDecodingAhead() const { return mDecoded.valid(); }
    /// The decoding begun ahead also puts the pixels on the card.
    bool isDecodingOntoCard() const { return mDecoded.valid() && mOntoCard; }
    bool isDecodedAhead() const;
    /// For a page that a worker decodes onto the card: its pixels, once they are decoded and while they still wait
    /// for the thread that puts them there, which then leaves them alone; the decoding ahead is then over. None at
    /// any other time.
    std::optional<Bitmap> takePixelsForCard();
    /// Something has become of a decoding ahead since this number was read: it was decoded, or put on the card.
    static std::uint64_t decodingMoves();
    /// Waits until `decodingMoves` is no longer `seen`, or a short while.
    static void awaitDecodingMove(std::uint64_t seen);
    /// For a page made from a file: the bytes that its pixels take now, on the card or decoded ahead; 0 while it has
    /// none.
    std::size_t bytesHeld() const;
    /// The number of the last picture that drew it; 0 if none has.
    std::uint64_t lastDrawn() const { return mLastDrawn; }
    /// The texture that holds it on the card of the renderer that drew it; 0 when it is not there. Tests use it.
    unsigned cardTexture() const { return mHandle; }
    /// The file that it was made from; empty for any other page.
    const std::string& file() const { return mFile; }
    /// For a page made from a file: frees its pixels, on the card and decoded ahead. It is decoded again when it is
    /// next asked for or drawn.
    void letGoOfPixels();
    /// For a page made from a bitmap.
    void paste(const Bitmap& patch, int x, int y);
    Bitmap readPixels();

private:
    friend class Renderer;
    friend class HaloSheets;
    friend class SnapshotSheets::Sheet;

    std::size_t bytesOnCard() const { return std::size_t{4} * mWidth * mHeight; }
    /// Waits for a decoding begun ahead, or decodes here.
    Bitmap decode();
    /// Waits for a decoding begun ahead.
    DecodedPage takeDecoded();
    /// Hands a decoding begun ahead, done or not, to the thread that puts pictures on the card, which frees what it
    /// decoded and deletes what it made.
    void dropDecoded();

    int mWidth;
    int mHeight;
    Bitmap mPixels;
    std::string mFile;
    std::future<DecodedPage> mDecoded;
    std::shared_ptr<PixelsForCard> mForCard;
    bool mOntoCard = false;
    std::unique_ptr<DrawList> mDrawing;
    std::uint64_t mVersion;

    /// The rows that have changed since the last upload.
    int mStaleTop = 0;
    int mStaleBottom = 0;
    unsigned mHandle = 0;
    /// Which renderer the handle belongs to.
    int mGeneration = 0;
    std::uint64_t mLastDrawn = 0;
};
