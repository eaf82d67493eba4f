#pragma once

#include "game/ui/widgets/qoz_text_field.h"
#include "platform/scene/image.h"

/// The pictures of the frame that pop-up panels and dialogs share, in the usual look or the guild's.
struct FrameSkin {
    static const FrameSkin& of(bool guild);

    std::string_view background;
    Rect grid;
    std::string_view plate;
    double plateEnd;
    double plateMiddle;
    std::string_view closeButton;
    Color titleColor;
};

Ref<QOZ_TextField> makeFrameTitle(std::string text, Size box, Color color);
double titlePlateWidth(double titleWidth);

/// The flourish in a top corner.
Ref<Image> makeFrameOrnament(bool right);
void placeFrameOrnaments(Image& left, Image& right, const Rect& frame);

/// The unframed ground of tips and cards. There is none until the assets have loaded.
bool hasTipBackground();
Ref<SlicedImage> makeTipBackground(Size size);
