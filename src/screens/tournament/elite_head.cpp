// One of the tournament's last top four on the arena's tournament tab: frame, first hero and what they are called,
// over one backing. A tap shows their team.

#include "screens/tournament/elite_head.h"

#include "core/strings.h"
#include "game/global/fight_state.h"
#include "game/global/language.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/module/avatar.h"
#include "game/ui/hero_card.h"
#include "game/ui/router.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_events.h"
#include "platform/text/text_field.h"
#include "screens/tournament/tournament_view.h"

using namespace GlobalData;
using GlobalFunction::createTextField;

using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kChampionNow{90312}, kLastChampion{90313};
constexpr double kCardWidth = EliteHead::kCardWidth;
constexpr double kMedalScale = 0.5;

/// The tournament's clock is in its time of rewards.
bool isGranting() {
    // With no current phase the answer is false, and the champion is then labelled as the last
    // one.
    const auto phase = GlobalFunction::getExtremeTime();
    return phase && phase->time == "grant";
}

}  // namespace

// Builds the head from top to bottom: the picture with its frame, the backing below it, then the
// text lines centred on the backing. The measures taken from the frame decide where the rest goes,
// so they are read before anything is placed.
EliteHead::EliteHead(const Value& entry, int place) {
    setName(concat("head", place));
    const bool champion = place == 0;
    const double scale = champion ? 1 : 0.7;
    auto frame = GlobalFunction::createImage(champion     ? GlobalConstUIName::UI_EXTREME_BG_005
                                             : place == 1 ? "UI_pvp_icon_2_0001"
                                                          : "UI_pvp_icon_2_0002");
    // The champion's frame holds the picture; the others' medal sits on their picture's corner.
    const double frameWidth = champion ? frame->width() : kCardWidth;
    // For the others this is the card's side and not the medal's, so scaling the medal further
    // down does not shift the text.
    const double frameHeight = champion ? frame->height() : kCardWidth;
    const Value first = entry["data"][0];
    // An entry without a first hero gets no card, but still its frame, its text and the tap.
    if (first.isArray() && first.size() > 0) {
        Ref<HeroCard> card = getAvatarRes(Avatar(first[0].text(), first));
        card->setName("card");
        card->setScale(scale);
        // Centres the card in the frame. A card 94 wide at 0.7 fills the 65.8 of kCardWidth, so
        // the others' x comes to 0.
        add(card, {(frameWidth - card->width()) / 2, champion ? 42.0 : 0.0});
    }
    if (!champion) frame->setScale(kMedalScale);
    // Added after the card, so that it is drawn over it.
    add(frame, champion ? Point{} : Point{-14, -14})->setTouchable(false);

    auto backing = GlobalFunction::createImage(GlobalConstUIName::UI_EXTREME_BG_017);
    // Only the height follows the place; the width stays full and is also the width of the text
    // lines.
    backing->setScaleY(scale);
    const double textTop = frameHeight + 2;
    const double width = backing->width();
    add(backing, {(frameWidth - width) / 2, textTop})->setTouchable(false);
    const Color colour = champion ? 0xFFCC33 : place == 1 ? 0xD2D9DE : 0xD2912E;
    std::vector<std::string> lines;
    if (champion) lines.push_back(getLanguageStr(isGranting() ? kChampionNow : kLastChampion));
    lines.push_back(entry["name"].text());
    lines.push_back(TournamentView::zoneName(entry["zone"]));
    const double lineHeight = champion ? 26 : 22;
    // Centres the block of lines on the backing. The champion's three lines take 3 * 26 = 78, so
    // on a backing 90 high they start 6 below its top; the others' two lines take 44.
    double y = textTop + (backing->height() - lineHeight * lines.size()) / 2;
    for (const std::string& line : lines) {
        // Names are shown as they were written, never read as markup.
        auto* text = add(createTextField(width, lineHeight, line, {}, champion ? 18 : 15, colour),
                         {(frameWidth - width) / 2, y});
        text->setHAlign(HAlign::center);
        text->setWordWrap(false);
        // Lines do not wrap, so a name too long for the backing has to shrink to fit.
        text->setAutoScale(true);
        text->setTouchable(false);
        y += lineHeight;
    }
    const Value rival = Value::object({{"data", entry["data"]}, {"name", entry["name"]}, {"lv", entry["lv"]}});
    onTouchEnded(this, [rival] {
        // Each tap hands out a fresh copy, so changes made to the selection do not reach the one
        // kept here. It is set before the pop-up opens.
        $pvp_rival = rival.clone();
        showPopUp(GlobalConstUIName::EQUIP_FUN_CHANGE_PVP);
    });
}
