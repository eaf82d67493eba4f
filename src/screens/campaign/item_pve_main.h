#pragma once

#include "game/ui/item_base.h"

class QOZ_Button;

/// A chapter's plate on the campaign screen. The item whose "choice" is 1 is the selected one.
class ItemPVEmain : public ItemBase {
public:
    /// The sign of a chapter's "status_activity", which raises gold, experience or energy; null for none.
    static Ref<Image> makeBonusIcon(int bonus, double expScale);

protected:
    void init(const Value& chapter) override;
    void layoutWH() override;
    void onTRIGGERED() override;

private:
    bool isLevelReached() const;
    void addTitle();
    void addNote(const std::string& text, Color color);
    void addActivityWindow();
    /// Says why, when the chapter cannot be entered.
    bool passesGates() const;

    Ref<QOZ_Button> _bg;
    Ref<DisplayObject> _title;
};
