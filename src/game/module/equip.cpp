/*
 * Builds a piece of equipment from either a table id or an owned piece's key, and draws its texts,
 * prices and picture from that data. The constructor settles which of the two it was given, and
 * the price methods later pass the stored key on to ask whether the piece is worn. The texts and
 * the colour of the set mark share one row lookup, in which row 0 stands for no mark. Fragment
 * covers lie on top of the finished picture.
 */
#include "game/module/equip.h"

#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/config_tables.h"
#include "game/global/equipment.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "platform/scene/container.h"
#include "platform/scene/image.h"
#include "rules/player_record.h"

namespace {

using GlobalFunction::createImage;

constexpr double kSetMarkScale = 0.35;
constexpr double kCoverScale = 2;
constexpr double kCoverAlpha = 0.75;

/// For no mark, then for the marks 0 to 3.
struct SetMarkLook {
    MessageId improves;
    Color color;
};
constexpr SetMarkLook kSetMarks[] = {
    {0, 0xAAAAAA}, {20283, 0x00C000}, {20284, 0xFF4000}, {20285, 0xC0A040}, {20286, 0x40C0FF}};

// Marks are shifted by one: mark 2 gives row 3, while -1 and 4 both give row 0, so the table is
// not read past its ends.
int setMarkRow(int mark) {
    return mark >= 0 && mark + 1 < std::ssize(kSetMarks) ? mark + 1 : 0;
}

bool isTableId(std::string_view idOrKey) {
    return contains(idOrKey, "_");
}

// A record's own "eid" wins. The player's record is looked up in either case, since the argument
// is evaluated before the call.
std::string tableIdOf(std::string_view idOrKey, const Value& record) {
    if (isTableId(idOrKey)) return std::string(idOrKey);
    return record["eid"].orElse(Equip::getMyEquipData(idOrKey)["eid"]).text();
}

}  // namespace

Equip::Equip(std::string_view idOrKey, const Value& record)
    : EquipPiece(GlobalData::tables(), tableIdOf(idOrKey, record), record) {
    // A piece from the table keeps an empty `id`; the base has already taken the record.
    if (isTableId(idOrKey)) return;
    id = idOrKey;
    if (!record) init(getMyEquipData(id));
}

Value Equip::getMyEquipData(std::string_view key) {
    return GlobalData::$userData()[PlayerRecord::my_equips][key];
}

double Equip::getSellValue() const {
    return EquipPiece::getSellValue(GlobalFunction::checkEquipHasUsed(id) >= 0);
}

double Equip::getBookValue() const {
    return EquipPiece::getBookValue(GlobalFunction::checkEquipHasUsed(id) >= 0);
}

std::optional<SkillSet> Equip::getBookSkill() const {
    return heroTables()->makeSkill(equipData().skill, slv);
}

std::string Equip::getSympStr() const {
    // The comma-separated list must keep the order of `kSetMarks`, with the entry for no mark
    // first.
    return GlobalLanguageStr::getLanguageStr(field(MainConfig::$magic_two, ",", setMarkRow(symp)));
}

std::string Equip::getSympTypeStr() const {
    return GlobalLanguageStr::getStr(kSetMarks[setMarkRow(symp)].improves);
}

Color Equip::getSympColor() const {
    return kSetMarks[setMarkRow(symp)].color;
}

Ref<Container> Equip::getRes(Container* container, double scale) const {
    // A given container is not emptied, so a second call adds a second picture to it.
    Ref<Container> picture = container ? Ref<Container>(container) : make<Container>();
    picture->add(GlobalFunction::getEquipUI(equipData().res), {})->setScale(scale);
    if (const int frame = getAlchemyFrame(); frame >= 0) {
        picture->add(createImage(concat(GlobalConstUIName::UI_EQUIP_BOX, frame)), {})->setScale(scale);
    }
    if (symp >= 0) {
        const Ref<Image> badge = createImage(concat(GlobalConstUIName::UI_MAGIC_ICON_, symp));
        badge->setName(kSetMarkName);
        badge->centerPivot();
        badge->setScale(kSetMarkScale);
        // The pivot is the badge's middle, so a width of 31 puts it 15 in from the right edge.
        picture->add(badge,
                     {GlobalData::$iconRec.width - std::trunc(badge->width() / 2), std::trunc(badge->height() / 2)});
    }
    return picture;
}

Ref<Container> Fragment::getFragRes() const {
    Ref<Container> picture = getRes();
    // With three stars and `fragIndex` 1, parts 0 and 2 are covered, by "fragment3_00000" and
    // "fragment3_20000".
    for (int part = 0; part < getStar(); ++part) {
        if (part == fragIndex) continue;
        Image* cover = picture->add(createImage(concat("fragment", getStar(), "_", part, "0000")), {});
        cover->setTouchable(false);
        cover->setScale(kCoverScale);
        cover->setAlpha(kCoverAlpha);
    }
    return picture;
}
