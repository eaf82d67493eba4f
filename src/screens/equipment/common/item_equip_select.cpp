/*
 * Builds the row of one owned piece from its key. The init method draws the plate, looks the piece
 * up in the bag, adds the picture with its wearer band, then titles and attributes, and last calls
 * addControls, where a subclass adds a button or a tick. Taps come back through onTRIGGERED_btns
 * for the button and bg_Touch for the plate. The picks belong to the caller: toggle changes them
 * and the tick is redrawn from them.
 */
#include "screens/equipment/common/item_equip_select.h"

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/equipment.h"
#include "game/global/language.h"
#include "game/global/navigation.h"
#include "game/global/selection.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ui/equipment/equip_views.h"
#include "screens/equipment/common/bag.h"
#include "screens/equipment/common/controls.h"

using namespace EquipViews;
using EquipTexts::kInk;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kWornByLeader{10130}, kWornByMember{10131};

constexpr Rect kPlate{105, 2, 475, 101};
constexpr Size kButton{105, 52};
constexpr Point kControlCentre{516, 52};
constexpr double kWornBandHeight = 24;

constexpr Point kName{117, 9};
constexpr double kTitleGap = 4;
/// With one line.
constexpr Rect kMainColumn{118, 45, 112, 28};
constexpr double kSecondaryX = 236;
constexpr double kColumnWidth = 106;
constexpr double kLineGap = 19;
constexpr std::size_t kLinesPerColumn = 2;
constexpr Point kMagic{344, 51};
constexpr Rect kSkillInfo{117, 43, 345, 52};

}  // namespace

void ItemEquipSelect::init(const Value&) {
    // Cleared first, so that functionButton gives null when init returns early or the subclass
    // adds no button.
    mBtn_fun = nullptr;
    setName(key());
    _bg = add(makeParchment({kPlate.width, kPlate.height}), {kPlate.x, kPlate.y});
    _bg->setName("plate");
    // A reply may have taken the piece away under a list that is covered.
    const Value record = Bag::pieces()[key()];
    // Such a row keeps its bare plate: it has no picture, and addControls isn't called.
    if (!record) return;
    setEquip(key(), record);
    setUsedStatusUI();
    setOtherUIs();
    addControls();
}

void ItemEquipSelect::setUsedStatusUI() {
    const int position = GlobalFunction::checkEquipHasUsed(key());
    if (position < 0) return;
    // The tens give the wearer's place and the units are dropped: 7 gives 0, the leader, and 23
    // gives member 2. A negative position, for an unworn piece, has returned above.
    const int place = position / 10;
    const std::string text = place == 0 ? getLanguageStr(kWornByLeader) : getLanguageStr(kWornByMember, place);
    const Quad* band =
        mEquipUI->add(make<Quad>(kPictureSide, kWornBandHeight, 0x000000, 0.75), {0, kPictureSide - kWornBandHeight});
    mEquipUI->add(makeLine(text, kPictureSide, 15, 0xFFFFFF, HAlign::center), {})->centerY(band->bounds().center().y);
}

void ItemEquipSelect::setOtherUIs() {
    const Equip& piece = *mEquip;
    Point next = kName;
    // Sets the titles side by side: each one moves `next` on by its width and a gap, and an empty
    // text takes no room.
    const auto addTitle = [&](const std::string& text, Color color) {
        if (text.empty()) return;
        const auto title = makeLine(text, kPlate.width, 20, color);
        // This must come before getWidth is read, because the backing and the place of the next
        // title both depend on the measured width.
        title->resetWidth();
        // Added before the title, so that it lies beneath the words.
        addBacking(color, {next.x - 1, next.y + 4, title->getWidth() + 3, title->getHeight() - 6});
        next.x += add(title, next)->getWidth() + kTitleGap;
    };
    addTitle(piece.equipData().name, 0x111111);
    addTitle(EquipTexts::stepMarker(piece), EquipTexts::stepColor(piece, EquipTexts::Ground::parchment));
    addTitle(EquipTexts::levelLine(piece), kInk);

    if (piece.isBook()) {
        add(makeSkillInfo(piece, {kSkillInfo.width, kSkillInfo.height}, 16, kInk), {kSkillInfo.x, kSkillInfo.y});
    } else {
        addAttributes();
    }
}

