// The level race: for some days after the player's creation, each level of a list pays its reward once.

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ports/top_bar.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/controls/list.h"
#include "rules/activity_schedule.h"
#include "rules/player_record.h"
#include "screens/activities/activity_hub.h"
#include "screens/activities/activity_tabs.h"
#include "screens/activities/task_rows.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

using namespace PlayerRecord;

constexpr MessageId kLeft{90491}, kOver{20476}, kClaim{20173}, kClaimed{20377}, kAlreadyClaimed{90244};
constexpr MessageId kLevelTooLow{90520}, kYouReceive{90062};
constexpr char kTick[] = "panelranklevel";
constexpr Palette kOnPaper{0x4B2C1B, 0x006600, 0x006600, 0x990000};
constexpr double kRowWidth = 600;
constexpr double kRowHeight = 110;
constexpr double kTimerHeight = 40;

bool isClaimed(const Value& row) {
    // The player's record lists the levels already paid, and a row counts as claimed when its
    // `need` is among them.
    return $userData()[attrs][rank_lv].indexOf(row["need"]) >= 0;
}

/// The coins and the attributes come whole; what a spoilt reply leaves out or gives as another kind keeps the record's.
void storeLevelReward(const Value& reply, const std::string& kind, const std::string& message, const Value& item) {
    const Value data = reply["data"];
    // The reply brings the new total of coins, so the old one must be read before it is
    // overwritten. 1200 before and 1700 after make a gain of 500 to show.
    const double before = $userData()[coin].number();
    SoundManager::getOnlyExample().playSound("sound03");
    storeIfFits($userData(), coin, data[coin]);
    storeIfFits($userData(), attrs, data[attrs]);
    const double gain = $userData()[coin].number() - before;
    // A reward other than coin changes what the reply carries beside them.
    Value others = data.clone();
    // Both are stored already, so they are taken out before the rest goes to update_UserData. The
    // removal works on the clone, which leaves the reply as it came.
    others.erase(coin);
    others.erase(attrs);
    update_UserData(others);
    topBar().updateCoin();
    if (kind == "coin") {
        // Coins show the difference worked out above; another kind shows the item that the row had
        // when the request was sent.
        popAward({.type = "coin", .msg = getLanguageStr(kYouReceive, message), .item = gain, .addMsg = false});
    } else {
        popAward({.type = kind, .msg = getLanguageStr(kYouReceive, message), .item = item, .addMsg = false});
    }
    // Dispatched last, so that listeners find the record already updated.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_AVATAR_AWARD_RANK_LV);
}

// One level of the race with its gift, its text and its claim button. init sets the fixed frame
// and then calls setUI, which reads the player's record to decide the state of the button.
class ItemActivityRankLevel : public ItemTaskAward {
protected:
    void init(const Value& row) override {
        setName(concat("level_", row["need"].integer()));
        mHeight = kRowHeight;
        add(createScale9Image("UI_bg_9slice_0_0000", kRowWidth, kRowHeight, {30, 20, 230, 54}), {})
            ->setTouchable(false);
        setUI();
    }

    void layoutWH() override { setSize(kRowWidth, kRowHeight); }

    void setUI() override {
        const Value row = data();
        const auto members = row["gift"].members();
        // The last member of the gift decides the kind and the amount: {"coin": 500} gives "coin"
        // and 500. An empty gift gives an empty kind and an empty value.
        const std::string kind = members.empty() ? std::string() : members.back().first;
        // Kept in the row, because onTRIGGERED_btn reads the kind from there when it sends the
        // claim. The row is the clone made in update, so the configuration does not receive this
        // field.
        row.set("giftType", kind);
        setGiftPicture(kind, members.empty() ? Value() : members.back().second, -1);
        m_uiBox->setPosition({20, (kRowHeight - m_uiBox->height()) / 2});
        const std::string text = replaceAll(GlobalLanguageStr::getReplyStr(row["info"]), "@0", row["need"].text());
        auto* shown = add(GlobalTextStyle::getMessageText(text, kOnPaper, 20, 20), {140, 0});
        shown->setTouchable(false);
        // The text can be centred only once it exists, as its height depends on how it wraps.
        shown->setY((kRowHeight - shown->height()) / 2);
        const bool claimed = isClaimed(row);
        // For a need of 30, an unclaimed row is claimable from level 30 on. At level 29 it keeps
        // the claim label but is passed as not claimable, and a claimed row has its own label.
        const bool claimable = !claimed && $userData()[lv].integer() >= row["need"].integer();
        auto* button = addButton(getLanguageStr(claimed ? kClaimed : kClaim), claimable);
        button->setPosition({kRowWidth - 145, (kRowHeight - 45) / 2});
    }

    void onTRIGGERED_btn() override {
        soundTriggered();
        const Value row = data();
        // Both conditions are tested again at the tap, against the record as it is then, since the
        // row shows the state at the time it was built. Each refusal has its own message.
        if (isClaimed(row)) return popError(getLanguageStr(kAlreadyClaimed));
        if ($userData()[lv].integer() < row["need"].integer()) return popError(getLanguageStr(kLevelTooLow));
        // The request carries the level alone. Kind, message and item are handed over now, so
        // storeLevelReward does not need the row when the reply arrives.
        SendServiceAMFFun::send_user_rank_lv(
            Value::object({{"lv", row["need"]}}),
            RecordHalf::keeping(storeLevelReward, row["giftType"].text(), mMsg, mAwardItem));
    }
};

// The tab's panel: a countdown at the top and the list of levels below it. The countdown is set up
// once, while update builds the rows anew from the configuration.
class PanelActivityRankLevel : public PanelListBase {
protected:
    void initializeHandler() override {
        const double end = Rules::levelRaceEndMs($mConfig_ploy_system_simple, $userData()[add_time].number());
        // A race that is over gives 0 instead of a negative time.
        const double left = std::max(0.0, end - SendAndSelect::serverNowMs());
        mTimer = add(make<QOZ_TimeStatus>(kTick), {40, 6});
        mTimer->setName("raceTimer");
        // Milliseconds become whole seconds, rounded up, so that 1200 ms left count as 2 seconds
        // and the timer does not run out early.
        mTimer->refresh(std::ceil(left / 1000), getLanguageStr(kOver));
        update();
    }

    void update() override {
        // Comes first, because the lines after it work on mList.
        setList();
        mList->setPosition({20, kTimerHeight + 10});
        // What remains under the tab strip, the timer and a gap: a centre height of 1000 leaves
        // 1000 - 140 - 40 - 10 = 810.
        mList->setSize(kRowWidth, $center_height - 140 - kTimerHeight - 10);
        const Value race = $mConfig_ploy_system_simple["rank_lv"];
        std::vector<Value> rows;
        for (const Value& level : race["content"].elements()) {
            // A clone, because the shared text is added here and the gift's kind later in setUI;
            // written into the original, both would end up in the configuration table.
            const Value row = level.clone();
            row.set("info", race["info"]);
            rows.push_back(row);
        }
        mList->setItems(rows, rowsOf<ItemActivityRankLevel>());
    }

private:
    Ref<QOZ_TimeStatus> mTimer;
};

// Registers the panel when the program starts; the hub finds it by this id and builds it through
// the function.
const ActivityTabTable kTabs{
    {ActivityHub::ACTIVITY_FUN_ID_RANK_LV, []() -> Ref<PanelBase> { return make<PanelActivityRankLevel>(); }}};

}  // namespace
