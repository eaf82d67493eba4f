/*
 * Turns one chat record into a row: a name line with time and optional badge, above a speech
 * bubble. The constructor settles whether the line is private and the player's own, then build()
 * makes and measures the parts and arrange() places them. The sizes measured in build() are what
 * arrange() goes by, so the order of the two is fixed.
 */
#include "screens/chat/qoz_chat_item.h"

#include "core/strings.h"
#include "game/global/fixed_texts.h"
#include "game/global/language.h"
#include "game/global/number_texts.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "game/ui/router.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_events.h"
#include "platform/text/text_field.h"
#include "platform/text/text_layout.h"
#include "screens/chat/chat_lines.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kMe{90740};
constexpr MessageId kMeToSomeone{90741};
constexpr MessageId kOfPlace{20206};
constexpr std::string_view kToMe = "TO 我";
constexpr MessageId kToMeInEnglish{98172};

constexpr double kFontSize = 20;
constexpr double kVipScale = 0.7;
constexpr double kVipTop = 5;
constexpr double kNameBoxWidth = 540;
constexpr double kTimeBoxWidth = 150;
constexpr double kToBoxWidth = 300;
constexpr double kLineBoxHeight = 30;
constexpr double kMessageBoxWidth = 400;
constexpr double kMessageBoxHeight = 90;
/// The bubble's fixed border is 10 on every side of its 120 by 65 picture.
constexpr Rect kBubbleGrid{10, 10, 100, 45};
constexpr double kOwnRightMargin = 120;
constexpr double kOwnBubbleMargin = 160;
constexpr double kOtherNameLeft = 30;
constexpr double kOtherBubbleLeft = 60;
constexpr double kBadgeGap = 10;
// The pointer is pushed this far over the bubble's edge, so that the two pictures join.
constexpr double kPointerOverlap = 2;
constexpr double kPointerTop = 12;
constexpr double kBubbleTop = 5;
// Half of the 20 that build() adds to the text's size for the bubble, which leaves the same border
// on both sides.
constexpr double kMessageInset = 10;

/// Cuts a wrapped text after its last line that fits within `height`: the rest is not shown.
void keepLinesWithin(TextField& field, double height) {
    if (field.textBounds().height <= height) return;
    const double top = field.layoutOrigin().y;
    // Stays 0 when not even the first line fits, and the text then becomes empty.
    std::size_t end = 0;
    for (const TextLayout::Line& line : field.layout().lines()) {
        if (top + line.box.y + line.box.height > height) break;
        end = line.end;
    }
    // Line ends are applied to code points, not bytes, so the cut never splits a UTF-8 character.
    std::u32string shown = toCodePoints(field.text());
    shown.resize(std::min(end, shown.size()));
    field.setText(fromCodePoints(shown));
}

/// A text laid out once: its field keeps the box it was measured in, and the size it takes in the row is its text
/// and the given room, within that box. Changing the field's box afterwards would lay the text out again.
Ref<TextField> measuredText(std::string text, double boxWidth, double boxHeight, Color color, double extraWidth,
                            double extraHeight, bool underlined, bool wrap, Size& taken) {
    auto field = make<TextField>(GlobalTextStyle::style_format(kFontSize, color, HAlign::left), std::move(text));
    field->setUnderline(underlined);
    // The width has to be set before the cut, because the line breaks depend on it. An unwrapped
    // text is not cut; its box limits only the size reported in `taken`.
    if (wrap) {
        field->setWordWrap(true);
        field->setWidth(boxWidth);
        keepLinesWithin(*field, boxHeight);
    }
    const Rect bounds = field->textBounds();
    // The width is capped after its extra room is added, the height before. A message measuring
    // 390 by 60, with 15 and 10 extra, takes 400 by 70.
    taken = {std::min(boxWidth, bounds.width + extraWidth), std::min(boxHeight, bounds.height) + extraHeight};
    return field;
}

}  // namespace

// Both flags must be set before build() and arrange(), which branch on them.
QOZ_ChatItem::QOZ_ChatItem(Value record) : m_data(std::move(record)) {
    isPrivateChat = ChatLines::isPrivate(m_data);
    mOwn = ChatLines::isOwn(m_data);
    build();
    arrange();
}

QOZ_ChatItem::~QOZ_ChatItem() = default;

// `tappable` only underlines the text here; the touch listener is added in arrange(). The 10 of
// extra width keeps neighbouring texts apart.
Ref<TextField> QOZ_ChatItem::nameLineText(std::string text, double boxWidth, bool tappable, Size& taken) {
    return measuredText(std::move(text), boxWidth, kLineBoxHeight, 0xFFFFFF, 10, 5, tappable, false, taken);
}