void ItemEquipSelect::addAttributes() {
    const auto addColumn = [this](const std::vector<EquipTexts::Attribute>& lines, double x, Color color) {
        // Attributes beyond the second are left out, as the plate has room for two lines.
        for (std::size_t i = 0; i < std::min(lines.size(), kLinesPerColumn); ++i) {
            add(makeLine(lines[i].line(), kColumnWidth, 15, color), {x, kMainColumn.y + i * kLineGap});
        }
    };
    const Equip& piece = *mEquip;
    const std::vector<EquipTexts::Attribute> main = EquipTexts::mainAttributes(piece);
    const Color color = EquipTexts::haloColor(piece, 0xFFFFFF);
    Rect patch = kMainColumn;
    // A second line makes the patch 47 high instead of 28. More lines don't matter, since
    // addColumn draws no more than two.
    patch.height += main.size() > 1 ? kLineGap : 0;
    if (!main.empty()) addBacking(color, patch);
    addColumn(main, kMainColumn.x + 4, color);
    addColumn(EquipTexts::secondaryAttributes(piece), kSecondaryX, kInk);
    if (piece.symp >= 0) add(getMagicUIs(piece.magic), kMagic);
}

void ItemEquipSelect::addBacking(Color words, Rect area) {
    // Some colours may get no backing; makeBacking then returns null and nothing is added.
    if (const auto backing = makeBacking(words, {area.width, area.height})) add(backing, {area.x, area.y});
}

void ItemEquipSelect::setFunBtnUI(MessageId label, std::string_view skin) {
    mBtn_fun = add(EquipControls::makeButton("function", label, kButton, skin), {});
    mBtn_fun->centerAt(kControlCentre);
    mBtn_fun->onTap(this, &ItemEquipSelect::onTRIGGERED_btns);
}

// Lays two marks on the same spot: the first stays visible, and the second, the tick, is shown
// over it while the piece is picked.
void ItemEquipSelect::setFunSelect(const Selection& picks) {
    const auto addMark = [this](std::string_view texture) {
        Image* mark = add(GlobalFunction::createImage(texture), {});
        mark->centerAt(kControlCentre);
        // The marks let touches through, so that a tap on them still counts as one on the plate.
        mark->setTouchable(false);
        return mark;
    };
    addMark(GlobalConstUIName::UI_TAG_SELL_TO_BOOK_0);
    mTick = addMark(GlobalConstUIName::UI_TAG_SELL_TO_BOOK_1);
    mTick->setName("tick");
    mTick->setVisible(picks.has(key()));
    _bg->onTouchEnded(this, [this] {
        // A touch that ends while the list scrolls is part of the scrolling and not a tap.
        if (!isListScrolling()) bg_Touch();
    });
}

// Needs setFunSelect to have made the tick. With a limit of 2 and two others picked, a third piece
// stays unpicked, but the event is still sent. The tick is read back from the picks, so it shows
// what was really stored.
void ItemEquipSelect::toggle(Selection& picks, int limit, std::string_view event) {
    if (picks.has(key())) {
        picks.remove(key());
    } else if (picks.size() < limit) {
        picks.add(key());
    }
    mTick->setVisible(picks.has(key()));
    GlobalData::$mEventDispatcher->dispatch(event);
}

void ItemEquipSelect::offerDetails() {
    mEquipUI->onTouchEnded(this, [this] {
        // The piece is looked up at the tap, so the details show its state at that moment.
        if (!isListScrolling()) GlobalFunction::setDetaiEquip(Bag::described(key()));
    });
}
