// The bar above the main screens. It keeps no figures of its own, but draws the player's record when it is told to.

#include "core/clock.h"
#include "core/tools.h"
#include "editions/global_pfane.h"
#include "game/global/energy.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/vip.h"
#include "game/ports/top_bar.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/progress_bars.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "platform/animation/animation_clock.h"
#include "platform/scene/timer.h"
#include "rules/names.h"
#include "rules/player_record.h"
#include "screens/hub/player_info.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using GlobalTextStyle::getBitmapText;

namespace {

constexpr MessageId kShop{20093};
constexpr MessageId kEnergy{20493};
constexpr MessageId kFragmentEnergy{90403};
constexpr MessageId kEnergyFigures{90241};
constexpr MessageId kNextPoint{20013};
// Reminder texts are numbered in one run from here. `remindWhenFull` adds an offset of 0 to
// `kReminderCount` - 1, so five texts keep it within 96000 to 96004; a sixth needs both the next
// number and a higher count.
constexpr MessageId kFirstReminder{96000};
constexpr int kReminderCount = 5;

constexpr double kRefreshSeconds = 10;
constexpr Color kCream = 0xFFF3CF;
constexpr double kEnergyRowY = 60;
constexpr double kRightColumnX = 392;

/// When a bar last scheduled a reminder. It outlasts a logout.
double lastTime = 0;

// Schedules a notification for the moment the energy is full, `state.sec` seconds from now. Waits
// under 30 seconds are skipped, and so is a call within a minute of the last reminder. That minute
// is counted over both kinds of energy, as they share `lastTime`. The absolute difference lets
// reminders resume when the device's clock has been set back by more than a minute.
void remindWhenFull(const Rules::EnergyState& state) {
    constexpr double kShortestWait = 30;
    if (state.sec < kShortestWait || std::abs(Clock::wallMs() - lastTime) <= Clock::kMinuteMs) return;
    lastTime = Clock::wallMs();
    const int message = kFirstReminder.number + Tools::getRandom(0, kReminderCount - 1);
    GlobalPFANE::sendIOSlocalNotification(state.sec,
                                          GlobalLanguageStr::getStr(message, getLanguageStr(kFirstReminder)));
}

Ref<display::ProgressBar> makeBar(std::string_view ground, std::string_view fill) {
    return make<display::ProgressBar>(getTexture(ground), getTexture(fill),
                                      display::ProgressBar::Config{.f = 10, .s = 20, .x = 2, .y = 2});
}

/// A title, a bar with its figures, and below them the time to the next point.
class EnergyRow : public Container {
public:
    // The figures and the countdown take the bar's width, so the bar must be made first. Both
    // start empty and wait for `show`.
    EnergyRow(std::string name, MessageId title, std::string_view fill) {
        constexpr double kBarX = 70;
        setName(std::move(name));
        add(getBitmapText(kBarX - 4, 26, getLanguageStr(title), 20, kCream, HAlign::center), {0, -4});
        mBar = add(makeBar("UI_bar_exp_5_0000", fill), {kBarX, 0});
        const double width = mBar->width();
        mFigures = add(make<QOZ_HtmlText>(width, 26, 15, 0xFFFFFF, false, HAlign::center), {kBarX, -3});
        mFigures->setVAlign(VAlign::center);
        mFigures->setName("figures");
        mCountdown = add(getBitmapText(width, 24, "", 16, 0xB9C4D6, HAlign::right), {kBarX, 19});
        mCountdown->setName("countdown");
    }

