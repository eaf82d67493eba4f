/*
 * Lays out the words of one guide step and starts their animation while it is being constructed.
 * The step's optional height and the bubble's measured size fix a centre, around which portrait,
 * bubble and words are added in that order, so that each lies over the one before. A leading minus
 * in the speaker's code puts the speaker on the left and mirrors portrait and bubble. A narration
 * goes without the bubble and fades its words out again.
 */
#include "game/ui/overlay/story_bubble.h"

#include <algorithm>

#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/ports/battle_stage.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/overlay/staging.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/text_pop.h"

namespace {

constexpr MessageId kOpeningNarration{44799};
constexpr double kOpeningDelay = 1.2;
constexpr double kNarrationFadeSeconds = 1;

constexpr double kBubbleMargin = 22;
constexpr double kBubbleHeight = 160;

bool standsLeft(const std::string& speakerCode) {
    return speakerCode.starts_with('-');
}

Point centreOf(const Value& step, double bubbleHeight) {
    const Size screen = Staging::screen();
    const double lowest = screen.height - bubbleHeight / 2;
    // Keeps the bubble whole on the screen: with a height of 160 on a stage of 960, 900 becomes
    // 880 and 40 becomes 80. Without `yy` it rests at the foot. On a stage lower than the bubble
    // the outer max wins, where std::clamp would get its bounds in the wrong order.
    const double y = step["yy"] ? std::max(bubbleHeight / 2, std::min(step["yy"].number(), lowest)) : lowest;
    return Staging::wholePixels({screen.width / 2, y});
}

Ref<HtmlTextField> makeWords(const Value& words, Size bubble, bool isNarration) {
    const double size = MainConfig::$isEnglish ? 20 : 25;
    // A positive number is the id of a message; otherwise the value is itself the text.
    const std::string text = words.integer() > 0 ? GlobalLanguageStr::getLanguageStr(words.integer()) : words.text();
    const Palette& palette = isNarration ? HtmlTextFormat::COLOR_GUIDE : HtmlTextFormat::COLOR_GUIDE2;
    const std::string html = HtmlTextFormat::multiColorText(text, palette, size, -1, GlobalConfig::FONT_1);
    const auto field =
        make<HtmlTextField>(bubble.width * 0.9, bubble.height * 0.8, html, true, GlobalConfig::FONT_0, size);
    field->setHAlign(isNarration ? HAlign::center : HAlign::left);
    field->setAlpha(0);
    return DisplayTools::centred(field);
}

}  // namespace

bool StoryBubble::isOpening(const Value& step) {
    return step["s"].integer() == kOpeningNarration.number;
}

StoryBubble::StoryBubble(AnimationClock& clock, const Value& step, bool isNarration) : mClock(clock) {
    setName("story");
    setTouchable(false);
    // Made for a narration too, which does not add it but takes its size for placing and sizing
    // the words.
    const auto bubble =
        make<QOZ_TextPop>(Staging::screen().width - kBubbleMargin, kBubbleHeight, QOZ_TextPop::TEXTPOP_GUIDE);
    bubble->show("");
    const Size size{bubble->width(), bubble->height()};
    const Point centre = centreOf(step, size.height);
    const std::string speaker = step["i"].text();
    if (step["i"]) addSpeaker(speaker, centre, size);

    if (!isNarration) {
        // The tip lies above the bubble's origin, so this pivot leaves room for the drop and the body ends on screen.
        bubble->setPivot(size.width / 2, size.height / 2);
        add(bubble, centre - Point{0, 22});
        // The pivot in the middle makes it turn in place, and the words, a separate child, are not
        // mirrored.
        if (standsLeft(speaker)) bubble->setScaleX(-1);
        bubble->setAlpha(0.2);
        clock.tween(bubble, 0.2).yTo(centre.y + 18).fadeTo(1).ease(Ease::out);
    }

    TextField* words = add(makeWords(step["s"], size, isNarration), centre);
    if (isNarration) {
        clock.tween(words, kNarrationFadeSeconds)
            .fadeTo(1)
            .ease(Ease::inOut)
            .delay(isOpening(step) ? kOpeningDelay : 0);
        // Ends at 4 s. The opening's words are fully visible only from 2.2 s to 3 s, so a longer
        // opening delay would run into this fade.
        clock.tween(words, kNarrationFadeSeconds)
            .fadeTo(0)
            .ease(Ease::inOut)
            .delay(kNarrationSeconds - kNarrationFadeSeconds);
    } else {
        clock.tween(words, 0.3).fadeTo(1).ease(Ease::out);
    }
}

void StoryBubble::addSpeaker(const std::string& code, Point centre, Size bubble) {
    const std::string heroId = GameMapTools::getAvatarIDByRes(code);
    const Ref<Image> portrait = GameMapTools::newAvatarImgById(heroId);
    const double width = portrait->width();
    const double side = standsLeft(code) ? -1 : 1;
    const Point rest{centre.x + side * (bubble.width / 2 - width * 0.2 - 50),
                     centre.y - std::min(bubble.height * 0.8, bubble.height / 3 + portrait->height() / 2)};
    add(portrait, rest + Point{side * width, 40});
    // Multiplying keeps the size the portrait came with and changes only the way it faces.
    portrait->setScaleX(side * portrait->scaleX());
    mClock.tween(portrait, 0.4).moveTo(rest).ease(Ease::out);
    battleStage().showSpeak(heroId, code.starts_with('-'));
}
