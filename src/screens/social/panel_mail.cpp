// The writer of letters and bugle lines, which also shows a letter received.

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/friends.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/purchases.h"
#include "game/global/radio_config.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/vip.h"
#include "game/ui/panel_base.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "platform/controls/text_input.h"
#include "rules/names.h"
#include "rules/player_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Shows one pop-up window in three modes: writing a letter, reading one, and writing a bugle line.
// The request's type picks the headline, the buttons and whether the text can be edited. Taps all
// go through onButton, which chooses the action. The replies are handled by free functions that
// hold no panel, since they close the pop-ups, this one among them. Answering a letter closes the
// window and opens it again in writing mode.
constexpr MessageId kFrom{20174};
constexpr MessageId kTo{20175};
constexpr MessageId kBugle{20380};
constexpr MessageId kSend{20140};
constexpr MessageId kDelete{20143};
constexpr MessageId kReply{20144};
constexpr MessageId kNothingWritten{90048};
constexpr MessageId kLetterSent{90054};
constexpr MessageId kBugleSent{90130};
constexpr MessageId kTooWide{20381};
constexpr MessageId kBannedCharacter{90122};
constexpr MessageId kNoBlanks{90123};

// The mail rows pass the two mail types as plain text, so these values must stay equal to theirs.
constexpr std::string_view TYPE_MAIL_SEND = "type_mail_send";
constexpr std::string_view TYPE_MAIL_GET = "type_mail_get";
constexpr std::string_view TYPE_RADIO_SEND = "type_radio_send";
constexpr std::string_view BTN_NAME_SEND = "Btn_name_send";
constexpr std::string_view BTN_NAME_DEL = "Btn_name_del";
constexpr std::string_view BTN_NAME_RE = "Btn_name_re";

// Set on the input in all modes. A bugle line must also keep to the width below, which is measured
// in width units and not in characters.
constexpr int kLongestLetter = 130;
constexpr int kWidestBugle = 48;
constexpr Size kFrame{580, 470};
constexpr Size kTextFrame{500, 250};
constexpr double kFontSize = 20;

bool hasWhitespace(std::string_view text) {
    // Goes by code points, because in UTF-8 a byte such as 0xA0 can be part of another character,
    // as in "à". The set is that of Unicode white space, so a zero-width space (0x200B) does not
    // count.
    for (const char32_t character : toCodePoints(text)) {
        if (character == ' ' || (character >= 0x09 && character <= 0x0D) || character == 0x85 || character == 0xA0 ||
            character == 0x1680 || (character >= 0x2000 && character <= 0x200A) || character == 0x2028 ||
            character == 0x2029 || character == 0x202F || character == 0x205F || character == 0x3000) {
            return true;
        }
    }
    return false;
}

/// A line of one wide character goes out with a space after it; the checks below see that space too.
std::string paddedBugle(std::string text) {
    const std::u32string characters = toCodePoints(text);
    // Anything beyond ASCII counts as wide here: a lone "é" gets the space, while "a" or a line of
    // two characters stays as it is.
    if (characters.size() == 1 && characters[0] > 127) text += ' ';
    return text;
}

/// English editions send the first line break as a space.
std::string preparedBugle(std::string text) {
    if (MainConfig::$isEnglish) {
        if (const auto breakAt = text.find('\r'); breakAt != std::string::npos) text[breakAt] = ' ';
    }
    return text;
}

void letterSent(const Value&) {
    // Closing comes first, as the notice is a pop-up too and would otherwise risk being closed
    // with the rest.
    closePopAllPanel();
    popError(getLanguageStr(kLetterSent));
}

// The price is taken here, on the reply, and not when the line is sent, so an unanswered request
// costs the player nothing in the record.
void bugleSent(const Value& reply) {
    closePopAllPanel();
    popError(getLanguageStr(kBugleSent));
    // The hub of this build has no rolling banner to put the line into; the next poll brings it.
    payCoinVip(RadioConfig().buglePrice());
    (void)reply;
}

void letterDeleted(const Value&) {
    closePopAllPanel();
    // The mail box is registered to be updated by this event. Deleting shifts the places of the
    // letters, so the numbers its rows hold must be fetched again.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_SOCIAL_MAIL);
}

