#include "core/json.h"

#include <gtest/gtest.h>

TEST(Json, KeepsOrderAndDatesAndRefusesDamage) {
    const std::string text = R"({"z":[1,0.35,[],{},null,"英\"雄"],"a":{"$date":1700000000250}})";
    EXPECT_TRUE(Json::parse(text)["a"].isDate());
    EXPECT_EQ(Json::stringify(Json::parse(text)), text);
    EXPECT_THROW(Json::parse("{\"a\":"), Json::Error);
    EXPECT_TRUE(Json::tryParse(std::string(100'000, '[')).isAbsent());
}
