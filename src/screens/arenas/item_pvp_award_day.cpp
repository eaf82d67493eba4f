/*
 * Lays out reward rows: a label for the range of places at the left and a line of icons growing
 * from the right. rowsOf() first turns a reward table into sorted records, and init() then draws
 * one record, handing its "data_base" to addIcons(). The form given at construction and the
 * record's "boss" mark together choose background, height and label, and layoutWH() repeats that
 * choice for the row's size.
 */
#include "screens/arenas/item_pvp_award_day.h"

#include "core/sort.h"
#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/language.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"

using namespace GlobalFunction;
using GlobalData::$mStageWidth;

namespace {

constexpr MessageId kPlaceNumber{97910};
constexpr Rect kGrid{40, 40, 210, 30};
constexpr double kFirstIconFromRight = 90;
constexpr double kIconStep = 80;
constexpr double kItemScale = 0.8;

bool isItemKind(std::string_view kind) {
    return kind == "avatar" || kind == "avatar_soul" || kind == "equip_soul" || kind == "equip";
}

struct Look {
    std::string_view background;
    double widthLess;
    double height;
};

}  // namespace

std::vector<Value> ItemPVPAwardDay::rowsOf(const Value& table, bool boss) {
    std::vector<Value> rows;
    for (const auto& [range, reward] : table.members()) {
        // "2-3" gives sort_1 "2", and a single place such as "1" gives "1".
        const Value row =
            Value::object({{"sort_1", field(range, "-", 0)}, {"indexID_s", range}, {"data_base", reward}});
        if (boss) row.set("boss", 1);
        rows.push_back(row);
    }
    // Sorted as numbers because the keys are text: by letters "10-20" would come before "2-3".
    sortOn(rows, {{"sort_1", SortAs::number}});
    return rows;
}

void ItemPVPAwardDay::layoutWH() {
    const bool boss = data()["boss"].truthy();
    // These numbers must match the Look chosen in init(), or the row's size and its background
    // drift apart. In both places the peak's form wins over "boss".
    setSize($mStageWidth - (mForm == Form::peakPreview ? 50 : 60), mForm == Form::peakPreview ? 118 : boss ? 130 : 110);
}

void ItemPVPAwardDay::init(const Value& item) {
    mIsAvatarTouch = false;
    setName(concat("range", item["indexID_s"]));
    const bool boss = item["boss"].truthy();
    const Look look = mForm == Form::peakPreview ? Look{"UI_guild_bg_2_0000", 50, 118}
                      : boss                     ? Look{"UI_guild_bg_2_0000", 60, 130}
                                                 : Look{"UI_bg_9slice_0_0000", 60, 110};
    const double width = $mStageWidth - look.widthLess;
    add(createScale9Image(look.background, width, look.height, kGrid), {})->setTouchable(false);

    const std::string range = item["indexID_s"].text();
    const std::string label = boss ? GlobalLanguageStr::getLanguageStr(kPlaceNumber, range) : range;
    const double size = boss ? 30 : 40;
    Ref<TextField> shown =
        GlobalTextStyle::getTextField(label, size, 0xFFFF33, HAlign::left, 200, size * 1.3, "Font_numAndtag_2");
    shown->setName("range");
    shown->setTouchable(false);
    // The box is taller than the digits, which would otherwise hang at its top, above the icons' middle.
    shown->setVAlign(VAlign::center);
    add(shown, {20, (look.height - shown->height()) / 2});
    addIcons(item["data_base"], width, look.height);
}

void ItemPVPAwardDay::addIcons(const Value& reward, double width, double height) {
    // Each icon's left edge, the first this far from the background's right edge.
    double right = width - kFirstIconFromRight;
    const auto place = [&](const std::string& kind, const Value& value, double scale) {
        AwardView view = getAwardByType(kind, value, {.scale = scale});
        // A reward without a picture is passed over before the step, so it leaves no gap between
        // its neighbours.
        if (!view.ui) return;
        view.ui->setName(concat("award_", kind));
        add(view.ui, {right, (height - view.width * scale) / 2});
        // On a background 580 wide the icons start at 490, 410, 330 and so on.
        right -= kIconStep;
    };
    for (const auto& [kind, value] : reward.members()) {
        // Other kinds hold a single amount and get one icon at full size.
        if (!isItemKind(kind)) {
            place(kind, value, 1);
        } else if (value.isArray()) {
            // A list gives one icon per element, so the same item listed twice shows twice.
            for (const Value& element : value.elements()) place(kind, element, kItemScale);
        } else {
            // A map of ids to counts is split into one-entry maps, one icon for each: {"5": 2,
            // "9": 1} gives two icons.
            for (const auto& [id, count] : value.members()) place(kind, Value::object({{id, count}}), kItemScale);
        }
    }
}
