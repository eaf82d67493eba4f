/*
 * Sets two centred lines on the card: the name of the opened function with a tag, and the steps
 * that lead to it. The first id of the entry is the name and the rest are steps, so an entry of
 * one id leaves only the label on the second line.
 */
#include "game/ui/item_function_open_info.h"

#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/textures.h"
#include "game/ui/widgets/qoz_text_field.h"

using GlobalFunction::createImage;
using GlobalLanguageStr::getLanguageStr;
using MainConfig::$isEA;
using MainConfig::$isEnglish;

namespace {

constexpr MessageId kHasOpened{97609};
constexpr MessageId kWayThere{97610};

constexpr double kCardWidth = 480;
constexpr double kNameY = 51;
constexpr double kWayY = 83;

Ref<QOZ_TextField> makeWords(std::string text, Size box, double size, Color color) {
    const auto words = make<QOZ_TextField>(std::move(text), box.width, box.height);
    words->style({}, size, color);
    words->resetWidth();
    return words;
}

}  // namespace

ItemFunctionOpenInfo::ItemFunctionOpenInfo(const Value& entry) {
    addName(entry[0]);
    addWay(entry);
}

void ItemFunctionOpenInfo::addName(const Value& nameId) {
    Container* line = add<Container>();
    const Image* tag = line->add(createImage("UI_tag_warn_0_0000"), {});
    line->add(makeWords(getLanguageStr(kHasOpened, getLanguageStr(nameId)), {500, 40}, $isEA ? 22 : 25, 0x62CD62),
              {tag->width(), -5});
    // The line's width is known only once its parts are in, so it is centred last.
    line->setPosition((kCardWidth - line->width()) / 2, kNameY);
}

void ItemFunctionOpenInfo::addWay(const Value& entry) {
    Container* line = add<Container>();
    line->addChild(makeWords(getLanguageStr(kWayThere), {120, 35}, 20, 0xFFFFFF));
    // $isEA is asked first and wins when $isEnglish is set too.
    double x = $isEA ? 80 : $isEnglish ? 116 : 105;
    for (int i = 1; i < entry.size(); ++i) {
        const auto step = makeWords(getLanguageStr(entry[i]), {$isEnglish ? 85.0 : 500.0, 40}, 20, 0xFFFFFF);
        line->add(step, {x, -1});
        if (i + 1 == entry.size()) break;
        // The separator starts 7 past the text, not the box: a step at 105 with 60 of text puts it
        // at 172, and if it is 20 wide the next step starts at 192.
        x = line->add(createImage("UI_equip_tag_0_0000"), {x + step->textBounds().width + 7, step->y() + 8})
                ->bounds()
                .right();
    }
    line->setPosition((kCardWidth - line->width()) / 2, kWayY);
}
