/*
 * Shows what a fragment set makes and how many of each part are held. The pop-up is opened by its
 * screen id with the set as data; the constructor keeps the piece and the counts, and
 * initializeHandler later draws the heading, the picture and the sheet, then the parts in centred
 * rows.
 */
#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/ui/equipment/equip_views.h"
#include "game/ui/screen_table.h"
#include "screens/equipment/card/qoz_detail_equip.h"
#include "screens/equipment/common/controls.h"

using namespace EquipControls;
using namespace EquipViews;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kFragments{20437}, kTimes{20193}, kStars{30001};

constexpr double kHeight = 580;
constexpr Point kHeading{40, 88};
constexpr Point kPicture{40, 140};
constexpr Rect kSheet{146, 130, 460, 160};
constexpr double kPartsY = 312;
constexpr int kPartsPerRow = 3;
constexpr Size kPartStep{150, 120};
constexpr double kPartScale = 0.85;

/// One part of a set, centred on its x, over the number held.
class ItemFragmentChild : public Container {
public:
    ItemFragmentChild(const std::string& id, int index, int count) {
        Fragment fragment(id);
        fragment.fragIndex = index;
        const double side = kPictureSide * kPartScale;
        setName(concat("part", index));
        // Moved left by half its scaled width, so that the caller gives the middle of the part and
        // not its left edge.
        add(fragment.getFragRes(), {-side / 2, 0})->setScale(kPartScale);
        add(makeLine(concat(getLanguageStr(kTimes), count), side, 20, kWhite, HAlign::center), {-side / 2, side});
    }
};

/// What a set of fragments makes, and its parts. Its data is {"id": the piece's id, "data_base": the counts}.
class PanelInfoChip : public PanelBase {
public:
    explicit PanelInfoChip(const Value& set) : mPiece(set["id"].text()), mCounts(set["data_base"]) {}

private:
    void initializeHandler() override {
        setPopPanelBg(mPiece.equipData().name + getLanguageStr(kFragments), {.height = kHeight});
        add(makeLine(EquipTexts::kindName(mPiece.getType()), 200, 22, kGold), kHeading);
        add(makeStars(mPiece.getStar()), {kSheet.right() - 6, kHeading.y + 18});
        add(GlobalFunction::getEquipUI(mPiece.equipData().res), kPicture);
        const std::string title = concat(mPiece.equipData().name, " ", mPiece.getStar(), getLanguageStr(kStars));
        add(QOZ_DetailEquip::makeSheet(mPiece, {kSheet.width, kSheet.height}, title), {kSheet.x, kSheet.y});

        for (int index = 0; index < mCounts.size(); ++index) {
            const int row = index / kPartsPerRow;
            // The last row may be short: of five parts, row 0 holds 3 and row 1 holds 5 - 3 = 2.
            const int inRow = std::min(kPartsPerRow, mCounts.size() - row * kPartsPerRow);
            // Centres each row by its own length. Three parts stand at -150, 0 and 150 from the
            // middle, two at -75 and 75. The division by 2.0 matters: in whole numbers, (2 - 1) /
            // 2 would be 0 and a pair would stand off centre.
            const double x = _width / 2 + (index % kPartsPerRow - (inRow - 1) / 2.0) * kPartStep.width;
            add(make<ItemFragmentChild>(mPiece.equipData().id, index, mCounts[index].integer()),
                {x, kPartsY + row * kPartStep.height});
        }
    }

    Equip mPiece;
    Value mCounts;
};

// The panel's class is visible only here, so this entry is what ties it to the screen id that the
// cards open.
const ScreenTable kScreens{Screen::popUp<PanelInfoChip, Value>(GlobalConstUIName::CENTER_PVP_CHIP_INFO)};

}  // namespace