    void show(const Rules::EnergyState& state) {
        // Only the third colour varies: green while the energy is above its maximum, otherwise
        // white like the rest.
        const Palette palette{0xFFFFFF, 0xFFFFFF, state.energy > state.max ? 0x00FF00u : 0xFFFFFFu, 0xFFFFFF};
        mFigures->setText(
            Tools::formatLineX(getLanguageStr(kEnergyFigures, state.energy, state.max), palette, 100, 15));
        // `sec` runs until the energy is full, so its remainder by `period` is the wait for the
        // next point: 1000 seconds at 300 a point leave 100. At full energy `sec` is 0 and the
        // countdown is blanked.
        const std::string wait = Tools::timeFormat(std::trunc(std::fmod(state.sec, state.period)), false);
        mCountdown->setText(state.sec > 0 ? getLanguageStr(kNextPoint, wait, 1) : "");
        // The cast keeps the quotient fractional: 30 of 120 gives 0.25. Energy above the maximum
        // gives a ratio above 1.
        mBar->setRatio(double(state.energy) / state.max);
    }

private:
    Ref<display::ProgressBar> mBar;
    Ref<QOZ_HtmlText> mFigures;
    Ref<QOZ_TextField> mCountdown;
};

/// An amount of a currency beside its icon, both centred on y 0.
class Purse : public Container {
public:
    Purse(std::string name, std::string_view icon, double iconScale, const Value& amount) {
        constexpr double kIconSide = 30;
        Image* picture = add(createImage(icon), {});
        // The height is read before scaling, so pictures of different sizes come out alike: one 60
        // high with an `iconScale` of 0.9 is scaled by 0.45 and stands 27 high.
        picture->setScale(iconScale * kIconSide / picture->height());
        picture->centerAt({35, 0});
        mFigure = add(getBitmapText(160, 26, "", 20, kCream, HAlign::center), {152, -1});
        mFigure->setName(std::move(name));
        // With the pivot in the middle, the pulse in `show` swells the figure evenly instead of
        // pushing it to one side.
        mFigure->centerPivot();
        show(amount, false);
    }

    void show(const Value& amount, bool pulse) {
        mFigure->setText(amount.text());
        if (!pulse) return;
        // A pulse may still be running from the last change. It is stopped and the scale put back
        // to 1, or the new one would start from, and return to, a half-swollen figure.
        stopAnimationsOf(mFigure);
        mFigure->setScale(1);
        tween(mFigure, 0.5).scaleTo(1.3).ease(Ease::inOutBack).repeat(2).reverse();
    }

    // The purse keeps no amount besides its label, so the old one is read back from the text. Ask
    // before `show` replaces that text; afterwards the comparison would be with the new amount.
    bool showsLessThan(const Value& amount) const { return textToNumber(mFigure->text()) < amount.number(); }

private:
    Ref<QOZ_TextField> mFigure;
};

// Other code reaches the bar through the `TopBar` port and asks for single parts to be redrawn.
// Each update reads the record afresh and writes to widgets made in `initializeHandler`, so none
// may come before that has run.
class PanelTopMain : public PanelBase, public TopBar {
public:
    PanelTopMain() {
        setName(GlobalConstUIName::TOP_MAIN);
        keepOffStage();
    }

    void updateName() override { mName->setText(Rules::shownName($userData()["name"].text())); }

    void updateGold(bool pulse) override {
        const Value gold = $userData()[PlayerRecord::gold];
        // The figure pulses only for a gain, and not while the guide is forced. The comparison is
        // an argument, so it is made before `show` overwrites the old amount.
        mGold->show(gold, pulse && !$isForceGuide() && mGold->showsLessThan(gold));
    }

    void updateVip() override {
        // The badge is replaced as a whole, as it is a picture with VIP and a text label without.
        discard(mVipBadge);
        if (checkIOSvip()) {
            mVipBadge = getVipImg();
        } else {
            mVipBadge =
                getBitmapText(mVipGround->width() - 24, 40, getLanguageStr(kShop), 30, 0xFFFFFF, HAlign::center);
        }
        addChild(mVipBadge);
        mVipBadge->setName("vip_badge");
        // Taps must land on `mVipGround`, which `onTOUCH` compares with. A touchable badge would
        // take them itself and open the player's info instead of the shop.
        mVipBadge->setTouchable(false);
        mVipBadge->centerAt({$mStageWidth / 2, 32});
    }

    void updateEnergy() override {
        drawFragmentEnergy();
        // `drawFragmentEnergy` only draws, whereas `drawEnergy` also sends its reminder, so the
        // one for fragment energy is added here.
        remindWhenFull(getFragmentPower());
    }

