#pragma once

#include <optional>

#include "platform/controls/list_layout.h"
#include "platform/controls/scroller.h"

/// Scrolls whatever is put into its `content()`. Call `invalidate` after changing the content of one already shown.
///
///     auto* scroll = add<ScrollContainer>(Size{600, 480});
///     scroll->content()->addChild(map);
class ScrollContainer : public Scroller {
public:
    /// Without a layout the children stay where they are put, and it scrolls up and down.
    explicit ScrollContainer(Size size, std::optional<ListLayout> layout = {});
    /// As large as its content, up to `setMaxSize`.
    ScrollContainer();

    void setMaxSize(Size size);
    Size maxSize() const { return mMaxSize; }

protected:
    Size naturalSize() const override;
    double arrangeContent() override;

private:
    Size contentSize() const;

    std::optional<ListLayout> mLayout;
    Size mMaxSize;
};
