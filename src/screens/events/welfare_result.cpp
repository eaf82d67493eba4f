// The welfare lottery's purchase result: the dust bought, and a highlight that rolls over the colour's numbers until
// the player stops it, or it stops by itself, on a number of the new tickets. Closing it hands the result to the tab.

#include <algorithm>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/ui/panel_base.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/scene/timer.h"
#include "screens/events/welfare.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{90468}, kYouGet{90470}, kAmount{90469}, kStopsBy{90471}, kStop{90472}, kClaim{20173};

constexpr double kStep = 0.1;
constexpr double kSlowStep = 0.4;
// The tick that slows the roll leaves _delayCur at 1, so the fourth tick after it is the first
// that may end the roll: 4 x 0.4, or 1.6 seconds. From there the roll goes on to the next winning
// number.
constexpr int kStepsAfterSlowing = 4;
constexpr double kCellWidth = 100;

// Two flags and mEnded carry the state. A stop, by tap or by timeout, sets _delayEnbale for good
// and _isDelayCall for one tick; step then slows the timer, and endRoll turns the same button from
// stop into claim.
class PanelActivityWelfareInfo : public PanelBase {
public:
    explicit PanelActivityWelfareInfo(Value data) : _data(std::move(data)) {}

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kTitle), {.height = 450, .showClose = false});
        const Value tickets = _data["welfare_info"];
        const bool ten = _data["flag"].integer() == 1;
        // With flag 1 welfare_info is a list of tickets, otherwise a single ticket. The colour is
        // pos_y, and a list takes it from its first ticket.
        _index = (ten ? tickets[0] : tickets)["pos_y"].integer();
        const Value price = _data["getInfos"][_index];
        // Without a draw's prices the amount is none, not an empty space after the "x".
        const Value dust = ten ? price["dust10"] : price["dust"];
        const std::string amount = dust.exists() ? dust.text() : "0";
        const double top = mImg9_baseBg->y();
        const unsigned colour = Welfare::textColour(_index);

        auto line = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kYouGet), getLanguageStr(kAmount, amount),
                                                 concat(UI_MAGIC_MONEY_, _index), colour, colour, 30);
        line->setName("dust_line");
        add(line, {($mStageWidth - line->width()) / 2, top + 80});
        add(createTextField(500, 28, getLanguageStr(kStopsBy, Welfare::config()["auto_stop"].integer()), {}, 20,
                            0xFFFFFF),
            {($mStageWidth - 500) / 2, top + 130});

        const int pool = Welfare::numberPool();
        // Centres the row: a pool of 5 is 500 wide, and the bar behind it 520, starting 10 further
        // left.
        const double left = ($mStageWidth - pool * kCellWidth) / 2;
        Ref<Image> bar = createImage(concat(UI_WELFARE_BG_, _index));
        bar->setSize(pool * kCellWidth + 20, 120);
        add(bar, {left - 10, top + 170})->setTouchable(false);
        for (int number = 0; number < pool; ++number) {
            auto cell = make<ItemWelfare>();
            cell->setIndex(number);
            cell->setData(Value::object({{"mainIndex", _index},
                                         {"index", Welfare::config()["welfare_photo"][number]},
                                         {"count", 0},
                                         {"data", Welfare::config()["reward"][_index]}}));
            cell->setTouchable(false);
            // The position in _goods is the ticket number, which step passes to isWinning.
            _goods.push_back(add(cell, {left + number * kCellWidth + 11, top + 176}));
        }
        _select = add(createScale9Image(UI_BG_BOX_0_, 110, 110, {40, 40, 50, 50}), {0, top + 172});
        _select->setVisible(false);
        _select->setTouchable(false);

        auto button = make<QOZ_Scale9Button>(getLanguageStr(kStop), 150, 60);
        button->setName("welfare_stop");
        button->onTap(this, [this] { onButton(); });
        mButton = add(button, {($mStageWidth - 150) / 2, top + 450 - 90});
        mTimer.start();
    }

    // Winning means held by one of the tickets just bought: pos_x is compared, in the single
    // ticket or through the list.
    bool isWinning(int number) const {
        const Value tickets = _data["welfare_info"];
        if (_data["flag"].integer() != 1) return tickets["pos_x"].integer() == number;
        for (const Value& ticket : tickets.elements()) {
            if (ticket["pos_x"].integer() == number) return true;
        }
        return false;
    }

    void step() {
        SoundManager::getOnlyExample().playSound("roll");
        // Time is summed from the interval in force, 0.1 or 0.4 a tick, rather than read from a
        // clock; an auto_stop of 5 is reached after about 50 quick ticks.
        _timeAll += mTimerSeconds;
        if (!_timeCheck && _timeAll >= Welfare::config()["auto_stop"].number()) {
            _timeCheck = true;
            _delayEnbale = true;
            _isDelayCall = true;
            mButton->setEnabled(false);
        }
        // After the last cell the index stands one past the end until the next tick: with 5 cells
        // it runs 0 to 4, then 5 becomes 0 here.
        if (_autoIndex >= static_cast<int>(_goods.size())) _autoIndex = 0;
        const DisplayObject* cell = _goods[_autoIndex];
        // Half the difference in width centres the frame: for a cell 88 wide at x 81, the frame of
        // 110 goes to 81 - 11 = 70.
        _select->setPosition(cell->x() + (cell->width() - _select->width()) / 2, _select->y());
        _select->setVisible(true);
        if (_delayEnbale) {
            if (_isDelayCall) {
                _delayCur = 0;
                _isDelayCall = false;
                mButton->setEnabled(false);
                // Changed together with the timer's interval, or _timeAll would go on counting 0.1
                // for a tick of 0.4.
                mTimerSeconds = kSlowStep;
                mTimer.stop();
                mTimer.setInterval(kSlowStep);
                mTimer.start();
            } else if (_delayCur >= kStepsAfterSlowing && isWinning(_autoIndex)) {
                // Leaves before the index moves on, so the frame stays on the winning cell.
                return endRoll();
            }
        }
        ++_autoIndex;
        ++_delayCur;
    }

    void endRoll() {
        mTimer.stop();
        SoundManager::getOnlyExample().playSound("stop");
        mButton->setEnabled(true);
        mButton->setText(getLanguageStr(kClaim));
        mEnded = true;
        if (_data["flag"].integer() == 1) {
            const Value tickets = _data["welfare_info"];
            for (int number = 0; number < static_cast<int>(_goods.size()); ++number) {
                int first = -1;
                int last = -1;
                for (const Value& ticket : tickets.elements()) {
                    if (ticket["pos_x"].integer() != number) continue;
                    if (first < 0) first = ticket["num"].integer();
                    last = ticket["num"].integer();
                }
                // Counts by ticket numbers, not by entries: a first num of 12 and a last of 14
                // give 3. This needs the tickets of one column to be numbered without a gap and
                // listed in rising order. No ticket gives 0 and an empty label.
                const int count = first < 0 ? 0 : last - first + 1;
                Ref<TextField> label =
                    createTextField(kCellWidth, 22, count ? concat("x ", count) : "", {}, 15, 0xFFFFFF, true);
                label->setName(concat("count_", number));
                add(label, {_goods[number]->x() - 11, _goods[number]->y() + 100});
            }
            _select->setVisible(false);
        }
        // The frame pulses about its middle, on the cell where it stopped.
        const double halfWidth = _select->width() / 2, halfHeight = _select->height() / 2;
        _select->setPivot(halfWidth, halfHeight);
        // Moving by the pivot's offset keeps the frame where it was: with half of 110, x 70
        // becomes 125.
        _select->setPosition(_select->x() + halfWidth, _select->y() + halfHeight);
        AnimationClock::main().tween(_select, 0.5).scaleTo(0.8).repeat(0).reverse();
    }

    void onButton() {
        if (!mButton->enabled()) return;
        if (!_delayEnbale) {
            _delayEnbale = true;
            _isDelayCall = true;
            return;
        }
        // Covers a second tap in the gap between the stop request and the tick that disables the
        // button.
        if (!mEnded) return;
        // _data belongs to the panel, so it goes out before the panel closes.
        $mEventDispatcher->dispatch(MainEvent::UPDATE_PANEL_WELFAREINFO, _data);
        closeSelf();
    }

    Value _data;
    int _index = 0;
    std::vector<ItemWelfare*> _goods;
    DisplayObject* _select = nullptr;
    QOZ_Scale9Button* mButton = nullptr;
    int _autoIndex = 0;
    int _delayCur = 0;
    bool _delayEnbale = false;
    bool _isDelayCall = false;
    bool _timeCheck = false;
    bool mEnded = false;
    double _timeAll = 0;
    double mTimerSeconds = kStep;
    // Members are destroyed in reverse order, so the timer, whose callback holds this, goes first.
    Timer mTimer{this, kStep, [this] { step(); }};
};

const ScreenTable kScreens{Screen::popUp<PanelActivityWelfareInfo, Value>(PANEL_WELFAREINFO)};

}  // namespace
