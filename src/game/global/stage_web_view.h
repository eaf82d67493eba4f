#pragma once

#include <functional>
#include <string>

#include "platform/scene/container.h"

class WebView;

/// A web page over the game. It starts loading at once, and appears when its first page has loaded.
class StageWebViewBase : public RefCounted {
public:
    using LocationCallback = std::function<void(const std::string& address)>;

    /// The page goes on top of `stage`, usually the stage's system layer; the rectangle is in that container's units.
    StageWebViewBase(Container* stage, const std::string& address, const Rect& rectangle,
                     LocationCallback onLocation = {});
    ~StageWebViewBase() override;

    /// Removes the page for good.
    void clear() { dispose(); }

protected:
    void onDispose() override;

private:
    Ref<WebView> mStageWebView;
};