void QOZ_ChatItem::build() {
    // The badge is of the player it stands for, so its form follows that player's uid.
    const bool showsReceiver = isPrivateChat && mOwn;
    // In an own private line the badge is the receiver's, otherwise the sender's. Without a
    // positive level mVip_img stays null, which arrange() checks for.
    const int vipLevel = (showsReceiver ? m_data["tvip_lv"] : m_data["vip_lv"]).integer();
    const Value vipUid = showsReceiver ? m_data["tuid"] : m_data["uid"];
    if (vipLevel > 0) {
        mVip_img = GlobalFunction::getVipImg(vipLevel, vipUid.text());
        // With the pivot at the corner, arrange() can place the badge by its left and top edges.
        mVip_img->setPivot(0, 0);
        mVip_img->setScale(kVipScale);
        mVip_img->setTouchable(false);
        addChild(mVip_img);
    }

    const std::string place = m_data["method"].text() == GlobalConstUIName::CHAT_ZONE
                                  ? m_data["guild_name"].text()
                                  : ChatLines::zoneName(m_data["zone"]);
    // An empty place adds nothing, so a sender without a guild name shows the bare name in the
    // zone channel.
    const std::string ofPlace = place.empty() ? "" : getLanguageStr(kOfPlace, place);
    std::string name;
    if (showsReceiver) {
        name = getLanguageStr(kMeToSomeone);
    } else {
        name = (mOwn ? getLanguageStr(kMe) : m_data["name"].text()) + ofPlace;
    }
    // Other players' names and the receiver of an own private line are underlined, as they open the sender pop-up.
    mUser_Info = nameLineText(name, kNameBoxWidth, !mOwn, mInfoSize);
    addChild(mUser_Info);
    // The record's time is in seconds and the formatter takes milliseconds.
    mUser_Time = nameLineText(" " + Tools::dateFormatByMS(m_data["t"].number() * 1000, "HH:NN"), kTimeBoxWidth, false,
                              mTimeSize);
    addChild(mUser_Time);

    // Only private lines have this text; mTxt_To stays null in the others.
    if (isPrivateChat) {
        const std::string to =
            mOwn ? m_data["tname"].text() + getLanguageStr(kOfPlace, ChatLines::zoneName(m_data["tzone"]))
                 : GlobalLanguageStr::fixedOrEnglish(kToMe, kToMeInEnglish);
        mTxt_To = nameLineText(to, kToBoxWidth, mOwn, mToSize);
        addChild(mTxt_To);
    }

    mDialogBox_Spr = add<Container>();
    const int skin = mOwn ? 1 : 0;
    Size text;
    mTxt_infor =
        measuredText(m_data["s"].text(), kMessageBoxWidth, kMessageBoxHeight, 0x000000, 15, 10, false, true, text);
    mTxt_infor->setName("chat_line_text");
    // A text taking 400 by 70 gets a bubble of 420 by 90.
    const double bubbleWidth = text.width + 20;
    const double bubbleHeight = text.height + 20;
    mBg_img = createScale9Image(concat(GlobalConstUIName::UI_CHATBG_, skin), bubbleWidth, bubbleHeight, kBubbleGrid);
    mBg_img_top = createImage(concat(GlobalConstUIName::UI_CHATTOPBG_, skin));
    mBg_img_top->setName("chat_pointer");
    // Later children are drawn over earlier ones, so the message has to be added last.
    mDialogBox_Spr->addChild(mBg_img);
    mDialogBox_Spr->addChild(mBg_img_top);
    mDialogBox_Spr->addChild(mTxt_infor);
}

void QOZ_ChatItem::arrange() {
    const double stageWidth = $mStageWidth;
    const double badgeWidth = mVip_img ? mVip_img->width() : 0;
    // Own lines are laid out from right to left, starting at the time. On a stage 640 wide, a time
    // of 60 stands at 460 and a receiver of 100 at 360; a badge of 40 follows at 320, then the
    // name.
    if (mOwn) {
        mUser_Time->setX(stageWidth - mTimeSize.width - kOwnRightMargin);
        if (isPrivateChat) {
            mTxt_To->setX(mUser_Time->x() - mToSize.width);
            makeTappable(mTxt_To);
            double left = mTxt_To->x();
            if (mVip_img) {
                mVip_img->setX(left - badgeWidth);
                left = mVip_img->x();
            }
            mUser_Info->setX(left - mInfoSize.width);
        } else {
            mUser_Info->setX(mUser_Time->x() - mInfoSize.width);
            if (mVip_img) mVip_img->setX(mUser_Info->x() - kBadgeGap - badgeWidth);
        }
        mBg_img->setPosition({stageWidth - mBg_img->width() - kOwnBubbleMargin, kBubbleTop});
        // Mirrored, the picture extends to the left of its x, so its width is added to the
        // position. With the bubble ending at 480 and a pointer 20 wide, x is 498 and the pointer
        // covers 478 to 498.
        mBg_img_top->setScaleX(-1);
        mBg_img_top->setPosition(
            {mBg_img->x() + mBg_img->width() + mBg_img_top->width() - kPointerOverlap, mBg_img->y() + kPointerTop});
    } else {
        // Other players' lines run from left to right. A badge of 40 puts the name at 70 and the
        // badge at 20, which leaves the gap of 10; without a badge the name starts at 30.
        mUser_Info->setX(kOtherNameLeft + badgeWidth);
        makeTappable(mUser_Info);
        double right = mUser_Info->x() + mInfoSize.width;
        if (mTxt_To) {
            mTxt_To->setX(right);
            right += mToSize.width;
        }
        mUser_Time->setX(right);
        if (mVip_img) mVip_img->setX(mUser_Info->x() - kBadgeGap - badgeWidth);
        mBg_img->setPosition({kOtherBubbleLeft, kBubbleTop});
        mBg_img_top->setPosition({mBg_img->x() - mBg_img_top->width() + kPointerOverlap, mBg_img->y() + kPointerTop});
    }
    if (mVip_img) mVip_img->setY(kVipTop);
    mTxt_infor->setPosition({mBg_img->x() + kMessageInset, mBg_img->y() + kMessageInset});
    mDialogBox_Spr->setY(mInfoSize.height);
    // The bubble's height alone, without the name line above it.
    mItemHeight = mBg_img->height();
}

void QOZ_ChatItem::makeTappable(TextField* tappable) {
    tappable->setName("chat_sender");
    // The tracker has to keep its state between the touch events of one press, so the listener
    // holds it beyond this call.
    auto press = std::make_shared<PressTracker>();
    tappable->on(Events::kTouch, this, [this, tappable, press](const TouchEvent& touch) {
        if (press->follow(touch, *tappable)) showPopUp(GlobalConstUIName::PANEL_CHATROOM_USERSETTING, m_data);
    });
}
