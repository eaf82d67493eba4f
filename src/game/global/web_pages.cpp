/*
 * Lays a web page over the game and reads what such a page hands back. `setWebView` puts a dark
 * backdrop with a close button on the system layer and the page below the button's strip;
 * `delWebView` takes both away. The backdrop is found again by its name alone, so both functions
 * must use the same one.
 */
#include "game/global/web_pages.h"

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/logout.h"
#include "game/global/stage_web_view.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "platform/scene/quad.h"
#include "platform/scene/stage.h"

namespace GlobalFunction {
namespace {

/// The strip above the page, which holds the close button.
constexpr double kBarHeight = 50;
constexpr double kCloseX = 50;
constexpr double kBackdropAlpha = 0.75;

constexpr Size kLinkBox{140, 30};
constexpr double kUnderlineX = 3;
constexpr double kUnderlineHeight = 2;

/// A pay page belongs to the player who opened it.
const Logout::Reset kClosePage{Logout::Step::overlay, delWebView};

void addBackdrop(Stage& stage, std::function<void()> onClose) {
    auto* backdrop = stage.systemLayer()->add<Container>();
    backdrop->setName(GlobalConstUIName::WEB_NAME_BG);
    backdrop->add<Quad>(stage.size().width, stage.size().height, 0x000000, kBackdropAlpha);
    const auto close = createImage("A_web_btn_close", true);
    close->setName("web_close");
    backdrop->add(close, {kCloseX, std::trunc((kBarHeight - close->height()) / 2)});
    // The page is gone before `onClose` runs, so the callback may open another one. Closing by
    // `delWebView` from elsewhere does not call it.
    close->onTouchEnded(backdrop, [onClose = std::move(onClose)] {
        delWebView();
        if (onClose) onClose();
    });
}

}  // namespace

void setWebView(const std::string& address, std::function<void(const std::string&)> onLocation,
                std::function<void()> onClose) {
    // Comes before the check for a running game, so an open page is closed even when no new one
    // can be shown.
    delWebView();
    if (!GlobalData::$mGameClassObject) return;
    Stage& stage = *Stage::current();
    addBackdrop(stage, std::move(onClose));
    const Rect page{0, kBarHeight, stage.size().width, stage.size().height - kBarHeight};
    GlobalData::$stageWebViewBase = make<StageWebViewBase>(stage.systemLayer(), address, page, std::move(onLocation));
}

void delWebView() {
    if (const Stage* stage = Stage::current()) {
        if (auto* backdrop = stage->systemLayer()->childByName(GlobalConstUIName::WEB_NAME_BG)) backdrop->dispose();
    }
    discard(GlobalData::$stageWebViewBase);
}

Value webCallBack(const std::string& address) {
    const Value tokens = Value::object();
    // An address ending in "#access_token=abc&uid=7" gives access_token "abc" and uid "7"; names
    // outside the list are dropped.
    for (const auto& pair : split(field(address, "#", 1), "&")) {
        for (const char* name : {"access_token", "expires_in", "remind_in", "uid", "openid", "refresh_token"}) {
            if (contains(pair, concat(name, "="))) tokens.set(name, field(pair, "=", 1));
        }
    }
    return tokens;
}

HelpLink get_HelpLink(std::string text, Color color, double size) {
    const auto label = make<QOZ_TextField>(std::move(text), kLinkBox.width, kLinkBox.height);
    label->style({}, size, color);
    label->setTouchable(true);
    const double width = label->textBounds().width;
    const auto link = make<Container>();
    link->add(make<Quad>(width > 0 ? width : 1, kUnderlineHeight, color),
              {kUnderlineX, kLinkBox.height - kUnderlineHeight});
    link->addChild(label);
    return {link, width};
}

}  // namespace GlobalFunction
