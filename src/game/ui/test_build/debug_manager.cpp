/*
 * Keeps the newest lines as HTML paragraphs and shows them joined in one text field on the stage's
 * system layer. `registerOn` builds the console hidden and lets a key toggle it; `debug` adds to
 * it whether it is visible or not, so lines written while it was hidden are there when it opens.
 */
#include "game/ui/test_build/debug_manager.h"

#include "core/strings.h"
#include "game/global/text_markup.h"
#include "platform/host/host.h"
#include "platform/scene/quad.h"
#include "platform/scene/stage.h"
#include "platform/text/text_field.h"

namespace {

constexpr double kWidth = 400;
constexpr double kTitleHeight = 20;
constexpr double kBodyHeight = 250;
constexpr double kAlpha = 0.5;
constexpr double kFontSize = 11;
constexpr std::size_t kMaxLines = 15;

TextField* addText(Container& console, std::string text, Color color, double top, double height) {
    auto* field = console.add(make<TextField>(kWidth, height, std::move(text), "", kFontSize, color), {0, top});
    field->setHAlign(HAlign::left);
    field->setVAlign(VAlign::top);
    return field;
}

}  // namespace

DebugManager& DebugManager::instance() {
    static DebugManager manager;
    return manager;
}

void DebugManager::registerOn(Stage& stage) {
    auto* console = stage.systemLayer()->add<Container>();
    console->setName("debug_console");
    console->setVisible(false);
    // Lets touches through to the game beneath while the console is open.
    console->setTouchable(false);
    // Cuts off text that runs past the 400 by 270 panel.
    console->setClipRect(Rect{0, 0, kWidth, kTitleHeight + kBodyHeight});
    console->add<Quad>(kWidth, kTitleHeight, 0xFF0000, kAlpha);
    console->add(make<Quad>(kWidth, kBodyHeight, 0x000000, kAlpha), {0, kTitleHeight});
    addText(*console, "Debug Console", 0x000000, 0, kTitleHeight);
    TextField* body = addText(*console, "", 0xFFFFFF, kTitleHeight, kBodyHeight);
    body->setName("debug_lines");
    body->setHtml(true);
    mBody = body;
    // A newly built console starts without the lines of an earlier one.
    mLines.clear();

    stage.on(HostEvents::kKeyDown, console, [console, &stage](KeyEvent& event) {
        // A keyboard's Home key also moves the caret, and is known by that.
        if (event.key != Key::lineStart) return;
        // The stage may have got its size after the console was made.
        console->centerAt({stage.size().width / 2, stage.size().height / 2});
        console->setVisible(!console->visible());
    });
}

void DebugManager::debug(const std::string& line, Color color) {
    // The reference is weak, so it is empty before `registerOn` and again once the field is gone.
    if (!mBody) return;
    // Escaped because the field reads HTML: a `<` in a message would otherwise be taken for a tag.
    mLines.push_back(
        HtmlTextFormat::paragraph(HtmlTextFormat::font(escapeMarkup(line), color, kFontSize), HAlign::left));
    // The sixteenth line pushes out the oldest.
    if (mLines.size() > kMaxLines) mLines.pop_front();
    mBody->setText(join({mLines.begin(), mLines.end()}, ""));
}
