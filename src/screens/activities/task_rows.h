#pragma once

#include <string>

#include "game/ui/item_base.h"

class QOZ_Scale9Button;

/// A row of the task list: the gift, the task's text and progress, and a button that claims the gift once the task is
/// done, or else leads to where it advances. The level race's rows build on it.
class ItemTaskAward : public ItemBase {
protected:
    void init(const Value& row) override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE() override;
    virtual void setUI();
    virtual void onTRIGGERED_btn();
    /// A tap beside the button does nothing.
    void onTRIGGERED() override {}

    /// The gift's picture at the row's left, its message into `mMsg` and its item into `mAwardItem`.
    void setGiftPicture(const std::string& kind, const Value& item, double scale);
    /// The claim button at the row's right, halfway down.
    QOZ_Scale9Button* addButton(std::string label, bool enabled);

    /// The confirmation that leads to where an unfinished task advances.
    void leadOn(const Value& row);

    std::string mMsg;
    Value mAwardItem;
    Ref<Container> m_uiBox;
    double mHeight = 110;
};
