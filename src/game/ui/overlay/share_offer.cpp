/*
 * Looks up the hero's star count in a table of occasions and, unless this player has had that
 * offer already, opens an alert whose OK button shares the hero's name. What has been offered is
 * remembered in the local store as a marker that ends with the player's name.
 */
#include "game/ui/overlay/share_offer.h"

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/player.h"
#include "game/ports/edition_sdk.h"
#include "rules/heroes/hero.h"

namespace {

constexpr MessageId kShare{95020};
constexpr MessageId kDecline{20104};
constexpr char kPresenter[] = "A_1095_5";

struct Occasion {
    int stars;
    const char* marker;
    std::string (*readMarker)();
    void (*writeMarker)(std::string_view);
    MessageId message;
    int shareText;
};

constexpr Occasion kOccasions[] = {
    {5, GlobalData::First_Get_5Star_Avatar, GlobalLocalStore::get5StarAvatarFirst,
     GlobalLocalStore::set5StarAvatarFirst, 95024, 2},
    {6, GlobalData::First_Get_6Star_Avatar, GlobalLocalStore::get6StarAvatarFirst,
     GlobalLocalStore::set6StarAvatarFirst, 95025, 3},
};

}  // namespace

void showTipShare(const Hero& hero) {
    using GlobalLanguageStr::getLanguageStr;
    if (!GlobalData::isShow_ShareBtn || !GlobalLocalStore::isEdition({"ed28", "ed08"})) return;
    for (const Occasion& occasion : kOccasions) {
        const std::string marker = concat(occasion.marker, GlobalData::$userData()["name"]);
        // The star count must match exactly: a hero of six stars brings up the second row only,
        // even if no hero of five was ever offered.
        if (occasion.stars != hero.getStar() || occasion.readMarker() == marker) continue;

        const std::string name = hero.avatarData().name;
        const auto share = [name, text = occasion.shareText] { editionSdk().pfShare(text, name); };
        GlobalFunction::popAlert("", getLanguageStr(occasion.message) + name,
                                 DialogOptions{.ok = DialogButton{share, getLanguageStr(kShare)},
                                               .no = DialogButton{{}, getLanguageStr(kDecline)},
                                               .res = kPresenter});
        // Written as soon as the alert is asked for, whichever button is pressed later, so
        // declining also uses up the offer.
        occasion.writeMarker(marker);
    }
}
