#pragma once

#include "core/value.h"
#include "game/ports/port.h"

/// What is called after the player's figures change. The record is updated whether or not a bar is there to redraw.
class TopBar {
public:
    virtual ~TopBar() = default;

    /// Everything except the coins. `pulse` lets the gold figure pulse when it has grown.
    void updateAll(bool pulse = true);
    virtual void updateName() {}
    virtual void updateGold(bool /*pulse*/ = true) {}
    virtual void updateVip() {}
    /// Redraws the fragment energy in the format of the energy row.
    virtual void updateEnergy() {}
    /// Adds to the friendship score, up to its limit. The score is not shown.
    void updateScore(int delta = 0);
    void updateCoin(int delta = 0);
    /// A level above 0 and an experience other than -1 replace the record's.
    void updateExp(int lv = 0, double exp = -1);
    /// A given instant replaces the record's.
    void updateEn(const Value& instant = {});
    void updateFragmentEn(const Value& instant = {});
    /// Starts or stops the timer that keeps the energies up to date.
    virtual void checkTimer(bool /*on*/) {}

protected:
    virtual void drawCoin() {}
    virtual void drawExp() {}
    virtual void drawEnergy() {}
    virtual void drawFragmentEnergy() {}
};

inline TopBar& topBar() {
    return Port<TopBar>::get();
}
