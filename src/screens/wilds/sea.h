#pragma once

#include <optional>

#include "game/ui/panel_base.h"
#include "platform/scene/frame_clip.h"
#include "rules/wild_area.h"

class QOZ_HtmlText;
class QOZ_ScrollText;
class TextField;

/// One strip of waves: copies of the sea picture side by side, which drift and rise and fall together.
class ItemBoxKeySea : public Container {
public:
    ItemBoxKeySea(double scaleX = 1, double scaleY = 1, int copies = 2, double startX = 0);

    /// One frame: `step` pixels across, waves `fre` high, the phase on by `stepY` degrees.
    void setVx(double step, double fre, double stepY);

private:
    double mScaleX;
    double mScaleY;
    int mNum;
    double mX;
    double mMax = 0;
    double mBor = 10;
    double mTimer = 0;
    std::vector<Ref<Image>> mArr;
};

/// The wild area's treasure sea: a box or a key to collect once a day in the calendar's periods, boxes to open with
/// keys, boxes and keys to trade, and a ticker of what others found.
class PanelActivityBoxKey : public PanelBase {
public:
    static constexpr char TYPE_BOX[] = "box";
    static constexpr char TYPE_KEY[] = "key";

    struct Status {
        bool isCan = false;
        int box = 0;
        int key = 0;
        bool isOpen = false;
    };
    /// What the record and the server clock offer now, for the period found when the tab was built.
    Status checkBtnGetStatus() const;

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;

private:
    void setUIs();
    /// The collect and open buttons, and unless told otherwise the two counts.
    void applyStatus(bool withCounts = true);
    void onENTER_FRAME_clip();
    void onTRIGGERED_get();
    void reService_get(const Value& reply);
    void onTRIGGERED_open();
    void reService_open(const Value& reply);
    void endOpening();
    void onTRIGGERED_exchange();

    // The exchange and the record of gifts.
    void setExChangeUIs();
    void delExChangeUIs();
    void showExchangeCounts();
    void onTRIGGERED_bk();
    void onTRIGGERED_kb();
    void tryExchange(const std::string& what);
    void re_box_key_exchange(const Value& reply);
    void sendGiftRecord();
    void box_Gift_Record(const Value& reply);

    std::optional<Rules::BoxPeriod> mWhat;
    double mNum = 0;
    Value mGiftData;
    double mTimer_boat = 0;
    double mY_boat = 0;
    Ref<Image> mBg;
    Ref<Container> mSea;
    Ref<FrameClip> mBoat;
    Ref<ItemBoxKeySea> mClip_sea_A, mClip_sea_B, mClip_sea_C, mClip_sea_D;
    Ref<FrameClip> mClip_boxOpen;
    Ref<QOZ_Scale9Button> mBtn_get, mBtn_open, mBtn_exchange;
    Ref<TextField> mTxt_tagBox, mTxt_tagKey;
    Ref<Image> mImg_box, mImg_key;
    Ref<QOZ_HtmlText> mTxt_info;

    Ref<Container> mBox_exchange;
    Ref<QOZ_Scale9Button> mBtn_exchange_bk, mBtn_exchange_kb;
    Ref<TextField> _txt1, _txt2, mTxt_box, mTxt_key;
    Ref<QOZ_ScrollText> _scrollText;
};
