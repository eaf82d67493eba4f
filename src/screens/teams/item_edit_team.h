#pragma once

#include <functional>

#include "game/ui/item_base.h"

/// One slot in the order editor: its hero, and the button that its role gives it. Its item is the slot's record.
class ItemEditTeam : public ItemBase {
public:
    enum class Role {
        none,
        /// Its button leads to the hero picker.
        chosen,
        /// Its button exchanges it with the chosen slot.
        target,
    };

    class Editor {
    public:
        virtual ~Editor() = default;
        virtual Role roleOf(int slot) const = 0;
        virtual void onSlotTapped(int slot) = 0;
        virtual void onButtonTapped(int slot) = 0;
    };

    /// The editor holds the list of this row.
    explicit ItemEditTeam(Editor* editor) : mEditor(*editor) {}

protected:
    void init(const Value& record) override;
    void layoutWH() override;
    void onTouch(TouchEvent& touch) override;
    void onTRIGGERED() override { mEditor.onSlotTapped(index()); }

private:
    void addHero(const Value& record);
    void addEmptyPlace(bool isOpen);
    void addButton(Role role, const Rect& plate);

    Editor& mEditor;
    Weak<Container> mButton;
};
