#pragma once

#include "platform/scene/container.h"

class Image;

/// One of several exclusive choices: a round mark, perhaps an icon, and a label. Its owner listens with `onTouchEnded`.
class RadioChoice : public Container {
public:
    static constexpr Size kSize{270, 50};

    RadioChoice(const std::string& label, double fontSize, std::string_view icon = {});
    ~RadioChoice() override;

    bool isChosen() const { return mChosen; }
    void setChosen(bool chosen);

private:
    Ref<Image> mMark;
    bool mChosen = false;
};
