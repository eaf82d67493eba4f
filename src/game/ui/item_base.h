#pragma once

#include <optional>

#include "game/module/avatar.h"
#include "game/ui/hero_card.h"
#include "platform/animation/animation_clock.h"
#include "platform/controls/list.h"

class PanelBase;

/// The base of list rows. Whenever a row is given an item it throws away all that it showed, with the listeners, timers
/// and tweens that it owns, and builds again in `init`. It also offers the hero icon and the marks laid over it.
class ItemBase : public ListRow {
public:
    /// What the band across a hero's icon says.
    enum class TeamBand { none, mainTeam, overLeadership, cannotBePlaced, unavailable, destinyTeam, numberedTeam };
    /// What stands under a hero's icon. Level and phase take turns when both are there.
    enum class Caption { none, level, phase, levelAndPhase };

    /// What a hero gives when it is fed to another.
    struct Offer {
        int exp = 0;
        int gold = 0;
    };

    ItemBase();
    ~ItemBase() override;

    /// The click of a tapped row.
    static void soundTriggered(bool isReturn = false);

    /// A null item leaves the row as it is.
    void setData(Value data) override;
    void setIndex(int index) override;

    // Marks over the hero icon.
    void visibleMask(bool visible);
    void visibleLock(bool visible);
    void visibleSelect(bool visible);
    /// `index` is the place in the main team, or the number of a numbered team.
    void visibleTeam(TeamBand type, int index = -1);
    bool isMasked() const;
    bool isTicked() const;

    Offer getBettrGiveOther() const;
    /// Whether the item's "id" is a hero of the main team.
    bool checkIsTeam() const;
    /// The screen that holds the row's list, or null.
    PanelBase* getPanelBase() const;
    /// Sets the list's selection; by default back to what it was before the last tap.
    void setListSelectIndex(int index = -1);

    /// The hero of the icon, and the icon.
    std::optional<Avatar> mAvatarData;
    Ref<HeroCard> mAvatar;

protected:
    /// Builds the content.
    virtual void init(const Value& item) = 0;
    /// Sizes the row and places its content; runs after `init` and at every change of index.
    virtual void layoutWH() {}
    virtual void onTRIGGERED() {}
    virtual void onREMOVED_FROM_STAGE() {}
    /// A press of the row, and of its hero icon, begins or ends, whether or not it becomes a tap.
    virtual void onTouchBEGAN();
    virtual void onTouchENDED();
    virtual void onTouchAvatarB();
    virtual void onTouchAvatarE();

    /// Makes `mAvatarData` and `mAvatar`; the caller adds the icon. Without a record the row's item is the record.
    /// `number` puts the item's "numberIndex" under the icon.
    HeroCard* setAvatar(std::string_view id, Caption caption = Caption::none, const Value& record = {},
                        bool number = false);
    /// Adds the hidden tick for `visibleSelect`.
    void setUISelect();
    /// Adds the hidden light that shows during a press, when `mIsAvatarTouch` is false.
    void setLight(std::string_view texture, Point position = {});
    /// Makes `mClock`, which runs while the row is shown and until its next item.
    void setClock();
    void delClock();

    void onTouch(TouchEvent& touch) override;
    void onRemovedFromStage() override;

    Ref<Image> mImgLight;
    /// The level or the number under the icon.
    Ref<Container> mTxt_lv;
    Ref<AnimationClock> mClock;
    TeamBand mUI_team_type = TeamBand::none;
    /// Rows clear it to refuse taps while they are masked or locked.
    bool mTouchB = true;
    /// Whether a press lights the hero icon or the press light.
    bool mIsAvatarTouch = true;
    /// The list's selection when the last touch of this row ended, before the tap changed it.
    int mPrevIndexID = 0;

private:
    void clear();
    void addCaption(const std::string& text, Color color, double y, double textY);
    void addPhaseCaption();
    void setLvClip();
    void crossFade(DisplayObject* shown, DisplayObject* hidden);

    Ref<Image> mUI_mask;
    Ref<Image> mUI_lock;
    Ref<Image> mUI_select;
    Ref<Container> mUI_team;
    Ref<Container> mLv_;
    bool mBuilt = false;
};
