// The time-limited top-up's tiers: each with its reward, the reward's name and picture, and the pop-up that lists
// every tier with the running total that reaches it.

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ports/guide.h"
#include "game/ports/top_bar.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/text_pop.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/controls/list.h"
#include "platform/render/filter.h"
#include "rules/player_record.h"
#include "rules/top_up_events.h"
#include "screens/activities/activity_hub.h"
#include "screens/events/time_pay.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalConstUIName::UI_MONEY_COIN_0_0000;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Turns the top-up's configuration and the player's claim count into tier entries, and draws these
// as pictures, names and a pop-up list. The entries from tierEntries feed rewardName and
// rewardPicture, which rely on their "type", "item" and "geted" fields. The pop-up pairs entries
// with the configured tiers by index, adds up what each tier needs, and gives each row its running
// total and its entry. The picture comes greyed, and the list's rows take the grey off again.
constexpr MessageId kClaimedTag{20377}, kInfoTitle{90459}, kTierTotal{30105};

constexpr Size kTag{75, 20};
constexpr double kSmallScale = 0.8;
constexpr Color kRowText = 0x5A3414;

/// A tier's reward is the last pair of its gift.
std::string giftType(const Value& gift) {
    const auto keys = gift.keys();
    // A gift without keys gives an empty type; back() on an empty list would be undefined.
    return keys.empty() ? std::string() : keys.back();
}

bool isSmallPicture(std::string_view type) {
    return type == "avatar" || type == "avatar_soul" || type == "equip" || type == "equip_soul";
}

}  // namespace

Value TimePay::config() {
    return $mConfig["task"][kTimePay];
}

int TimePay::claimedCount() {
    return $userData()[PlayerRecord::task][kTimePay].integer();
}

std::vector<Value> TimePay::tierEntries() {
    std::vector<Value> entries;
    const Value timePay = config();
    const int claimed = claimedCount();
    for (int tier = 0; tier < timePay["content"].size(); ++tier) {
        const Value content = timePay["content"][tier];
        const std::string type = giftType(content["gift"]);
        // Claims are stored as a count, so the claimed tiers are those whose index lies below it:
        // with 2 claimed, indices 0 and 1 are marked and index 2 is not. The entry also carries
        // the whole top-up configuration as "data".
        entries.push_back(Value::object({{"type", type},
                                         {"item", content["gift"][type]},
                                         {"need", content["need"]},
                                         {"data", timePay},
                                         {"geted", tier < claimed}}));
    }
    return entries;
}

std::string TimePay::rewardName(const Value& entry) {
    const std::string described = describeAward(entry["type"].text(), entry["item"]).msg;
    // Without a line break find returns npos, and substr then keeps the whole description.
    return described.substr(0, described.find('\n'));
}

Ref<Container> TimePay::rewardPicture(const Value& entry) {
    auto holder = make<Container>();
    AwardView view = getAwardByType(entry["type"].text(), entry["item"],
                                    {.scale = isSmallPicture(entry["type"].text()) ? kSmallScale : -1});
    // A reward without a picture gives an empty container, not null, and carries no claimed tag,
    // so callers can add the result as it is.
    if (!view.ui) return holder;
    // The filter sits on the picture and not on the holder, so the claimed tag keeps its red.
    // ItemTimePay relies on this when it clears the filters of the holder's children.
    view.ui->setFilter(Filter::grey());
    holder->add(view.ui, {});
    if (entry["geted"].truthy()) {
        Container* tag = holder->add<Container>();
        tag->setName("claimed");
        auto strip = createImage("UI_timepay_tag_0000");
        strip->setAlpha(0.8);
        tag->add(strip, {});
        tag->add(GlobalTextStyle::getTextField(getLanguageStr(kClaimedTag), 16, 0xFF3333, HAlign::center, kTag.width,
                                               kTag.height),
                 {});
        // The view's size is multiplied by the picture's scale to centre the tag on what is seen.
        // A view of 100 by 100 at scale 0.8 is 80 wide, so the tag stands at x = (80 - 75) / 2 =
        // 2.5 and y = 100 * 0.8 * 0.65 = 52.
        const double width = view.width * std::max(0.0, view.ui->scaleX());
        tag->setPosition({(width - kTag.width) / 2, view.height * view.ui->scaleY() * 0.65});
    }
    return holder;
}

namespace {

// The list of tiers

class ItemTimePay : public ItemBase {
protected:
    // 5 taller than the background drawn in init, which adds to the list's own gap of 5 between
    // rows.
    void layoutWH() override { setSize($mStageWidth - 80, 105); }
    void init(const Value& tier) override {
        setName(concat("tier", tier["data"]["index"]));
        add(createScale9Image("UI_bg_9slice_6_0000", $mStageWidth - 80, 100, {20, 20, 30, 14}), {});
        // The text gets ten times the running total that the panel stored as "info": a total of 30
        // is shown as 300.
        add(GlobalTextStyle::getTextField(getLanguageStr(kTierTotal, Tools::toInt(tier["info"].number()) * 10), 22,
                                          kRowText, HAlign::left, 360, 32),
            {24, 34});
        Ref<Container> picture = TimePay::rewardPicture(tier["data"]);
        // Takes off the grey that rewardPicture sets, so rewards show in colour here; a claimed
        // tier is still told by its tag.
        for (DisplayObject* child : picture->children()) child->setFilter(nullptr);
        add(picture, {$mStageWidth - 80 - 130, 8});
    }
};

class PanelActivityTimePayInfo : public PanelBase {
public:
    explicit PanelActivityTimePayInfo(Value entries) : mEntries(std::move(entries)) {}

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kInfoTitle), {.height = static_cast<double>($center_height), .width = 640});
        std::vector<Value> entries;
        // Entries given by the opener are shown as they are; anything that is not an array makes
        // the window build its own from the configuration and the record.
        if (mEntries.isArray()) {
            for (const Value& entry : mEntries.elements()) entries.push_back(entry);
        } else {
            entries = TimePay::tierEntries();
        }
        std::vector<Value> rows;
        double total = 0;
        // Entries and tiers are matched by index alone, so entries passed in must start at the
        // first tier and keep the configuration's order.
        const Value tiers = TimePay::config()["content"];
        for (std::size_t index = 0; index < entries.size(); ++index) {
            // The total runs on from tier to tier: needs of 10, 20 and 30 give rows with 10, 30
            // and 60, shown as 100, 300 and 600.
            total += Tools::toInt(tiers[index]["need"].number());
            // A copy, since the three fields set below must not end up in the configuration table.
            // The entry is copied for the same reason before it gets its index, as it may belong
            // to the opener.
            const Value row = tiers[index].clone();
            row.set("info", total);
            row.set("task", $mConfig["task"]);
            const Value entry = entries[index].clone();
            entry.set("index", static_cast<double>(index));
            row.set("data", entry);
            rows.push_back(row);
        }
        // The list starts at 100 and is 135 shorter than the window, so it ends 35 above the foot.
        auto list =
            make<List>(Size{$mStageWidth - 20, static_cast<double>($center_height) - 135}, ListLayout::vertical(5));
        list->setName("tiers");
        add(list, {10, 100})->setItems(std::move(rows), rowsOf<ItemTimePay>());
    }

    Value mEntries;
};

// The Value that the opener passes with this id goes to the constructor as the entries.
const ScreenTable kScreens{Screen::popUp<PanelActivityTimePayInfo, Value>(GlobalConstUIName::PANEL_TIMEPAYINFO)};

}  // namespace
