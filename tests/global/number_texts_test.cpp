/*
 * Checks the texts made from numbers, moments and durations, and the filling in of a guide's
 * canned values. A table pairs actual texts with expected ones, and the calls run while the table
 * is built, so the Journey has to exist before it.
 */
#include "game/global/number_texts.h"

#include "core/json.h"
#include "support/journey.h"

namespace {

using namespace GlobalFunction;

TEST(NumberTexts, ReadAsThePlayerExpects) {
    Journey game{Player::beginner};
    // Milliseconds, 305 seconds after midnight UTC on 3 March 2024. The hour 0 lets a row show
    // that the argument 24 writes it as 24.
    constexpr double kInstant = 1'709'424'305'000;
    // Large numbers are cut, not rounded: 999999999 gives 99999萬. 90005 is 86400 + 3600 + 5
    // seconds, and 31104000 seconds, 360 days, already count as a year.
    const std::pair<std::string, const char*> cases[] = {
        {Tools::formateNum(100000), "100000"},
        {Tools::formateNum(999999999), "99999萬"},
        {Tools::formateNum(1e9), "10億"},
        {Tools::dateFormat(kInstant), "2024-03-03 00:05:05"},
        {Tools::dateFormat(kInstant, "YYYY-MM-DD HH", 24), "2024-03-03 24点"},
        {Tools::dateFormat(kInstant, "EEE MMMM D, L A"), "Sun March 3, 0 AM"},
        {Tools::dateFormat(kInstant + 2 * 86400e3, "EEEE"), "Tuesday"},
        {Tools::timeFormatAll(90005), "1天1小时0分[5]秒"},
        {Tools::timeFormatAll(0), "已结束"},
        {Tools::timeFormatAll(-3, false), "0秒"},
        {Tools::timeFormatToDate(90060), "1天1小时1分钟"},
        {Tools::timeFormatToDate(90060, true), "25小时1分钟"},
        {Tools::timeDay(86399), ""},
        {Tools::getTimegoBySec(59), "59秒前"},
        {Tools::getTimegoBySec(31104000), "1年前"},
        {getNumber(10) + getNumber(0) + getNumber(10000), "十"},
        {getNumber(11), "一十一"},
        {getNumber(110), "一百一十"},
        {getNumber(1005), "一千零五"},
        {getNumber(1050), "一千零五十"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);

    // A text of the form "function|argument" is replaced by what that function returns.
    const Value canned = Tools::formateGuideObj(
        Json::parse(R"({"a": ["GlobalFunction.newDate|1709424305000", "GlobalLanguageStr.getLanguageStr|20162"]})"));
    EXPECT_EQ(canned["a"], Value::array({Value::date(kInstant), "金币"}));
}

}  // namespace
