#pragma once

#include "platform/scene/container.h"

class PanelBase;

/// One of the root's full-width layers. It sets itself up when it first comes onto the stage.
class LayoutUI : public Container {
protected:
    virtual void init() = 0;
    void onAddedToStage() override;

private:
    bool mInitialised = false;
};

/// The layer of the top bar or of the bottom menu. It holds one panel for the whole login.
class LayoutUIBar : public LayoutUI {
public:
    /// Shows the layer's panel for its own id, and nothing for any other.
    void showPanel(std::string_view id);
    PanelBase* panel() const { return mPanel; }

protected:
    explicit LayoutUIBar(std::string_view id);
    ~LayoutUIBar() override;
    void init() override;
    void onDispose() override;

private:
    std::string_view mId;
    Ref<PanelBase> mPanel;
};

class LayoutUITop : public LayoutUIBar {
public:
    LayoutUITop();
};

class LayoutUIBottom : public LayoutUIBar {
public:
    LayoutUIBottom();
};
