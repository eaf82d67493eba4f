#include "platform/render/texture_page.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "core/log.h"
#include "platform/render/renderer.h"
#include "platform/render/worker_queue.h"

namespace {

int liveSources = 0;
std::uint64_t lastVersion = 0;
int decodedWhileDrawing = 0;
int decodingsAhead = 0;

/// Pictures decoded at once, beside the thread of the game, which the software renderer's threads share the cores with.
constexpr int kDecoders = 3;

/// Decodes pictures beside the game, first come first served. The decoded bitmap is the same whichever thread makes
/// it and whenever, so nothing that the game does depends on the timing.
WorkerQueue& decoders() {
    static auto* queue = new WorkerQueue(kDecoders);
    return *queue;
}

/// Puts decoded pictures on the card, through a context that shares the game's textures. It is one thread, since each
/// context of the software renderer holds megabytes of its own.
WorkerQueue& cardLoader() {
    static auto* queue = new WorkerQueue(1);
    return *queue;
}

std::mutex movesMutex;
std::condition_variable moved;
std::uint64_t moves = 0;

void tellMove() {
    {
        const std::scoped_lock lock(movesMutex);
        ++moves;
    }
    moved.notify_all();
}

}  // namespace

struct PixelsForCard {
    std::mutex mutex;
    std::optional<Bitmap> pixels;
    /// By the thread that puts them on the card, or by a drawing.
    bool taken = false;
};

PixelSource::PixelSource() {
    ++liveSources;
}

PixelSource::~PixelSource() {
    --liveSources;
}

int PixelSource::liveCount() {
    return liveSources;
}

Texture::Frame Texture::Frame::cropped(const Rect& part) const {
    const Rect kept = area.intersected(part);
    if (kept.empty()) return {source, {}, {}, {part.width, part.height}};
    const double densityX = pixels.width / area.width;
    const double densityY = pixels.height / area.height;
    return {source,
            {pixels.x + (kept.x - area.x) * densityX, pixels.y + (kept.y - area.y) * densityY, kept.width * densityX,
             kept.height * densityY},
            {kept.x - part.x, kept.y - part.y, kept.width, kept.height},
            {part.width, part.height}};
}

CardTexture::CardTexture(CardTexture&& other) noexcept
    : mName(std::exchange(other.mName, 0)), mSharedWith(other.mSharedWith) {}

CardTexture& CardTexture::operator=(CardTexture&& other) noexcept {
    if (this != &other) {
        CardTexture ending(std::move(*this));
        mName = std::exchange(other.mName, 0);
        mSharedWith = other.mSharedWith;
    }
    return *this;
}

CardTexture::~CardTexture() {
    // Where no context shares it, its context has ended, and the texture with it.
    if (mName && CardContext::sharesWith(mSharedWith)) Renderer::deleteTexture(mName);
}

unsigned CardTexture::takeFor(const CardContext::Root& root) {
    return root == mSharedWith ? std::exchange(mName, 0) : 0;
}

void CardTexture::letGoOnLoader(unsigned name, const CardContext::Root& sharedWith) {
    cardLoader().run([name, sharedWith] {
        const CardContext::Turn turn;
        // This thread's context keeps the textures of its root alive after the renderer's context has ended; where it
        // has gone to another root meanwhile and no renderer shares that one any longer, the texture ended with both.
        if (CardContext::sharesWith(sharedWith) ||
            (CardContext::shared() == sharedWith && CardContext::useSharing(sharedWith)))
            Renderer::deleteTexture(name);
    });
}

void CardTexture::awaitLettingGo() {
    // The work before is done in its turn.
    const CardContext::TurnGivenUp waiting;
    cardLoader().run([] {}).wait();
}

TexturePage::TexturePage(Bitmap pixels)
    : mWidth(pixels.width()), mHeight(pixels.height()), mPixels(std::move(pixels)), mVersion(++lastVersion) {}

TexturePage::TexturePage(std::string pngFile, Bitmap::Extent extent)
    : mWidth(extent.width), mHeight(extent.height), mFile(std::move(pngFile)), mVersion(++lastVersion) {}

TexturePage::TexturePage(DrawList drawing)
    : mWidth(drawing.width()),
      mHeight(drawing.height()),
      mDrawing(std::make_unique<DrawList>(std::move(drawing))),
      mVersion(++lastVersion) {}

TexturePage::~TexturePage() {
    Renderer::forget(*this);
    dropDecoded();
}

