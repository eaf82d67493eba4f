// The rows of the tournament rewards' tables that are only shown: the placings, the fan rewards and the audition
// gift.

#include "screens/tournament/panel_rewards_rows.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ports/top_bar.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "platform/controls/list.h"
#include "rules/player_record.h"
#include "rules/tournament.h"
#include "screens/tournament/tournament_view.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using namespace TournamentRewards;

namespace {

// Draws the rows that show rewards without a claim button, along with the helpers that the
// claimable rows share. Each row class reads one value, puts its name or text on the left and lays
// award icons from the right edge inwards. The helpers decide which kinds are split by id, centre
// an icon by the box it really shows and give the width that the next position is worked out from.
constexpr MessageId kPlacingNames[] = {90320, 90321, 90322, 90323};
constexpr Color kPlacingColour = 0x8B4513;
/// Wide enough that an English fan's place ("Champion's second fan") keeps to one line, as the Chinese ones do.
constexpr int kFanPlaceWrap = 14;

}  // namespace

bool TournamentRewards::isOwnedKind(std::string_view kind) {
    return kind == "avatar" || kind == "equip" || kind == "avatar_soul" || kind == "equip_soul";
}

void TournamentRewards::addMiddled(ItemBase& row, const AwardView& view, double x) {
    // Added at y 0 first, because the bounds are measured on the placed icon. The view must have a
    // picture; the callers skip those without one.
    DisplayObject* icon = row.add(view.ui, {x, 0});
    const Rect shown = icon->bounds();
    // The last term is how far the shown box starts from the icon's own y. A box 130 high that
    // starts 20 above the icon gives (110 - 130) / 2 + 20 = 10, so it spans -10 to 120, equally
    // far over both edges of the row.
    icon->setY((kRow.height - shown.height) / 2 - (shown.y - icon->y()));
}

double TournamentRewards::shownWidth(const AwardView& view) {
    return view.ui ? view.ui->width() : 0;
}

void ItemPVPBattleGift::init(const Value& row) {
    add(createScale9Image("UI_bg_9slice_0_0000", kRow.width, kRow.height, {30, 20, 230, 54}), {})->setTouchable(false);
    const int best = row["indexID_s"].integer();
    setName(concat("placing", best));
    const auto named = std::ranges::find(kPlacingsShown, best);
    // The champion is handled first, so the name lookup below never gets index -1. A placing
    // outside the table gets no name, just its rewards.
    if (best == 1) {
        add(createImage(kChampionPicture), {20, 30})->setTouchable(false);
    } else if (named != std::end(kPlacingsShown)) {
        // The names leave out the champion, hence the - 1: placing 2 is at position 1 and takes
        // name 0, and placing 16 takes name 3.
        add(createTextField(140, 40, getLanguageStr(kPlacingNames[named - std::begin(kPlacingsShown) - 1]), {}, 24,
                            kPlacingColour, true),
            {20, 35});
    }
    std::vector<std::pair<std::string, Value>> kinds;
    for (const auto& [kind, value] : row["dataBase"].members()) kinds.emplace_back(kind, value);
    // Sorted by name regardless of case, so that the icons do not depend on the configuration's
    // order. Since they are laid from the right, the first name ends up rightmost.
    std::ranges::sort(kinds, {}, [](const auto& kind) { return toLower(kind.first); });
    double right = kRow.width - 15;
    for (const auto& [kind, value] : kinds) {
        std::vector<Value> items;
        if (isOwnedKind(kind)) {
            // Heroes and equipment are split into one item for each id, so each gets its own icon;
            // any other kind stays one item.
            for (const auto& [id, count] : value.members()) items.push_back(Value::object({{id, count}}));
        } else {
            items.push_back(value);
        }
        for (const Value& item : items) {
            const std::string shown = kind == "avatar_soul" ? "avatar" : kind == "equip_soul" ? "equip" : kind;
            const AwardView view =
                getAwardByType(shown, item, {.scale = isOwnedKind(kind) ? kPartialScale : -1, .list = list()});
            if (!view.ui) continue;
            // right is the left edge of the last icon placed. From 555, an icon 80 wide goes to
            // 467 and the next to 379, with 8 between them.
            right -= shownWidth(view) + 8;
            addMiddled(*this, view, right);
        }
    }
}

void ItemPVPFlowerGift::init(const Value& row) {
    add(createScale9Image("UI_bg_9slice_0_0000", kRow.width, kRow.height, {30, 20, 230, 54}), {})->setTouchable(false);
    // The position counts from 0 and is added to the first text's number: position 2 shows text
    // 90326.
    auto* place = add(GlobalTextStyle::getMessageText(getLanguageStr(CONTENT_ID + row["position"].integer()), kOnPaper,
                                                      kFanPlaceWrap, 18),
                      {20, 0});
    // Centred only now, because the height depends on how many lines the text wrapped to.
    place->setY((kRow.height - place->height()) / 2);
    place->setTouchable(false);
    place->setName("fanPlace");
    std::vector<AwardView> views;
    for (const Value& pair : row["dataBase"].elements()) {
        const std::string id = pair[0].text();
        // The leading :: picks the free function even if the row's classes have a member of that
        // name. An id that matches none of the three tests gets no icon.
        if (::contains(id, "dust")) {
            views.push_back(getAwardByType("dust", pair[1], {.list = list()}));
        } else if (::contains(id, "E_")) {
            views.push_back(
                getAwardByType("equip", Value::object({{id, pair[1]}}), {.scale = kPartialScale, .list = list()}));
        } else if (::contains(id, "A_")) {
            views.push_back(
                getAwardByType("avatar", Value::object({{id, pair[1]}}), {.scale = kPartialScale, .list = list()}));
        }
    }
    double right = kRow.width - 15;
    // Placed last to first from the right edge, so the icons read from left to right in the order
    // of the pairs.
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (!view->ui) continue;
        right -= shownWidth(*view) + 8;
        addMiddled(*this, *view, right);
    }
}

void ItemPVPAudGift::init(const Value& row) {
    add(createScale9Image("UI_bg_9slice_0_0000", kRow.width, kRow.height, {30, 20, 230, 54}), {})->setTouchable(false);
    add(GlobalTextStyle::getMessageText(getLanguageStr(kAuditionRow), kOnPaper, 16, 18), {20, 30})->setTouchable(false);
    // Only gold gets an icon; a row of another kind shows just the text. A view 60 wide stands at
    // 570 - 15 - 60 = 495.
    if (row["kind"].text() == "gold") {
        const AwardView view = getAwardByType("gold", row["dataBase"], {.list = list()});
        if (view.ui) addMiddled(*this, view, kRow.width - 15 - view.width);
    }
}
