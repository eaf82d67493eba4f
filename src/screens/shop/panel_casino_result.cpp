// The heroes of the player's last draw over the hero background, with the draw again of the same kind.

#include <algorithm>
#include <cmath>

#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/ui/game.h"
#include "game/ui/item_avatar_award.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "screens/shop/draw_call.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kScoreTitle{20059}, kCoinTitle{20068}, kNotEnoughScore{90013};
constexpr std::string_view TYPE_CASINO_COIN = "coin";
constexpr std::string_view TYPE_CASINO_SCORE = "score";

constexpr int kPerRow = 5;
constexpr double kCellStep = 100;
/// A cell and the level under it.
constexpr double kRowStep = 136;
// The list's top as a share of the centre's height, and below it how far the background is raised
// as a share of its own height.
constexpr double kListAt = 0.15;
constexpr double kRaised = 0.4;
constexpr double kDesignHeight = 960;
constexpr double kBottomMenu = 121;
constexpr double kBalanceAbove = 16;
constexpr int kTen = 10;

// Shows what the last draw left in $tempCasinoResult, and takes the kind of draw from
// $typeCasinoResult. Each update builds the list, the price box and the balance anew, so a draw
// made from here shows its heroes on the same screen.
class PanelCasinoResult : public PanelCenterMainAvatar {
public:
    void update() override;

private:
    void initializeHandler() override;
    void onBTN_NAME_BACK() override { showScreen(GlobalConstUIName::CENTER_CASINO); }
    void setList() override;
    void addList() override;
    void addTariff();
    void formatTxtInfo();
    void drawAgain(int times);
    bool isCoin() const { return $typeCasinoResult == TYPE_CASINO_COIN; }
    // The kind is a global text that may be neither of the two. The screen then shows just the
    // heroes, with an empty title, no price box and no balance.
    bool hasKind() const { return isCoin() || $typeCasinoResult == TYPE_CASINO_SCORE; }

    Image* mImgBgClip = nullptr;
    Container* mList_box = nullptr;
    Container* mTariff = nullptr;
    DisplayObject* mTxt_coin = nullptr;
    // Set by formatTxtInfo together with the balance, and compared with it in drawAgain.
    double mNum_one = 0;
    double mNum_ten = 0;
};

void PanelCasinoResult::initializeHandler() {
    setHeaderFun({}, {}, true);
    Ref<Image> background = get_png_bg_avatar();
    background->setTouchable(false);
    const double height = background->height();
    // Centred on the design height and then raised by 0.4 of its own height: a picture 500 high
    // stands at (960 - 500) / 2 - 200 = 30.
    background->setPosition(
        {($mStageWidth - background->width()) / 2, (kDesignHeight - height) / 2 - height * kRaised});
    addChildAt(background.get(), 0);
    mImgBgClip = background.get();
}

// formatTxtInfo comes last because it places the balance by the price box and by the rows of the
// list, so both must already be the new ones.
void PanelCasinoResult::update() {
    changeStr_header(isCoin() ? getLanguageStr(kCoinTitle) : hasKind() ? getLanguageStr(kScoreTitle) : std::string());
    if (mImgBgClip) setClock_clipA(*mImgBgClip);
    setList();
    addList();
    addTariff();
    formatTxtInfo();
}

void PanelCasinoResult::setList() {
    if (mList_box) mList_box->dispose();
    mList_box = add<Container>();
    mList_box->setName("drawn");
}

void PanelCasinoResult::addList() {
    int index = 0;
    for (const std::string& key : $tempCasinoResult.keys()) {
        // A copy: the record in the hand-over stays as the reply gave it.
        Value record = $tempCasinoResult[key].clone();
        record.set("id", key);
        // Five cells to a row: the eighth hero has index 7 and stands in column 2 of row 1, at
        // 200, 136.
        auto* cell = mList_box->add(make<ItemAvatarAward>(),
                                    {(index % kPerRow) * kCellStep, std::floor(index / kPerRow) * kRowStep});
        cell->setName(key);
        cell->setData(record);
        ++index;
    }
    // The list is centred by its widest row: three heroes take 300, seven take 500. A short second
    // row therefore starts at the left edge of the first and is not centred on its own.
    const int columns = std::min(index, kPerRow);
    const double rowWidth = columns * kCellStep;
    mList_box->setPosition(($mStageWidth - rowWidth) / 2, std::floor($center_height_curr * kListAt));
}

