#include "platform/render/shared_pages.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <map>

#include "platform/render/worker_queue.h"

namespace {

constexpr int kPageSide = 1024;
/// Anything taller gets a page of its own.
constexpr int kMaxShelfHeight = 256;
constexpr int kShelfStep = 8;
/// Transparent pixels around each picture, so that smoothing does not pick up a neighbour.
constexpr int kGutter = 1;

/// Hands out stretches of a line, and joins them again as they come back.
class Stretches {
public:
    explicit Stretches(int length) : mLength(length), mFree{{0, length}} {}

    std::optional<int> take(int length) {
        const auto found = std::ranges::find_if(mFree, [length](const auto& free) { return free.second >= length; });
        if (found == mFree.end()) return std::nullopt;
        const auto [start, available] = *found;
        mFree.erase(found);
        if (available > length) mFree[start + length] = available - length;
        return start;
    }

    void giveBack(int start, int length) {
        if (const auto next = mFree.extract(start + length)) length += next.mapped();
        const auto placed = mFree.emplace(start, length).first;
        if (placed == mFree.begin()) return;
        if (const auto before = std::prev(placed); before->first + before->second == start) {
            before->second += length;
            mFree.erase(placed);
        }
    }

    bool allFree() const { return !mFree.empty() && mFree.begin()->second == mLength; }

private:
    int mLength;
    /// Length by start.
    std::map<int, int> mFree;
};

/// A page cut into shelves, each holding pictures of about one height.
class ShelvedPage : public TexturePage {
public:
    ShelvedPage() : TexturePage(Bitmap(kPageSide, kPageSide)) {}

    std::optional<Place> take(int width, int height) {
        const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
        for (auto& [y, shelf] : mShelves) {
            if (shelf.height != shelfHeight) continue;
            if (const auto x = shelf.room.take(width)) return Place{this, *x, y};
        }
        const auto y = mRows.take(shelfHeight);
        if (!y) return std::nullopt;
        Shelf& shelf = mShelves.emplace(*y, Shelf{shelfHeight}).first->second;
        return Place{this, *shelf.room.take(width), *y};
    }

    void giveBack(const Place& place, int width) {
        Shelf& shelf = mShelves.at(place.y);
        shelf.room.giveBack(place.x, width);
        if (!shelf.room.allFree()) return;
        mRows.giveBack(place.y, shelf.height);
        mShelves.erase(place.y);
    }

private:
    struct Shelf {
        int height;
        Stretches room{kPageSide};
    };

    Stretches mRows{kPageSide};
    std::map<int, Shelf> mShelves;
};

/// How many threads paint ahead. Each has the text engine's shaper and fonts for that thread to itself.
constexpr int kAheadPainters = 1;

/// Paints pictures ahead of their first drawing on threads of their own. A picture is the same whichever thread paints
/// it, and its first drawing waits for it or paints it itself, so nothing that the game shows depends on the timing.
/// The threads take the latest first, since a drawing meets its pictures in the order they were given and takes up
/// those not yet begun.
WorkerQueue& aheadPainters() {
    static auto* queue = new WorkerQueue(kAheadPainters, WorkerQueue::Order::lastComeFirst);
    return *queue;
}

/// A painting given to the threads that paint ahead, begun by whoever takes it first: one of them, or the first drawing
/// when it finds the painting not yet begun. A drawing that finds it begun and not finished paints it too, rather than
/// wait for a thread that a busy machine may have put aside, so a painting may run on two threads at once. Dropping it
/// unbegun takes it too, so that nobody paints it.
struct AheadPainting {
    AheadPainting(int width, int height, std::function<void(Bitmap&)> paint)
        : width(width), height(height), paint(std::move(paint)), finished(done.get_future()) {}

    /// Whether the caller is the first to take it.
    bool take() { return !taken.exchange(true, std::memory_order_acq_rel); }

    Bitmap paintHere() const {
        Bitmap picture(width, height);
        paint(picture);
        return picture;
    }

