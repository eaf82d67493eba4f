#pragma once

#include "game/ui/item_base.h"
#include "game/ui/widgets/buttons.h"

/// A row of the ladder: a rival, the player's own rank, or the heading of a tier ("status" 1 and up).
///
/// The row never changes its record. What it works out (whether the rival is a robot, a robot's heroes from the table)
/// it keeps apart, and a challenge hands on a copy of the record that carries them.
class ItemPVP : public ItemBase {
public:
    /// Any uid with an "r" in it belongs to a robot of the ladder.
    static bool isRobotId(std::string_view uid);
    /// A robot's level and heroes ([hero, level, skill level] each) from the table "pvp_robot"; absent for another uid.
    static Value robotEntry(std::string_view uid);
    /// The record as the line-up and the fight read it: with "isRobot", and a robot's heroes in "data_base".
    static Value rivalOf(const Value& record);

protected:
    void init(const Value& record) override;
    void layoutWH() override;
    virtual void onTRIGGERED_btns();

    /// Up to three heroes, the leader larger and in front; robots' without their statistics.
    void addHeroes(const Value& heroes, bool isRobot, double x, double y);

    Ref<QOZ_Scale9Button> mBtn_pk;
    Ref<Container> mBox_avatars;
    Ref<Container> mBox_UIs;
    Ref<Image> mImg_title;
    Size mSize{570, 110};

private:
    void initHeading(int tier);
    void initRival(const Value& record);
    bool mDimmed = false;
};

/// A battle message of the ranked arena, with the button that replays its fight.
class ItemPVPMsg : public ItemBase {
public:
    /// The playback of the record's fight; empty without one.
    std::string cpb_id;

    static void reSend(const Value& reply);

protected:
    void init(const Value& record) override;
    void layoutWH() override;

private:
    void replay();
    bool mTooOld = false;
};
