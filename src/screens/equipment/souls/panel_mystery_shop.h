#pragma once

#include <functional>

#include "game/ui/panel_base.h"

/// The shop tab of the soul screen: the goods of one tier, which the server renews after a while or for coin.
class PanelMysteryShop : public PanelBase {
public:
    /// `listShown` runs whenever goods have been drawn.
    explicit PanelMysteryShop(Callback listShown);
    ~PanelMysteryShop() override;

protected:
    void initializeHandler() override;

private:
    /// The position of the chosen tier; the first when the player's VIP level opens none.
    int tier() const;
    void update_Shop();
    /// Shows a reply's goods, if they are of the tier chosen by now.
    void get_Info(const Value& reply);
    void markBought(const Event& purchase);

    void showStock();
    void updateAvatar();
    void showGoods();
    void showFoot();
    void checkTime();
    void askToRefresh();

    Callback mListShown;
    /// {"t", "b", "items"} of the tier `mStockTier`; absent until the first reply.
    Value mStock;
    int mStockTier = 0;
    /// The seconds until it is renewed.
    int _time = -1;
    Ref<Container> mKeeper;
    Ref<Container> mFoot;
};
