#pragma once

#include <optional>

#include "game/module/avatar.h"
#include "platform/scene/container.h"

class Image;
class QOZ_Button;
class ScrollScreenForTxt;

/// The card that shows one hero in detail: figure, tags, statistics, skills, talent and bonds, and by its mode the
/// equipment, the lock and the power. It builds itself when it first comes onto the stage, and ends when it leaves.
///
/// Its data is a hero's record with the key or template as "id"; without an "id" it is an empty team slot. "index" 0
/// marks the leader, and "isSoul" the preview of a soul. The record is only read.
class QOZ_DetailAvatar : public Container {
public:
    enum class Mode {
        /// Like `info`, but met bonds stand out.
        main,
        /// The compact layout, with the equipment of the place "indexID_s" of `GlobalData::$tempTeamSelect`.
        team,
        /// The member "indexID_s" of `GlobalData::$tempTeamSelect_Other` in the team of `GlobalData::$pvp_rival`.
        rival,
        info,
        /// Like `main`, for a team member's own page: the figures count its equipment, and it does not speak.
        member,
    };

    explicit QOZ_DetailAvatar(Value data, int width = 640, int height = 640, Mode type = Mode::main,
                              bool isShowLock = false, bool playRoleSound = true);
    ~QOZ_DetailAvatar() override;

    const Value& data() const { return _data; }
    /// Draws the card anew for a record.
    void bind(Value data, bool playRoleSound = false);
    /// Rebuilds the equipment row, and gives the hero what the place wears and what its bonds and the board add.
    void updateEquip();
    /// Redraws the lock from what the device keeps.
    void update_Lock();
    /// Tells by how much the first team's power has changed since it was last told.
    static void updatePower();

    /// The figure's area, moved by an offset.
    Rect getRoleRect(int xx, int yy) const;
    /// Where a soul's preview shows its mark. It counts from the next redraw.
    void setSoulIconPlace(Point place) { mSoulIconPlace = place; }

protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;

private:
    bool isCompact() const { return _type == Mode::team; }
    bool isMemberPage() const { return _type == Mode::member; }
    bool hasEquipRow() const { return _type == Mode::team || _type == Mode::rival; }
    bool isOwned() const;
    /// The right edge of what the equipment leaves free.
    double freeRight() const;
    /// False while its host slides it.
    bool isAtRest() const { return x() >= 0 && x() < 5; }

    // Built once.
    void init();
    void addBackground();
    void addBottom();
    /// Gives the bonds' box this height, standing on the panel, and moves what it holds.
    void placeBondBox(double height);

    // Built at every redraw.
    void redraw();
    void addPortrait();
    void addEmptySlot();
    void addHeader();
    void addSoulIcon();
    void addTalent();
    void addPithLine();
    void addBottomContent();
    void update_Power(bool isLeader);
    void describeBonds();
    void nameBonds();
    void addEquipSlot(const Value& descriptor, int slot);

    void onTRIGGERED_lock();
    /// Leads to the member's own page, or for an empty slot to the choice of a hero.
    void openSlot(const char* screenId);

    Value _data;
    std::optional<Avatar> _avatar;
    const int _width;
    const int _height;
    const Mode _type;
    const bool _isShowLock;
    bool _playRoleSound;
    Point mSoulIconPlace;

    /// The top bar, which may have no height; the box of the bonds; the panel of statistics and skills.
    Rect _topXY;
    Rect mBondBox;
    /// The heights between which the bonds' box grows to hold its text.
    double mLeastBondHeight = 0;
    double mMostBondHeight = 0;
    Rect mPanel;
    double mEmblemTop = 0;
    /// Where the figure stands.
    Point mAnchor;

    Ref<Container> _roleMain;
    Ref<Container> _uiMain;
    Ref<Container> _euqipMain;
    Ref<Container> mDestinyBox;
    Ref<ScrollScreenForTxt> mTxt_destiny;
    Ref<Image> mBondFrame;
    Ref<Image> mBondEmblem;
    Ref<Image> mMoreBonds;
    Ref<QOZ_Button> _lockImg;
    Ref<Container> mFoster;
};