void TexturePage::decodeAhead() {
    if (mFile.empty() || mDecoded.valid() || mGeneration != 0) return;
    ++decodingsAhead;
    const std::optional<CardContext::Root> root = CardContext::shared();
    mOntoCard = root.has_value();
    // Whatever becomes of the page, the promise is kept: a texture that nobody takes is deleted with it, on the
    // thread that made it.
    auto promise = std::make_shared<std::promise<DecodedPage>>();
    mDecoded = promise->get_future();
    auto forCard = std::make_shared<PixelsForCard>();
    mForCard = forCard;
    decoders().run([file = mFile, root, promise, forCard] {
        std::optional<Bitmap> pixels = Bitmap::loadPng(file);
        if (!root || !pixels) {
            promise->set_value({{}, std::move(pixels)});
            return tellMove();
        }
        {
            const std::scoped_lock lock(forCard->mutex);
            forCard->pixels = std::move(pixels);
        }
        tellMove();
        cardLoader().run([root = *root, promise, forCard] {
            DecodedPage decoded;
            {
                // The turn before the pixels: a drawing that holds its turn meanwhile takes them itself.
                const CardContext::Turn turn;
                std::optional<Bitmap> pixels;
                {
                    const std::scoped_lock lock(forCard->mutex);
                    // A drawing took them; the promise is broken, and nobody waits for it.
                    if (std::exchange(forCard->taken, true)) return;
                    pixels = std::move(forCard->pixels);
                }
                if (CardContext::useSharing(root))
                    decoded.onCard = {Renderer::makeFilledTexture(*pixels), root};
                else
                    decoded.pixels = std::move(pixels);
            }
            promise->set_value(std::move(decoded));
            tellMove();
        });
    });
}

std::optional<Bitmap> TexturePage::takePixelsForCard() {
    if (!mForCard || !mDecoded.valid()) return std::nullopt;
    std::optional<Bitmap> pixels;
    {
        const std::scoped_lock lock(mForCard->mutex);
        if (mForCard->taken || !mForCard->pixels) return std::nullopt;
        mForCard->taken = true;
        pixels = std::move(mForCard->pixels);
    }
    mDecoded = {};
    mForCard.reset();
    if (pixels->width() == mWidth && pixels->height() == mHeight) return pixels;
    Log::fault("Damaged picture: ", mFile);
    return Bitmap(mWidth, mHeight);
}

std::uint64_t TexturePage::decodingMoves() {
    const std::scoped_lock lock(movesMutex);
    return moves;
}

void TexturePage::awaitDecodingMove(std::uint64_t seen) {
    // The drawing looks again now and then whatever it is told, so that it can never be stranded.
    constexpr auto kLookAgain = std::chrono::milliseconds(20);
    // The thread that puts pictures on the card may wait for the drawing's turn.
    const CardContext::TurnGivenUp waiting;
    std::unique_lock lock(movesMutex);
    moved.wait_for(lock, kLookAgain, [seen] { return moves != seen; });
}

bool TexturePage::isDecodedAhead() const {
    return mDecoded.valid() && mDecoded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::size_t TexturePage::bytesHeld() const {
    if (mFile.empty() || (mGeneration == 0 && !mDecoded.valid())) return 0;
    return bytesOnCard();
}

void TexturePage::letGoOfPixels() {
    if (mFile.empty()) return;
    Renderer::forget(*this);
    mGeneration = 0;
    mHandle = 0;
    dropDecoded();
}

void TexturePage::dropDecoded() {
    // A decoding still under way finishes into nothing. What was decoded is freed on the thread that puts pictures on
    // the card, since a page's pixels take megabytes whose freeing would cost the main thread's frame half a
    // millisecond; a texture made there is deleted there too, through the context that made it.
    if (mDecoded.valid() || mForCard) {
        cardLoader().run([decoded = std::move(mDecoded), forCard = std::move(mForCard)]() mutable {
            decoded = {};
            forCard.reset();
        });
    }
}

void TexturePage::paste(const Bitmap& patch, int x, int y) {
    mPixels.paste(patch, x, y);
    mVersion = ++lastVersion;
    mStaleTop = mStaleTop < mStaleBottom ? std::min(mStaleTop, y) : y;
    mStaleBottom = std::min(std::max(mStaleBottom, y + patch.height()), mHeight);
}

Bitmap TexturePage::readPixels() {
    if (mDrawing) return Renderer::shared().capture(*mDrawing);
    return mFile.empty() ? mPixels : decode();
}

int TexturePage::filesDecodedWhileDrawing() {
    return decodedWhileDrawing;
}

int TexturePage::decodingsBegun() {
    return decodingsAhead;
}

DecodedPage TexturePage::takeDecoded() {
    if (mDecoded.valid()) {
        const CardContext::TurnGivenUp waiting;
        return mDecoded.get();
    }
    ++decodedWhileDrawing;
    return {{}, Bitmap::loadPng(mFile)};
}

Bitmap TexturePage::decode() {
    DecodedPage decoded = takeDecoded();
    // Pixels that went onto the card are read again from the file.
    if (!decoded.pixels) {
        ++decodedWhileDrawing;
        decoded.pixels = Bitmap::loadPng(mFile);
    }
    std::optional<Bitmap>& pixels = decoded.pixels;
    if (pixels && pixels->width() == mWidth && pixels->height() == mHeight) return std::move(*pixels);
    Log::fault("Damaged picture: ", mFile);
    return {mWidth, mHeight};
}
