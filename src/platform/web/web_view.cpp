/*
 * Fetches a page over HTTP, lays it out and draws it inside a scroll container. A good reply goes
 * from load() to open() and on to show(), which builds the page, replaces the PageView and
 * requests the missing pictures and style sheets. After the last of those replies show() runs
 * again on the same HTML, so the HTML, address and resources are kept between layouts.
 */
#include "platform/web/web_view.h"

#include "core/log.h"
#include "platform/host/host.h"
#include "platform/http/http.h"
#include "platform/render/painter.h"
#include "platform/scene/quad.h"
#include "platform/text/canvas.h"

namespace {

constexpr std::size_t kMostResources = 64;
/// A page is painted in bands of this many pixels, and only those in view are kept.
constexpr int kBandPixels = 256;
constexpr Size kThumbSize{5, 24};
constexpr Color kThumbColor = 0x808080;
constexpr double kThumbInset = 3;

class PageView : public DisplayObject {
public:
    PageView(std::shared_ptr<WebPage> page, const Scroller& view) : mPage(std::move(page)), mView(view) {}

    Rect localBounds() const override { return {0, 0, mView.size().width, mPage->height()}; }

    void draw(Painter& painter) override {
        const double density = Host::current()->pixelsPerUnit();
        // Bands painted at another density have the wrong pixel size, so they are dropped. The new
        // density must be stored before bandHeight() is used below.
        if (std::exchange(mDensity, density) != density) mBands.clear();
        const double top = std::max(0.0, mView.scrollPosition());
        const double bottom = std::min(top + mView.size().height, mPage->height());
        // At density 2 a band is 128 units high: a view 400 high, scrolled to 300, draws bands 2
        // to 5 and keeps 1 to 6.
        const int first = cutToInt(top / bandHeight());
        const int last = cutToInt(bottom / bandHeight());
        std::erase_if(mBands, [&](const auto& band) { return band.first < first - 1 || band.first > last + 1; });
        for (int band = first; band <= last; ++band) {
            if (!mBands.contains(band)) mBands[band] = makeBand(band);
            painter.drawSharp(mBands[band], {0, band * bandHeight()});
        }
    }

private:
    double bandHeight() const { return kBandPixels / mDensity; }

    /// Each band is a pixel higher than its share, so that rounding leaves no seam.
    Texture makeBand(int band) const {
        const Rect area{0, band * bandHeight(), localBounds().width, bandHeight() + 1};
        const auto paint = [page = mPage, area, density = mDensity](Bitmap& bitmap) {
            Canvas canvas(bitmap, density, {area.x, area.y});
            page->paint(canvas, area);
        };
        return Texture::onSharedPage(cutToInt(std::ceil(area.width * mDensity)), kBandPixels + 1, paint, mDensity);
    }

    std::shared_ptr<WebPage> mPage;
    const Scroller& mView;
    std::map<int, Texture> mBands;
    double mDensity = 1;
};

}  // namespace

WebView::WebView(Size size) : ScrollContainer(size) {
    setElasticEdges(false);
    setScrollBar(make<ScrollBar>(make<Quad>(kThumbSize.width, kThumbSize.height, kThumbColor), kThumbInset));
    content()->onTouchEnded(this, [this](const TouchEvent& touch) {
        if (const std::string link = mPage->linkAt(touch.positionIn(content())); !link.empty()) load(link);
    });
}

void WebView::load(const std::string& address) {
    // The earlier request is given up first, so that a slow reply to it cannot replace the newer
    // page.
    mPageRequest.reset();
    Http::get(&mPageRequest, address, whileAlive(this, [this](const Http::Response& response) {
        if (!response.ok()) return Log::warn("A web page could not be loaded: ", response.error);
        open(response.url, response.body);
    }));
}

void WebView::open(const std::string& address, std::string html) {
    // This comes before the count is zeroed: a late reply for the old page would store its
    // resource here and upset the new page's count.
    mResourceRequests.reset();
    mResources.clear();
    mAwaitedResources = 0;
    mLocation = address;
    mHtml = std::move(html);
    show();
    // Only a new page scrolls to the top; the later layout by show() alone does not ask for it.
    scrollTo(0);
    dispatch(Events::kLocationChange, address);
    dispatch(Events::kComplete);
}

void WebView::show() {
    mPage = std::make_shared<WebPage>(mHtml, mLocation, size(), mResources);
    content()->disposeChildren();
    content()->add<PageView>(mPage, *this);
    invalidate();
    fetchResources(mPage->missingResources());
}

/// The page is laid out again when they have all come; one that failed stays empty.
void WebView::fetchResources(const std::set<std::string>& addresses) {
    for (const std::string& address : addresses) {
        // The limit spans all rounds of one page: with 60 entries held and 10 addresses missing, 4
        // are requested and the rest left out.
        if (mResources.size() >= kMostResources) return;
        mResources[address];
        ++mAwaitedResources;
        Http::get(&mResourceRequests, address, whileAlive(this, [this, address](const Http::Response& response) {
            if (response.ok()) mResources[address] = response.body;
            // A failed reply counts down too; otherwise one failure would hold back the new layout
            // for good.
            if (--mAwaitedResources == 0) show();
        }));
    }
}

std::string WebView::shownText() const {
    return mPage ? mPage->text() : "";
}
