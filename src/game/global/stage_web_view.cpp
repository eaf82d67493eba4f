/*
 * Creates a web view that joins the stage once its page has loaded, and discards it when the owner
 * is disposed of.
 */
#include "game/global/stage_web_view.h"

#include "platform/web/web_view.h"

StageWebViewBase::StageWebViewBase(Container* stage, const std::string& address, const Rect& rectangle,
                                   LocationCallback onLocation)
    : mStageWebView(make<WebView>(Size{rectangle.width, rectangle.height})) {
    mStageWebView->setName("webView");
    mStageWebView->setPosition(rectangle.x, rectangle.y);
    // The stage is held weakly, as it may be gone by the time the page has loaded.
    mStageWebView->on(Events::kComplete, this, [this, stage = weak(stage)] {
        if (stage) stage->addChild(mStageWebView);
    });
    if (onLocation) {
        mStageWebView->on(Events::kLocationChange, this,
                          [onLocation](const Event& event) { onLocation(event.data.text()); });
    }
    // Loading comes last, so that both handlers are in place for its first events.
    mStageWebView->load(address);
}

StageWebViewBase::~StageWebViewBase() = default;

void StageWebViewBase::onDispose() {
    discard(mStageWebView);
    RefCounted::onDispose();
}
