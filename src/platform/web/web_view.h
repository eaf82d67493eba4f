#pragma once

#include <string>

#include "platform/controls/scroll_container.h"
#include "platform/web/web_page.h"

namespace Events {
/// A web view has arrived at another address, which is the event's data.
inline constexpr std::string_view kLocationChange = "locationChange";
}  // namespace Events

/// Shows a page from an http or https address, scrolls it, and follows its links. It runs no scripts.
///
/// Each page that arrives brings `Events::kLocationChange` and then `Events::kComplete`; its pictures and style sheets
/// follow later. When a page cannot be fetched, the one before it stays.
class WebView : public ScrollContainer {
public:
    explicit WebView(Size size);

    void load(const std::string& address);
    /// The address of the page shown, after any redirects.
    const std::string& location() const { return mLocation; }

    /// All the words of the page.
    std::string shownText() const override;

private:
    void open(const std::string& address, std::string html);
    void show();
    void fetchResources(const std::set<std::string>& addresses);

    std::string mLocation;
    std::string mHtml;
    WebPage::Resources mResources;
    std::shared_ptr<WebPage> mPage;
    Scope mPageRequest;
    Scope mResourceRequests;
    int mAwaitedResources = 0;
};