void PanelCasinoResult::addTariff() {
    if (mTariff) mTariff->dispose();
    // Cleared before the kind is checked, so that without a kind formatTxtInfo and later updates
    // do not meet the box that was disposed of.
    mTariff = nullptr;
    if (!hasKind()) return;
    DrawCall::TariffBox tariff = DrawCall::makeTariffBox(isCoin(), $mStageWidth);
    const double top = $center_height_curr - kBottomMenu - tariff.height;
    mTariff = add(tariff.box, {0, top});
    tariff.one->onTap(this, [this] { drawAgain(1); });
    tariff.ten->onTap(this, [this] { drawAgain(kTen); });
}

void PanelCasinoResult::formatTxtInfo() {
    if (mTxt_coin) mTxt_coin->dispose();
    mTxt_coin = nullptr;
    if (!hasKind()) return;
    mNum_one = DrawCall::priceOf(isCoin(), 1);
    mNum_ten = DrawCall::priceOf(isCoin(), kTen);
    const double balance = $userData()[isCoin() ? PlayerRecord::coin : PlayerRecord::score].number();
    // The balance alone, over the price box that stands for the draw boxes of the pop-ups.
    auto line = make<QOZ_MutilTextFieldIcon>("", Value(balance).text(), "");
    line->setName("balance");
    line->setTouchable(false);
    double y = mTariff ? mTariff->y() - kBalanceAbove - line->height() : 0;
    // On a short stage two rows of heroes reach down to there: the line then stands under their levels.
    if (mList_box) {
        // Rounded up to whole rows: 5 heroes give 1 row and 6 give 2, which reach 272 below the
        // top of the list. The lower of the two places wins.
        const int rows = (mList_box->numChildren() + kPerRow - 1) / kPerRow;
        y = std::max(y, mList_box->y() + rows * kRowStep);
    }
    mTxt_coin = add(line, {($mStageWidth - line->width()) / 2, y});
}

namespace {

void drawnAgain(const Value& reply, const Value& asked) {
    // The screen is a centre one, so what closes here is every pop-up above it.
    game().closePopForPanel();
    DrawCall::re_wager_avatar(reply, asked);
}

}  // namespace

// Works like the paid draw of the pop-ups: first room in the bag, then the balance, each with its
// own notice and no request when it fails. The prices are those of the last update.
void PanelCasinoResult::drawAgain(int times) {
    if (!hasKind()) return;
    const int heroes = $userData_avatarNum();
    if (heroes >= $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) return popAvatarLen();
    const double price = times == 1 ? mNum_one : mNum_ten;
    if (isCoin() && $userData()[PlayerRecord::coin].number() < price) return popErrorCoin(static_cast<int>(price));
    if (!isCoin() && $userData()[PlayerRecord::score].number() < price) {
        return popError(getLanguageStr(kNotEnoughScore));
    }
    // "free" is always 0, so a draw from this screen is paid for even when a free one is due. The
    // request is kept for the reply, where drawnAgain hands it on to the record half.
    const Value asked = Value::object({{"wager_type", $typeCasinoResult}, {"times", times}, {"free", 0}});
    SendServiceAMFFun::send_user_wager_avatar(asked, RecordHalf::keeping(drawnAgain, asked));
}

// The update event builds the screen's content again from the two globals, so they must hold the
// new draw before it is sent.
const ScreenTable kScreens{
    Screen::centre<PanelCasinoResult>(GlobalConstUIName::CENTER_CASINO_RESULT)
        .updatedBy(MainEvent::UPDATE_CASINO_RESULT),
};

}  // namespace