class PanelMail : public PanelBase {
public:
    explicit PanelMail(MailRequest request) : mType(std::move(request.mType)), mCfg(std::move(request.mCfg)) {
        // A request without a record becomes an empty object, so the later lookups by name still
        // have an object to read.
        if (!mCfg.isObject()) mCfg = Value::object();
    }

protected:
    void initializeHandler() override {
        // Makes the frame whose bounds place everything below, so it has to run first.
        setPopInforBg(kFrame.width, kFrame.height);
        const double middle = $mStageWidth / 2;
        const Rect frame = mImg9_baseBg->bounds();
        add(GlobalTextStyle::getTextField(headline(), 22, 0x4B2C1B, HAlign::left, kTextFrame.width, 34),
            {middle - kTextFrame.width / 2, frame.y + 30})
            ->setName("headline");

        auto* paper =
            add(createScale9Image("UI_bg_9slice_6_0000", kTextFrame.width, kTextFrame.height, {20, 20, 30, 14}),
                {middle - kTextFrame.width / 2, frame.y + 75});
        // The input is 30 narrower and 24 lower than the paper and starts 15 and 12 inside it,
        // which leaves equal margins on opposite sides.
        nt = add(make<TextInput>(
                     Size{kTextFrame.width - 30, kTextFrame.height - 24},
                     GlobalTextStyle::style_format(kFontSize, 0x000000, HAlign::left, false, GlobalConfig::FONT_1)),
                 {paper->x() + 15, paper->y() + 12});
        nt->setName("input");
        nt->setMultiline(true);
        nt->setMaxChars(kLongestLetter);

        const double buttonsY = paper->bounds().bottom() + 50;
        // A received letter uses the same input, filled and then disabled. Its two buttons are 150
        // wide with centres 200 apart, which leaves a gap of 50.
        if (mType == TYPE_MAIL_GET) {
            nt->setText(mCfg["content"].text());
            nt->setEnabled(false);
            addButton(kDelete, BTN_NAME_DEL, {middle - 100, buttonsY});
            addButton(kReply, BTN_NAME_RE, {middle + 100, buttonsY});
        } else {
            addButton(kSend, BTN_NAME_SEND, {middle, buttonsY});
            nt->setFocus();
        }
    }

private:
    std::string headline() const {
        const std::string name = mCfg["name"].text();
        if (mType == TYPE_MAIL_GET) return getLanguageStr(kFrom) + name;
        if (mType == TYPE_RADIO_SEND) return getLanguageStr(kBugle, RadioConfig().buglePrice()) + name;
        return getLanguageStr(kTo) + name;
    }

    void addButton(MessageId label, std::string_view name, Point centre) {
        auto* button = add<QOZ_Scale9Button>(getLanguageStr(label), 150, 60);
        button->setName(std::string(name));
        button->centerAt(centre);
        // The tap handler outlives this call, so it keeps a string of its own and not the view
        // passed in.
        const std::string named(name);
        button->onTap(this, [this, named] { onButton(named); });
    }

    void onButton(std::string_view button) {
        if (button == BTN_NAME_DEL) return deleteLetter();
        if (button == BTN_NAME_RE) return answer();
        // Only the send button is left at this point, and the window's mode tells a bugle line
        // from a letter.
        if (mType == TYPE_RADIO_SEND) return sendBugle();
        sendLetter();
    }

    void sendLetter() {
        const std::string text = nt->text();
        if (text.empty()) return popError(getLanguageStr(kNothingWritten), true);
        // The notice is left to letterSent, which needs no panel, while clearing the input is tied
        // to this window through drawOn.
        SendServiceAMFFun::send_user_send_msg(Value::object({{"ruid", mCfg["uid"]}, {"content", text}}), letterSent,
                                              drawOn(this, [](PanelMail& shown) { shown.nt->setText(""); }));
    }

    void sendBugle() {
        if (nt->text().empty()) return popError(getLanguageStr(kNothingWritten), true);
        // The checks work on the padded text, so the added space counts towards the width as well.
        // A refusal before the price check leaves the window open with the text still in it.
        const std::string text = paddedBugle(nt->text());
        if (Tools::hasText(text) || Tools::hasText(text, Tools::BAN_LIST2)) {
            return popError(getLanguageStr(kBannedCharacter), true);
        }
        // A line of exactly 48 units passes and one of 49 is refused.
        if (Rules::widthUnits(text) > kWidestBugle) return popError(getLanguageStr(kTooWide), true);
        // Blanks are allowed only in English editions other than EA. Those are therefore the ones
        // where preparedBugle can still find a line break to replace.
        if ((!MainConfig::$isEnglish || MainConfig::$isEA) && hasWhitespace(text)) {
            return popError(getLanguageStr(kNoBlanks), true);
        }
        const int price = RadioConfig().buglePrice();
        // Having exactly the price is enough. This check comes last because it closes the window,
        // and the written text goes with it.
        if ($userData()["coin"].integer() < price) {
            closeSelf();
            return popErrorCoin(price);
        }
        SendServiceAMFFun::send_user_send_radio(Value::object({{"msg", preparedBugle(text)}}), bugleSent);
    }

    void deleteLetter() {
        // "mnum" is the place that the mail box noted for the letter. The sender and the content
        // go along, so the request does not rest on the place alone.
        SendServiceAMFFun::send_user_del_msg(
            Value::object({{"mnum", mCfg["num"]}, {"uid", mCfg["uid"]}, {"content", mCfg["content"]}}), letterDeleted);
    }

    void answer() {
        // Copied out before closing, as the callback runs once this window is being taken down. It
        // captures only this record and not the panel.
        const Value to = Value::object({{"uid", mCfg["uid"]}, {"name", mCfg["name"]}});
        closePopAllPanel([to] { setMail(std::string(TYPE_MAIL_SEND), to); });
    }

    std::string mType;
    Value mCfg;
    Ref<TextInput> nt;
};

// Registers the window as a pop-up that is built from a MailRequest.
const ScreenTable kScreens{Screen::popUp<PanelMail, MailRequest>(GlobalConstUIName::CENTER_SEND_MAIL)};

}  // namespace
