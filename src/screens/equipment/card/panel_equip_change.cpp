/*
 * Shows the piece worn in a hero's slot with a row of buttons beneath its card. A book offers its
 * own function and replacement; another piece offers rise, wash, magic and replacement. Each
 * button closes this pop-up before it opens the next screen.
 */
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/ui/equipment/item_equip.h"
#include "game/ui/screen_table.h"
#include "screens/equipment/card/qoz_detail_equip.h"
#include "screens/equipment/common/controls.h"
#include "screens/equipment/workshop/equip_function.h"

namespace {

constexpr MessageId kReplace{25025};

constexpr double kHeight = 610;
constexpr Point kCard{32, 90};
constexpr Size kButton{136, 70};
constexpr double kButtonStep = 146;
constexpr double kButtonsY = 500;

/// The piece in one of a hero's slots, and what can be done with it. Its data is the slot icon's.
class PanelEquipChange : public PanelBase {
public:
    explicit PanelEquipChange(Value slot) : _data(std::move(slot)) {}

private:
    void initializeHandler() override {
        const Equip piece(_data["id"].text(), _data);
        setPopPanelBg(piece.equipData().name, QOZ_DetailEquip::frameFor(piece, kHeight));
        add(make<QOZ_DetailEquip>(_data), kCard);

        mButtons = add(make<Container>(), {0, kButtonsY});
        if (piece.isBook()) {
            addFunction("book", EquipFunction::book);
        } else {
            addFunction("rise", EquipFunction::rise);
            addFunction("wash", EquipFunction::wash);
            addFunction("magic", EquipFunction::magic);
        }
        addButton("replace", kReplace)->onTap(this, [this] {
            closeSelf();
            ItemEquip::openDressingList(_data);
        });
        // Centring waits until the buttons are in, since their number decides the width: two take
        // 282 and four take 574.
        mButtons->centerX(_width / 2);
    }

    QOZ_Scale9Button* addButton(std::string name, MessageId label) {
        // The count of buttons already present gives the place: 0, 146, 292, 438. With a width of
        // 136 this leaves gaps of 10.
        const Point place{mButtons->numChildren() * kButtonStep, 0};
        return mButtons->add(EquipControls::makeButton(std::move(name), label, kButton), place);
    }

    void addFunction(std::string name, EquipFunction function) {
        QOZ_Scale9Button* button = addButton(std::move(name), labelOf(function));
        // A result of 0 or less means that the function is open.
        button->setEnabled(GlobalFunction::checkGameFunIsOpenByType(screenOf(function)) <= 0);
        button->onTap(this, [this, function] {
            // Checked again at the tap, before closing, so that a refusal leaves the pop-up
            // standing.
            if (GlobalFunction::refuseIfLocked(screenOf(function))) return;
            closeSelf();
            const bool opened = openEquipFunction(function, _data["id"].text());
            // The function's number is remembered just for books, and not when the screen failed
            // to open.
            if (opened && function == EquipFunction::book) GlobalData::$tempEquipFunId = static_cast<int>(function);
        });
    }

    Value _data;
    Ref<Container> mButtons;
};

const ScreenTable kScreens{Screen::popUp<PanelEquipChange, Value>(GlobalConstUIName::PANEL_EQUIPCHANGE)};

}  // namespace
