#pragma once

#include <vector>

#include "game/ui/panel_center_main_avatar.h"
#include "net/operations.h"
#include "rules/zone_boss.h"
#include "screens/bosses/item_boss_team.h"

/// The zone boss on the wild area's boss tab: the day's windows with the countdown to the next, or, while a window is
/// open and its boss lives, the way into the fight with the player's team. The fight screen and the result pop-up
/// build on it for the boss record and the team's row.
class PanelBossInfo : public PanelCenterMainAvatar {
public:
    const Value& bossRecord() const { return mBoss_data; }
    bool isOpenState() const { return mOpen; }

    template <class Shown>
    static void sendEnter(Shown* shown, void (Shown::*handler)(const Value&)) {
        SendServiceAMFFun::send_user_enter_zoneboss(Value::object(), {}, drawOn(shown, handler));
    }
    template <class Shown>
    static void sendService(Shown* shown, void (Shown::*handler)(const Value&)) {
        SendServiceAMFFun::send_user_get_zoneboss(Value::object(), {}, drawOn(shown, handler));
    }

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;

    /// Builds `mBox_team` from the first team, one card for each filled place, centred on `centreX`.
    Container* addTeamRow(double centreX, double y);
    std::vector<ItemBossTeam*> teamCards() const;
    /// Puts every card into the state, in row order.
    void applyTeamClip(TeamClip state, double distance = 0, DisplayObject* target = nullptr, int reviveKind = 0);

    Value mBoss_data;
    Ref<Container> mBox_team;

private:
    void showRecord(const Value& reply);
    void recheck(const Value& reply);
    void setUI_bossClosed();
    void setUI_bossOpen();
    void countSecToOpen();
    void enter();
    void addSaleBadge(const DisplayObject& beside);
    void clearGroup();

    std::vector<Rules::BossWindow> mCfg_time;
    Ref<Container> mGroup;
    Ref<TextField> mCountdown;
    bool mOpen = false;
};

/// Runs after every tick of the server clock until `stopEverySecond`, or until another screen takes the slot.
void runEverySecond(PanelBase* screen, void (*step)(PanelBase&));
void stopEverySecond();