    /// For the drawing that did not take it first.
    Bitmap result() {
        using namespace std::chrono_literals;
        if (finished.wait_for(0s) != std::future_status::ready) return paintHere();
        finished.get();
        return std::move(picture);
    }

    const int width;
    const int height;
    const std::function<void(Bitmap&)> paint;
    std::atomic<bool> taken{false};
    Bitmap picture;
    std::promise<void> done;
    std::future<void> finished;
};

class SharedPixels : public PixelSource {
public:
    SharedPixels(int width, int height, std::function<void(Bitmap&)> paint)
        : mWidth(width + 2 * kGutter), mHeight(height + 2 * kGutter), mPaint(std::move(paint)) {}

    ~SharedPixels() override {
        if (mAhead) mAhead->take();
        if (mSharedPage) mSharedPage->giveBack(mRoom, mWidth);
    }

    Place place() override {
        if (!mRoom.page) settle();
        return {mRoom.page, mRoom.x + kGutter, mRoom.y + kGutter};
    }

    void paintAhead() override {
        if (mRoom.page || !mPaint) return;
        mAhead =
            std::make_shared<AheadPainting>(mWidth - 2 * kGutter, mHeight - 2 * kGutter, std::exchange(mPaint, {}));
        aheadPainters().run([ahead = mAhead] {
            if (!ahead->take()) return;
            try {
                ahead->picture = ahead->paintHere();
                ahead->done.set_value();
            } catch (...) {
                ahead->done.set_exception(std::current_exception());
            }
        });
    }

private:
    Bitmap painted() {
        if (const auto ahead = std::exchange(mAhead, nullptr)) {
            return ahead->take() ? ahead->paintHere() : ahead->result();
        }
        Bitmap picture(mWidth - 2 * kGutter, mHeight - 2 * kGutter);
        if (const auto paint = std::exchange(mPaint, nullptr)) paint(picture);
        return picture;
    }

    void settle() {
        const Bitmap picture = painted();
        Bitmap framed(mWidth, mHeight);
        framed.paste(picture, kGutter, kGutter);

        if (mWidth > kPageSide || mHeight > kMaxShelfHeight) {
            mOwnPage = std::make_unique<TexturePage>(std::move(framed));
            mRoom = mOwnPage->place();
        } else {
            findRoom();
            mSharedPage->paste(framed, mRoom.x, mRoom.y);
        }
    }

    void findRoom() {
        static std::vector<std::weak_ptr<ShelvedPage>> pages;
        std::erase_if(pages, [](const auto& page) { return page.expired(); });
        std::optional<Place> room;
        for (std::size_t i = 0; !room; ++i) {
            mSharedPage = i < pages.size() ? pages[i].lock() : std::make_shared<ShelvedPage>();
            if (i == pages.size()) pages.push_back(mSharedPage);
            room = mSharedPage->take(mWidth, mHeight);
        }
        mRoom = *room;
    }

    /// With the gutter.
    int mWidth;
    int mHeight;
    std::function<void(Bitmap&)> mPaint;
    /// A painting given to the threads that paint ahead.
    std::shared_ptr<AheadPainting> mAhead;
    std::shared_ptr<ShelvedPage> mSharedPage;
    std::unique_ptr<TexturePage> mOwnPage;
    Place mRoom{};
};

}  // namespace

std::shared_ptr<PixelSource> makeSharedPixels(int width, int height, std::function<void(Bitmap&)> paint) {
    return std::make_shared<SharedPixels>(width, height, std::move(paint));
}

void setUpAheadPainters(std::function<void()> setUp) {
    // Each thread takes one share and holds it until all are taken, so that no thread takes two.
    auto allTaken = std::make_shared<std::latch>(kAheadPainters);
    for (int i = 0; i < kAheadPainters; ++i) {
        aheadPainters().run([allTaken, setUp] {
            allTaken->arrive_and_wait();
            setUp();
        });
    }
}
