// The lists of the piece to refine, and of the piece that a step consumes.

#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/screen_ids.h"
#include "game/ui/equipment/equip_views.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "rules/workshop.h"
#include "screens/equipment/alchemy/alchemy_views.h"
#include "screens/equipment/common/controls.h"
#include "screens/equipment/common/item_equip_select.h"
#include "screens/equipment/common/panel_equip_list.h"

using namespace GlobalConstUIName;
using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTargetTitle{90694}, kStuffTitle{90695}, kStuffIsRefined{90697};
constexpr MessageId kNoStuff{90705}, kNeeded{90706}, kStep{90703}, kHelp{90702};

constexpr double kStuffHeight = 560;

class ItemEquipAlchemySelect : public ItemEquipSelect {
    void addControls() override {
        offerDetails();
        setFunBtnUI(kChoose);
    }

    void onTRIGGERED_btns() override {
        $tempEquipCurrSelected = key();
        showPopUp(PANEL_EQUIPALCHEMY_START, Bag::described(key()));
    }
};

class PanelEquipAlchemySelect : public PanelEquipList {
    void initializeHandler() override {
        setListFrame(getLanguageStr(kTargetTitle), $center_height);
        addList();
        $mEventDispatcher->on(MainEvent::UPDATE_ALCHEMY_SELECT, this, &PanelEquipAlchemySelect::addList);
    }

    void addList() override {
        const Bag::Keys keys =
            Bag::ranked([](const Equip& piece) { return Rules::isAlchemyTarget(tables(), piece.my_data); },
                        [](const Equip& piece) {
                            return std::tuple(Rules::alchemySteps(piece.my_data), Bag::isWorn(piece.id),
                                              piece.getStar(), piece.lv, Bag::codeOf(piece));
                        });
        showPieces(keys, rowsOf<ItemEquipAlchemySelect>());
    }
};

class ItemEquipAlchemyStuffSelect : public ItemEquipAlchemySelect {
    void onTRIGGERED_btns() override {
        const auto select_stuff = whileAlive(getPanelBase(), [list = getPanelBase(), key = key()] {
            $tempEquipCurrSelected = key;
            list->closeSelf();
            $mEventDispatcher->dispatch(MainEvent::SELECT_ALCHEMY_STUFF, Bag::described(key));
        });
        if (!Bag::pieces()[key()]["alchemy"]) return select_stuff();
        GlobalFunction::popAlert("",
                                 Tools::formatLineX(getLanguageStr(kStuffIsRefined), GlobalTextStyle::COLOR_W_W_Y_W),
                                 GlobalFunction::askTo(select_stuff));
    }
};

/// Its data is the target's record with "id".
class PanelEquipAlchemyStuffSelect : public PanelEquipList {
public:
    explicit PanelEquipAlchemyStuffSelect(const Value& target) : mTargetKey(target["id"].text()) {}

private:
    void initializeHandler() override {
        setListFrame(getLanguageStr(kStuffTitle), kStuffHeight);
        addList();
        // A step that was under way when this opened has consumed one of the rows.
        $mEventDispatcher->on(MainEvent::UPDATE_ALCHEMY_SELECT, this, &PanelEquipAlchemyStuffSelect::addList);
    }

    void addList() override {
        const Bag::Keys keys = Bag::ranked(
            [this](const Equip& piece) { return Rules::isAlchemyStuff(tables(), $userData(), mTargetKey, piece.id); },
            [](const Equip& piece) { return std::pair(-Rules::alchemySteps(piece.my_data), -piece.lv); });
        showPieces(keys, rowsOf<ItemEquipAlchemyStuffSelect>(), MessageId());
        discard(mRequirement);
        if (keys.empty()) setTempPanel();
    }

    /// The plainest piece that would do.
    Equip requiredPiece() const {
        const Value record = Bag::pieces()[mTargetKey].clone();
        if (record["alchemy"]) record["alchemy"].set(0, 0);
        record.erase("magic");
        record.erase("symp");
        return Equip(mTargetKey, record);
    }

    void setTempPanel() {
        constexpr double kRowY = 320;
        mRequirement = add<Container>();
        mRequirement->add(EquipControls::makeHelpLink(kHelp, MainConfig::SERVER_ADDRESS_ALCHEMT), {602, 88});
        mRequirement->add(EquipViews::makeLine(getLanguageStr(kNoStuff), _width, 25, 0xFFFFFF, HAlign::center),
                          {0, 180});

        const Equip needed = requiredPiece();
        auto* label = mRequirement->add(make<QOZ_IconText>(getLanguageStr(kNeeded)), {120, kRowY - 15});
        label->setBgVisible(false);
        mRequirement->add(needed.getRes(), {})->centerAt({295, kRowY});
        const std::string marker = needed.getAddStar() > 0 ? getLanguageStr(kStep, 0) : "";
        mRequirement->add(AlchemyViews::makeName(needed, marker), {355, 0})->centerY(kRowY);
    }

    std::string mTargetKey;
    Ref<Container> mRequirement;
};

const ScreenTable kScreens{
    Screen::popUp<PanelEquipAlchemySelect>(PANEL_EQUIPALCHEMY_SELECT),
    Screen::popUp<PanelEquipAlchemyStuffSelect, Value>(PANEL_EQUIPALCHEMY_STUFF_SELECT),
};

}  // namespace
