#pragma once

#include <functional>

#include "game/ui/layout_ui.h"

class Quad;

/// The stack of screens opened above the current one. A dark backdrop lies just below the topmost. Screens reach it
/// through `Game::openPopForPanel` and `Game::closePopForPanel`.
class LayoutUIPop : public LayoutUI {
public:
    using Callback = std::function<void()>;

    /// Whether pop-ups grow in and shrink away. A screen that switches it off leaves it off for all later ones.
    static bool _effect;

    LayoutUIPop();
    ~LayoutUIPop() override;

    void addPop(PanelBase* popUp);
    /// An id below 0 closes all. Any other closes the top one, provided that more than `id` are open.
    void closePop(int id, Callback closed = {});
    /// Closes one panel, wherever it is in the stack.
    void closePanel(PanelBase* popUp, Callback closed = {});

    int count() const { return static_cast<int>(mArr.size()); }
    /// Null when none is open.
    PanelBase* top() const;

protected:
    void init() override {}

private:
    void placeOnStage(PanelBase* popUp);
    /// False when there was nothing to announce.
    bool closeAll(Callback closed);
    /// Takes the panels off the stack at once, and off the layer when the first of them has shrunk away.
    void dismiss(std::vector<Ref<PanelBase>> panels, Callback closed);
    void forget(const PanelBase* popUp);
    void placeBackdrop();

    std::vector<Ref<PanelBase>> mArr;
    Ref<Quad> mBackdrop;
};
