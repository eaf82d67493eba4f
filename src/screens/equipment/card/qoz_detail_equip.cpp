/*
 * Builds the read-only card of one piece from its data. The constructor sets the kind, stars and
 * picture, then adds a parchment sheet from makeSheet and the bonds below it. The sheet holds a
 * skill for a book and attributes for other pieces; makeSheet and frameFor are static, so they
 * also work without a card.
 */
#include "screens/equipment/card/qoz_detail_equip.h"

#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/selections.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/module/bond_texts.h"
#include "game/module/skill_texts.h"
#include "game/ui/equipment/equip_views.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "screens/equipment/common/bag.h"
#include "screens/equipment/common/controls.h"

using namespace EquipViews;
using EquipTexts::kInk;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kSkillTag{90409}, kSkillName{20489}, kLevel{20017};

constexpr Point kPicture{8, 52};
constexpr Rect kSheet{114, 42, 460, 160};
constexpr Rect kBonds{113, 212, 462, 175};

constexpr std::size_t kLinesPerColumn = 2;
constexpr double kLineGap = 29;
constexpr double kMargin = 16;
constexpr double kUpperY = 14;
constexpr double kLowerY = 88;
constexpr double kSkillInfoY = 56;

/// A book that is shown by the table's id has the level of the selected book, if that is one of its kind.
Equip withOwnedLevel(const Equip& book) {
    // A book with a key of its own is looked up by that key, otherwise by the selected one. The
    // table ids must match, so a selected piece of another kind leaves the book as it was given.
    const std::string key = book.id.empty() ? GlobalData::$tempEquipCurrSelected : book.id;
    return Bag::pieces()[key]["eid"] == book.equipData().id ? Equip::owned(key) : book;
}

void addAttributes(Container& sheet, const Equip& piece, Size size) {
    // On a sheet 460 wide this is 214. The left lines start at 24 and the right ones at 246, each
    // 198 wide, so the right column ends at 444, within the margin.
    const double width = size.width / 2 - kMargin;
    const auto addColumn = [&](const std::vector<EquipTexts::Attribute>& lines, Point top, Color color) {
        // Lines beyond the second are dropped, as a third would run into the lower half.
        for (std::size_t i = 0; i < std::min(lines.size(), kLinesPerColumn); ++i) {
            sheet.add(makeLine(lines[i].line(), width - kMargin, 20, color), top + Point{0, i * kLineGap});
        }
    };
    const double rightX = size.width / 2 + kMargin;
    const std::vector<EquipTexts::Attribute> main = EquipTexts::mainAttributes(piece);
    const Color color = EquipTexts::haloColor(piece, kInk);
    // There may be no backing to add. It is added before the text so that it lies beneath, 36 high
    // for one line and 65 for two.
    if (const auto backing = makeBacking(color, {width, (main.size() > 1 ? 2 : 1) * kLineGap + 7})) {
        sheet.add(backing, {kMargin, kUpperY});
    }
    addColumn(main, {kMargin + 8, kUpperY}, color);
    addColumn(EquipTexts::secondaryAttributes(piece), {rightX, kUpperY}, kInk);
    sheet.add(make<Quad>(size.width - 2 * kMargin, 1, kInk, 0.25), {kMargin, kLowerY - 3});
    sheet.add(getMagicUIs(piece.magic, false, 0.8), {kMargin + 8, kLowerY + 8});
    addColumn({EquipTexts::potential(piece), EquipTexts::uncarriedSum(piece)}, {rightX, kLowerY - 2}, kInk);
}

void addSkill(Container& sheet, const Equip& book, Size size, std::string title) {
    const std::optional<SkillSet> skill = book.getBookSkill();
    // Without a skill the sheet stays bare parchment.
    if (!skill) return;
    QOZ_Scale9Button* tag = sheet.add(
        EquipControls::makeButton("skillTag", kSkillTag, {69, 35}, QOZ_Scale9Button::BUTTON_BLACK), {kMargin, kUpperY});
    tag->style({}, 18, 0xFFFFFF, HAlign::center);
    tag->setTouchable(false);

    if (title.empty()) {
        title = getLanguageStr(kSkillName, skill->skillSetData().name, skill->lv()) + " " +
                getLanguageStr(kLevel, skill->lv());
    }
    const double width = size.width - 2 * kMargin;
    // The timing line keeps its distance from the bottom and the skill text takes what is left: a
    // height of 160 gives 122 here and 66 for the text. A taller sheet therefore lengthens the
    // text alone.
    const double timingY = size.height - 38;
    // The title gives up the tag's width so that both fit on one line.
    sheet.add(makeLine(title, width - tag->width(), 20, 0x111111), {tag->bounds().right() + 4, kUpperY});
    sheet.add(makeSkillInfo(book, {width, timingY - kSkillInfoY}, 18, kInk), {kMargin, kSkillInfoY});
    const std::string timing = Tools::clearString(SkillTexts::getInfoDesc(*skill));
    sheet.add(makeLine(timing, width, 15, EquipControls::kDarkRed, HAlign::right), {kMargin, timingY});
}

}  // namespace

QOZ_DetailEquip::QOZ_DetailEquip(const Value& data) {
    const Equip piece(data["id"].text(), data);
    setName("card");
    add(makeLine(EquipTexts::kindName(piece.getType()), 200, 22, EquipControls::kGold), {kPicture.x, 0});
    add(EquipControls::makeStars(piece.getStar()), {kSize.width - 8, 18});
    add(makePicture(piece, true), kPicture)->setTouchable(false);
    // The owned level affects the sheet alone; stars, picture and bonds follow the piece as it was
    // given.
    add(makeSheet(piece.isBook() ? withOwnedLevel(piece) : piece, {kSheet.width, kSheet.height}), {kSheet.x, kSheet.y});
    addBonds(piece);
}

PanelBase::Frame QOZ_DetailEquip::frameFor(const Equip& piece, double height) {
    return {.height = height,
            .extraTitle = EquipTexts::stepMarker(piece),
            .extraColor = EquipTexts::stepColor(piece, EquipTexts::Ground::dark)};
}

Ref<Container> QOZ_DetailEquip::makeSheet(const Equip& piece, Size size, const std::string& title) {
    const auto sheet = make<Container>();
    sheet->addChild(makeParchment(size));
    // The title has no effect on a piece that is not a book.
    piece.isBook() ? addSkill(*sheet, piece, size, title) : addAttributes(*sheet, piece, size);
    return sheet;
}

void QOZ_DetailEquip::addBonds(const Equip& piece) {
    add(GlobalFunction::createImage("UI_icon_1_0000"), {})->centerAt({kPicture.x + kPictureSide / 2, kBonds.y + 45});
    add(makeDarkPlate({kBonds.width, kBonds.height}), {kBonds.x, kBonds.y});
    // Bonds are looked up by the table's id, so they do not depend on the level or on who owns the
    // piece.
    const std::string html = Tools::formatHtmlTextBr(BondTexts::getDestinyByEquip(piece.equipData().id));
    add(make<ScrollScreenForTxt>(html, kBonds.width - 40, kBonds.height - 25), {kBonds.x + 20, kBonds.y + 12})
        ->setName("bonds");
}
