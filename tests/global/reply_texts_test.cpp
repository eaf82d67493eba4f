#include "game/global/language.h"

#include <cmath>

#include "core/log.h"
#include "support/journey.h"

namespace {

using GlobalLanguageStr::getReplyStr;
using GlobalLanguageStr::replyTextOf;
using GlobalLanguageStr::textOf;

// A message id that a reply or a table gives: a number, or a known id as text, is looked up; anything else that a
// spoilt reply may give, such as a letter's headline of markup or a task without its words, reads as none.
TEST(ReplyTexts, AnIdThatNamesNoMessageReadsAsNone) {
    Journey game{Player::veteran};
    ASSERT_FALSE(textOf(20145).empty());
    EXPECT_EQ(getReplyStr(Value(20145)), textOf(20145));
    EXPECT_EQ(getReplyStr(Value("20145")), textOf(20145));
    EXPECT_EQ(replyTextOf(Value(20145)), textOf(20145));
    for (const Value& id : {Value("<b>&x"), Value(), Value(nullptr), Value(false), Value::object({}), Value::array({}),
                            Value(std::nan("")), Value(HUGE_VAL), Value(-HUGE_VAL)}) {
        EXPECT_EQ(getReplyStr(id), "") << id.text();
        EXPECT_EQ(replyTextOf(id), "") << id.text();
    }
    EXPECT_TRUE(Log::takeFaults().empty());
}

}  // namespace
