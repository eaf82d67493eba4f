/*
 * Builds a dialog box from plain quads and text fields on the stage's system layer, over a
 * half-transparent black quad as large as the stage. `open` stacks title, message and buttons from
 * the top down, and both public functions go through it. Pressing a button disposes the whole
 * alert and then runs that button's action, if it has one. `showLeftByBack` adds a key listener
 * that does the same for the last button.
 */
#include "platform/controls/native_alert.h"

#include <utility>

#include "core/strings.h"
#include "platform/host/host.h"
#include "platform/scene/quad.h"
#include "platform/scene/stage.h"
#include "platform/text/text_field.h"

namespace NativeAlert {

namespace {

constexpr double kWidth = 520;
constexpr double kMargin = 28;
constexpr double kTitleHeight = 48;
constexpr double kButtonHeight = 84;
constexpr Color kPaper = 0xF4F4F6;
constexpr Color kRule = 0xC8C8CC;
constexpr Color kInk = 0x1A1A1A;
constexpr Color kLink = 0x1668D9;

Ref<TextField> makeMessage(const std::string& message) {
    const auto text = make<TextField>(TextFormat{.size = 24, .color = kInk, .align = HAlign::center}, message);
    text->setHtml(true);
    text->setWordWrap(true);
    // With wrapping on, the width decides the height that `open` reads to place the buttons.
    text->setWidth(kWidth - 2 * kMargin);
    return text;
}

void addButtons(Container* alert, Container& box, const std::vector<Button>& buttons, double y) {
    // Buttons share the width evenly: two get 260 each, the second starting at x 260.
    const double width = kWidth / static_cast<double>(buttons.size());
    box.add(make<Quad>(kWidth, 1, kRule), {0, y});
    for (int i = 0; const Button& button : buttons) {
        // Rules stand only between buttons, hence none before the first.
        if (i > 0) box.add(make<Quad>(1, kButtonHeight, kRule), {i * width, y});
        TextField* label = box.add(make<TextField>(width, kButtonHeight, button.label, "", 28, kLink), {i * width, y});
        label->setName(concat("button", i++));
        label->onTouchEnded(alert, [alert, action = button.action] {
            alert->dispose();
            if (action) action();
        });
    }
}

Container* open(const std::string& title, const std::string& message, const std::vector<Button>& buttons) {
    const Size stage = Stage::current()->size();
    Container* alert = Stage::current()->systemLayer()->add<Container>();
    alert->setName("nativeAlert");
    alert->add<Quad>(stage.width, stage.height, 0x000000, 0.5);

    const Ref<TextField> text = makeMessage(message);
    // A message 60 high puts the buttons at 28 + 48 + 60 + 28 = 164, and the paper is then 248
    // high.
    const double buttonsY = kMargin + kTitleHeight + text->height() + kMargin;
    Container* box = alert->add<Container>();
    box->add<Quad>(kWidth, buttonsY + kButtonHeight, kPaper);
    box->add(make<TextField>(kWidth, kTitleHeight, title, "", 28, kInk, true), {0, kMargin / 2});
    box->add(text, {kMargin, kMargin + kTitleHeight});
    addButtons(alert, *box, buttons, buttonsY);
    box->centerAt({stage.width / 2, stage.height / 2});
    return alert;
}

}  // namespace

void show(const std::string& title, const std::string& message, const std::vector<Button>& buttons) {
    open(title, message, buttons);
}

void showLeftByBack(const std::string& title, const std::string& message, const std::vector<Button>& buttons) {
    Container* alert = open(title, message, buttons);
    // `buttons.back()` below needs at least one button.
    if (buttons.empty()) return;
    // The host hands a key to the device's pages before the game, and one that the page takes goes no further.
    alert->on(HostEvents::kKeyDown, alert, [alert, action = buttons.back().action](KeyEvent& event) {
        // Other keys pass untouched; the back key is marked as handled, and ignored if it already
        // was.
        if (event.key != Key::back || std::exchange(event.handled, true)) return;
        alert->dispose();
        if (action) action();
    });
}

}  // namespace NativeAlert
