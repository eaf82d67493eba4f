#include "game/global/language.h"

#include "core/log.h"
#include "support/journey.h"

namespace {

using GlobalLanguageStr::getReplyStr;
using GlobalLanguageStr::textOf;

// A message id that a reply or a table gives: a number, or a known id as text, is looked up; anything else that a
// spoilt reply may give, such as a letter's headline of markup or a task without its words, reads as none.
TEST(ReplyTexts, AnIdThatNamesNoMessageReadsAsNone) {
    Journey game{Player::veteran};
    ASSERT_FALSE(textOf(20145).empty());
    EXPECT_EQ(getReplyStr(Value(20145)), textOf(20145));
    EXPECT_EQ(getReplyStr(Value("20145")), textOf(20145));
    for (const Value& id :
         {Value("<b>&x"), Value(), Value(nullptr), Value(false), Value::object({}), Value::array({})}) {
        EXPECT_EQ(getReplyStr(id), "") << id.text();
    }
    EXPECT_TRUE(Log::takeFaults().empty());
}

}  // namespace
