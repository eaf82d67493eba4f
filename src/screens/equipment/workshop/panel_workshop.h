#pragma once

#include <optional>

#include "game/global/message_id.h"
#include "game/module/equip.h"
#include "game/ui/panel_base.h"
#include "platform/animation/particle_config.h"

class Effect;
class ItemEquip;

/// The base of the pop-ups that work on the piece in `GlobalData::$tempEquipCurrSelected`, which they clear as they go.
class PanelWorkshop : public PanelBase {
public:
    PanelWorkshop();
    ~PanelWorkshop() override;

protected:
    /// The colours of the sparks behind an empty slot.
    struct Glow {
        ParticleConfig::Rgba start, startVariance, end;
    };

    /// In `mBox_data`, below the name and the level.
    static constexpr double kThirdLineY = 68;

    bool hasPiece() const;
    Equip piece() const { return Equip::owned(mKey); }

    /// Draws the piece's icon, in place of any drawn before. A tap on it shows the details.
    void setEquipUIs(int frame = 0);
    /// Replaces `mBox_data`, beside the icon, by one that holds the piece's name and level.
    void setNameAndLevel();
    /// All that the screen shows when there is no piece.
    void setChangeStatusUI(std::optional<Glow> glow = {});
    void addHelpLink(MessageId label, std::string address);
    void popEffectOnIcon(Effect effect);

    void onTRIGGERED_closePanel() override;
    void onREMOVED_FROM_STAGE() override;

    std::string mKey;
    Ref<ItemEquip> mCurrEquip;
    Ref<Container> mBox_data;
    Ref<Container> _spRule;
};
