#pragma once

#include "game/ui/panel_base.h"

class TextInput;

/// The pop-up in which a new player takes a name. Once the server has accepted it, the game proper begins.
class PanelPopSelectName : public PanelBase {
public:
    PanelPopSelectName();
    ~PanelPopSelectName() override;

private:
    void initializeHandler() override;
    void askForSuggestion();
    void submit();

    Ref<TextInput> mField;
};