    // Starts or stops the refresh that runs every ten seconds. Coming onto the stage starts it
    // again, whatever was set here.
    void checkTimer(bool on) override { on ? mTimer.start() : mTimer.stop(); }

private:
    void initializeHandler() override {
        setBg("UI_bg_top_0_0000", true);
        addIdentity();
        mCoin =
            add(make<Purse>("coin", "UI_money_coin_0_0000", 1, $userData()[PlayerRecord::coin]), {kRightColumnX, 17});
        mGold =
            add(make<Purse>("gold", "UI_money_gold_0_0000", 0.9, $userData()[PlayerRecord::gold]), {kRightColumnX, 44});
        mEnergy = add(make<EnergyRow>("energy", kEnergy, "UI_bar_exp_4_0000"), {8, kEnergyRowY});
        mFragmentEnergy = add(make<EnergyRow>("fragmentEnergy", kFragmentEnergy, "UI_bar_exp_fragment_power_0000"),
                              {kRightColumnX, kEnergyRowY});
        mVipGround = add(createImage("UI_bg_top_vip_0000"), {});
        mVipGround->setName("vip");
        mVipGround->centerX($mStageWidth / 2);

        // The port is connected once all widgets exist, because a caller may then ask for any
        // update. The calls that follow fill the labels and bars that were made empty.
        Port<TopBar>::connect(this, this);
        updateName();
        updateVip();
        updateEn();
        updateExp();
        updateEnergy();
        onTouchEnded(this, &PanelTopMain::onTOUCH);
        // Now, and whenever a battle gives the stage back: its line-up may have stopped the timer.
        mTimer.start();
        on(Events::kAddedToStage, this, [this] { mTimer.start(); });
    }

    void addIdentity() {
        constexpr double kNameX = 64;
        // The level's label takes its place and size from the medal, so the number stays centred
        // on it if the picture changes.
        const Rect medal = add(createImage("UI_bg_lv_1_0000"), {12, 5})->bounds();
        mLevel = add(getBitmapText(medal.width, medal.height, "", 20, kCream, HAlign::center), {medal.x, medal.y - 1});
        mLevel->setName("level");
        mName = add(getBitmapText(0.3 * $mStageWidth, 32, "", 22, 0xFFFFFF), {kNameX, 3});
        mName->setName("playerName");
        mExperience = add(makeBar("UI_bar_exp_1_0000", "UI_bar_exp_0_0000"), {kNameX + 1, 37});
        mExperience->setScaleX(1.32);
    }

    /// The guide's sandbox has coins of its own, which are never shown.
    void drawCoin() override {
        mCoin->show($mUserData[PlayerRecord::coin], mCoin->showsLessThan($userData()[PlayerRecord::coin]));
    }

    void drawExp() override {
        const double needed = getCurrLvMaxEXP($userData()[PlayerRecord::lv].integer());
        mLevel->setText($userData()[PlayerRecord::lv].text());
        // A level that needs no experience shows an empty bar, which also avoids dividing by zero.
        // Otherwise 150 of 600 gives 0.25.
        mExperience->setRatio(needed > 0 ? $userData()[PlayerRecord::exp].number() / needed : 0);
    }

    void drawEnergy() override {
        const Rules::EnergyState state = getEnergy();
        mEnergy->show(state);
        remindWhenFull(state);
    }

    void drawFragmentEnergy() override { mFragmentEnergy->show(getFragmentPower()); }

    // While `$gameIsOut` is set, the main energy is left as it stands; the fragment energy is
    // refreshed regardless.
    void onTIMER() {
        if (!$gameIsOut) updateEn();
        updateFragmentEn();
    }

    void onTOUCH(TouchEvent& touch) {
        constexpr int kShopListTab = 1;
        constexpr int kVipTab = 2;
        if (touch.touched() != mVipGround) return popPlayerInfo();
        // The tab is handed over in a global, so it must be set before the screen is shown. The
        // test is the one `updateVip` uses, so the tab agrees with the badge that was tapped.
        $shopHubTab = checkIOSvip() ? kVipTab : kShopListTab;
        showScreen(GlobalConstUIName::CENTER_SHOPANDVIP);
    }

    Ref<QOZ_TextField> mLevel;
    Ref<QOZ_TextField> mName;
    Ref<display::ProgressBar> mExperience;
    Ref<Purse> mCoin;
    Ref<Purse> mGold;
    Ref<EnergyRow> mEnergy;
    Ref<EnergyRow> mFragmentEnergy;
    Ref<Image> mVipGround;
    Ref<DisplayObject> mVipBadge;
    // Declared last and so destroyed first: the timer is gone before the widgets that its callback
    // redraws.
    Timer mTimer{this, kRefreshSeconds, [this] { onTIMER(); }};
};

// The class is hidden in this unnamed namespace, so this entry is what ties it to the name
// `TOP_MAIN`.
const ScreenTable kScreens{Screen::bar<PanelTopMain>(GlobalConstUIName::TOP_MAIN)};

}  // namespace
