#pragma once

#include "core/value.h"
#include "platform/controls/control.h"
#include "platform/scene/container.h"

class Image;
class SlicedImage;
class TextField;

/// One line of the chat room: the name line above a speech bubble. The player's own lines stand on the right; other
/// players' names are underlined and open the sender pop-up.
class QOZ_ChatItem : public Container {
public:
    explicit QOZ_ChatItem(Value record);
    ~QOZ_ChatItem() override;

    double ItemHeight() const { return mItemHeight; }
    const Value& record() const { return m_data; }

private:
    void build();
    void arrange();
    Ref<TextField> nameLineText(std::string text, double boxWidth, bool tappable, Size& taken);
    /// Opens the sender pop-up when a touch that began on `tappable` ends there.
    void makeTappable(TextField* tappable);

    Value m_data;
    bool isPrivateChat = false;
    bool mOwn = false;
    Ref<TextField> mUser_Info;
    Ref<TextField> mUser_Time;
    Ref<TextField> mTxt_To;
    Ref<Image> mVip_img;
    Ref<Container> mDialogBox_Spr;
    Ref<SlicedImage> mBg_img;
    Ref<Image> mBg_img_top;
    Ref<TextField> mTxt_infor;
    /// What the name line's texts take of the row.
    Size mInfoSize;
    Size mTimeSize;
    Size mToSize;
    double mItemHeight = 0;
};
