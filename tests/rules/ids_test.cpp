#include "rules/ids.h"

#include <gtest/gtest.h>

namespace {

// Every form a hero's id comes in: a template's, an owned hero's with its serial, a transformed hero's with its "."
// and a fighter's with its number, and their mixtures.
TEST(HeroIds, EveryFormGivesItsTemplateAndOwnedId) {
    const struct {
        std::string_view id, templateId, ownedId;
    } cases[] = {
        {"A_1060_5", "A_1060_5", ""},
        {"A_1060_5|17", "A_1060_5", "A_1060_5|17"},
        {"A_1060_5.", "A_1060_5", ""},
        {"A_1060_5.|17", "A_1060_5", "A_1060_5|17"},
        {"A_1060_5-7", "A_1060_5", ""},
        {"A_1060_5.-7", "A_1060_5", ""},
        {"A_1060_5|17-2", "A_1060_5", "A_1060_5|17-2"},
        {"A_1060_5..", "A_1060_5.", ""},
        {"|17", "", "|17"},
        {"", "", ""},
    };
    for (const auto& [id, templateId, ownedId] : cases) {
        std::string buffer;
        const Rules::HeroIdParts parts = Rules::readHeroId(id, buffer);
        EXPECT_EQ(parts.templateId, templateId) << id;
        EXPECT_EQ(parts.ownedId, ownedId) << id;
        EXPECT_EQ(Rules::heroTemplateOf(id), templateId) << id;
        // Only an id with a "." is copied; the others are read where they lie.
        const bool dotted = id.find('.') != std::string_view::npos;
        EXPECT_EQ(buffer.empty(), !dotted) << id;
        if (!dotted) {
            EXPECT_EQ(parts.templateId.data(), id.data()) << id;
        }
    }
}

}  // namespace
