#pragma once

#include <string>
#include <vector>

#include "core/ref.h"
#include "core/value.h"
#include "game/ui/panel_base.h"
#include "platform/scene/geometry.h"
#include "platform/scene/timer.h"
#include "screens/events/welfare.h"

class DisplayObject;
class QOZ_EffectLight;
class QOZ_Scale9Button;
class QOZ_TimeStatus;
struct MessageId;

namespace Welfare {

/// What one purchase of a colour costs and brings: the dust it brings, and the currency and amount that it costs.
struct Price {
    std::string dust;
    std::string type;
    double count = 0;
};
/// The price of one ticket of a colour, or of ten.
Price priceOf(int colour, bool ten);
/// Sales close a configured number of minutes before the draw.
bool isSaleClosed();

}  // namespace Welfare

/// The welfare lottery's tab of the activity hub: four rows of coloured dust with their numbers, the countdown to the
/// draw and to the end, the roll of the winning number and the claims. Its purchase pop-up stands in a file of its own.
class PanelActivityWelfare : public PanelBase {
public:
    PanelActivityWelfare();

private:
    struct Row {
        QOZ_Scale9Button* button = nullptr;
        DisplayObject* dust = nullptr;
        Ref<QOZ_EffectLight> light;
        std::vector<ItemWelfare*> cells;
    };

    void initializeHandler() override;
    void load();
    void onInfo(const Value& reply);
    void findFirstCoinColour();
    void setCountdown();
    /// At zero the state is asked for again: once the end is reached, and before the draw not more often than every
    /// few seconds. A countdown set after the end ends at once, and asks no more.
    void onCountdownEnd(bool drawn, double startedAt);

    void checkSale();
    void closeSale();
    void buildRows();
    void setButton(Row& row, bool enabled, MessageId text, bool glowing = false);
    void onRowButton(int colour);
    void onCell(int colour, int number);

    // The purchase pop-up. It lies over the tab and goes with it, and closes once the draw is known.

    void openBuyBox(int colour);
    void addPriceButton(int colour, bool ten, const Welfare::Price& price, Point at, bool free);
    void closeBuyBox();
    void purchase(int colour, int flag);
    void send(int colour, int flag);
    void onPurchase(const Value& reply);
    void applyPurchase(const Value&);
    void flyTicket(int colour, int number, int count);

    // The draw.

    void startRoll();
    void rollStep();
    void standOn(int column);
    void showResult();
    void resetClaims();
    void claim(int colour);

    Value mInfo;
    Value mFree = Value::array();
    Value mHadReward = Value::array();
    Value mData;
    int mTags[Welfare::kColours][5] = {};
    int mButtonTexts[Welfare::kColours] = {};
    int mCoinTimes = 0;
    int mFirstCoinColour = -1;
    int mIndex = 0;
    bool mActive = false;
    bool mSaleChecked = false;
    bool mBuyFree = false;
    int mStep = 0;
    int mCounter = 0;
    int mStepsToGo = 0;
    bool mSlowing = true;
    std::vector<Row> mRows;
    Container* mRowsBox = nullptr;
    Container* mBuyBox = nullptr;
    DisplayObject* mHighlight = nullptr;
    Ref<QOZ_TimeStatus> mTimer;
    Timer mRoll;
    Timer mRetry;
};
