/*
 * Shows the pop-up card of one piece, opened through the screen table with the piece's record as
 * data. When that data asks for souls, the title gets a suffix and a mark, and touching the mark
 * tells how many of the piece's souls are still missing.
 */
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ui/screen_table.h"
#include "rules/souls.h"
#include "screens/equipment/card/qoz_detail_equip.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kSoul{90586}, kSoulsMissing{90600}, kSoulsComplete{90604};

constexpr double kHeight = 525;
constexpr Point kCard{32, 90};

/// The card of one piece under its name. With "isSoul" in its data, it is about the piece's souls.
class PanelEquipAttrs : public PanelBase {
public:
    // The second initialiser reads the member, as the parameter has already been moved from. This
    // needs _data to stay declared before mEquip.
    explicit PanelEquipAttrs(Value data) : _data(std::move(data)), mEquip(_data["id"].text(), _data) {}

private:
    void initializeHandler() override {
        const bool isSoul = _data["isSoul"].truthy();
        // The blank leaves room for the mark.
        const std::string suffix = isSoul ? getLanguageStr(kSoul) + "\u3000" : "";
        setPopPanelBg(mEquip.equipData().name + suffix, QOZ_DetailEquip::frameFor(mEquip, kHeight));
        add(make<QOZ_DetailEquip>(_data), kCard);
        // The mark is placed by the measured title, so the title has to be set first.
        if (isSoul) addSoulMark();
    }

    void addSoulMark() {
        Image* mark = add(GlobalFunction::createImage(GlobalConstUIName::UI_ICON_FRAGMENT_), {});
        mark->setName("soul");
        mark->centerAt(
            {mTxt_titile->x() + mTxt_titile->textBounds().right() - 6, mImg3_title->bounds().center().y - 4});
        mark->onTouchEnded(this, &PanelEquipAttrs::tellSouls);
    }

    void tellSouls() {
        const EquipData& piece = mEquip.equipData();
        // Counted at the touch, so the message follows the player's current data.
        const int missing =
            Rules::soulSet(GlobalData::tables(), GlobalData::$userData(), Rules::SoulKind::piece, piece.id).missing();
        GlobalFunction::popError(missing > 0 ? getLanguageStr(kSoulsMissing, missing, piece.name)
                                             : getLanguageStr(kSoulsComplete, piece.name));
    }

    Value _data;
    Equip mEquip;
};

const ScreenTable kScreens{Screen::popUp<PanelEquipAttrs, Value>(GlobalConstUIName::PANEL_EQUIPATTS)};

}  // namespace
