#pragma once

#include "platform/scene/container.h"
#include "platform/text/text_field.h"

/// White text over a shadow, which keeps it readable on any ground. Its box is centred on its origin.
class HudText : public Container {
public:
    HudText(Size box, int size, HAlign align = HAlign::center);

    void setText(const std::string& text, Color color = 0xFFFFFF);
    void setHtml(std::string html, std::string shadowHtml);
    std::string shownText() const override { return mText->shownText(); }

private:
    TextField* mShadow;
    TextField* mText;
};
