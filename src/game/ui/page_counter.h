#pragma once

#include "platform/scene/container.h"

class QOZ_IconText;
class TextField;

/// "Heroes 12/50" on a bar at the foot of a list screen.
class PageCounter : public Container {
public:
    PageCounter();
    ~PageCounter() override;

    void show(const std::string& prefix, int owned, int capacity);
    /// The figures stand apart from the prefix, in red when there are too many.
    void showColored(const std::string& prefix, int owned, int capacity);

private:
    Ref<QOZ_IconText> mBar;
    Ref<TextField> _txt_num;
};
