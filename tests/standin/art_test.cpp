/*
 * Runs the real picture generator on small catalogues in a temporary folder and checks its
 * messages, the files it leaves and the pixels in them. The folder serves as source and output at
 * once. Runs within a test share the cache and the earlier results, so their order matters where a
 * test generates twice. The last test runs nothing: it compares the project's own catalogue with a
 * table of the world.
 */
#include <filesystem>

#include "core/files.h"
#include "core/json.h"
#include "core/strings.h"
#include "core/xml.h"
#include "platform/render/bitmap.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;

/// The real generator, on a small catalogue with a cache of its own.
class Art : public testing::Test {
protected:
    void write(const std::string& feature, const std::string& text) {
        Files::write(mFolder / ("catalogue/" + feature + ".art"), text);
    }

    /// Gives what it printed, after "failed: " when it did.
    std::string generate() {
        const std::string log = mFolder / "log";
        const int status = std::system(concat("'", Files::programFolder(), "/trilane-art' --source '", mFolder.path(),
                                              "' --world '", mFolder / "world", "' --cache '", mFolder / "cache",
                                              "' --output '", mFolder.path(), "' > '", log, "' 2>&1")
                                           .c_str());
        return (status == 0 ? "" : "failed: ") + Files::read(log).value_or("");
    }

    std::vector<std::string> files(const std::string& root) const {
        auto paths = Files::list(mFolder / root);
        for (auto& path : paths) path.erase(0, (mFolder / root).size() + 1);
        return paths;
    }

    TempFolder mFolder;
};

TEST_F(Art, MistakesNameTheirFileAndLine) {
    write("first", "taken 8x8 box");
    const std::pair<std::string, std::string> cases[] = {
        {"a 8x8 shape no-such-icon", "second.art:2: unknown icon 'no-such-icon'"},
        {"taken 8x8 disc", "second.art:2: 'taken' is already defined at first.art:1"},
        {"a 8x8 box\n  buton", "second.art:3: unknown recipe 'buton'"},
        {"a 8x8 box radios=2", "second.art:2: 'box' has no parameter 'radios'"},
        {"a 8by8 box", "second.art:2: '8by8' is not a size"},
        {"a{1,2} 8x8 box x={1,2,3}", "second.art:2: a list of 3 in a family of 2"},
        {"a 8x8 box x=1/0", "second.art:2: cannot work out '1/0'"},
        {"recipe dot c= | disc $c\na 8x8 dot mauve", "second.art:3: in dot (second.art:2): unknown colour 'mauve'"},
        {"recipe p | q\nrecipe q | p\na 8x8 p", "uses itself"},
        {"a 1s notes H4", "second.art:2: 'H4' is not a note"},
        {"a skeleton animation 1 | bone lost", "second.art:2: no picture 'lost'"},
        {"a 8x8 text 字 en=@404", "second.art:2: the world has no text 404"},
    };
    for (const auto& [entry, error] : cases) {
        write("second", "# A comment.\n" + entry);
        EXPECT_THAT(generate(), testing::AllOf(testing::StartsWith("failed: "), HasSubstr(error))) << entry;
    }
}

TEST_F(Art, OnlyWhatChangedIsMadeAgainAndWhatIsGoneIsRemoved) {
    // Three of the five are the entries; the other two are the skeleton and the font in the list
    // below, which no entry asks for.
    write("a", "recipe dot | disc ff0000\nin pack map\nkept 8x8 box\ndotted 8x8 dot\ngone 0.1s tone");
    EXPECT_THAT(generate(), HasSubstr("made 5 of 5"));
    const auto before = Files::read(mFolder / "assets/packs/map/dotted.png");

    // All entries move down, which alone must not remake them. The entry dotted reads as before,
    // but its recipe has another colour, so it is the one that is made again; gone is left out and
    // its file must vanish.
    write("a", "# Moved down a line.\nrecipe dot | disc 00ff00\nin pack map\nkept 8x8 box\ndotted 8x8 dot");
    EXPECT_THAT(generate(), HasSubstr("made 1 of 4"));
    EXPECT_NE(Files::read(mFolder / "assets/packs/map/dotted.png"), before);
    EXPECT_THAT(files("assets"), testing::ElementsAre("embedded/eff1_skeleton.xml", "packs/font/font.xml",
                                                      "packs/map/dotted.png", "packs/map/kept.png"));
}

TEST_F(Art, TheEnglishOverlayHoldsOnlyLettering) {
    write("a", "plain 8x8 box\ndigit 20x20 text 7\nword 60x20 text 开始 en=Start");
    generate();
    EXPECT_THAT(files("assets-english"), testing::ElementsAre("textures/1x/words_a.png", "textures/1x/words_a.xml"));
    EXPECT_NE(Files::read(mFolder / "assets-english/textures/1x/words_a.png"),
              Files::read(mFolder / "assets/textures/1x/words_a.png"));
}

// A picture that names a message letters its English text, so that it cannot part from the screen around it.
TEST_F(Art, LetteringTakesItsEnglishFromTheWorldsTexts) {
    const auto texts = [&](const std::string& english) {
        Files::write(mFolder / "world/texts/a.tsv", concat("# A comment.\n20467\t英雄转生\t", english, "\n"));
    };
    // A missing picture reads as empty text. The check below that one is not empty keeps two
    // missing pictures from passing as equal.
    const auto picture = [&](const char* root, const char* name) {
        return Files::read(mFolder / concat(root, "/packs/words/", name, ".png")).value_or("");
    };
    texts("Transform");
    // All three share size and Chinese text, so their English pictures differ just by the words in
    // them. The last already letters what the first is to show after the text changes, and serves
    // as its pattern.
    write("a",
          "in pack words\nnamed 120x30 text 变身 en=@20467\nspelled 120x30 text 变身 en=Transform\n"
          "changed 120x30 text 变身 en=Change");
    EXPECT_THAT(generate(), testing::Not(testing::StartsWith("failed: ")));
    ASSERT_NE(picture("assets-english", "named"), "");
    EXPECT_EQ(picture("assets-english", "named"), picture("assets-english", "spelled"));
    EXPECT_EQ(picture("assets", "named"), picture("assets", "spelled"));

    // The cache knows the picture by the text it letters, not by the id.
    texts("Change");
    generate();
    EXPECT_EQ(picture("assets-english", "named"), picture("assets-english", "changed"));
}

TEST_F(Art, TheTraditionalOverlayHoldsOnlyLetteringInTraditionalCharacters) {
    // 设 has another form, 設, in traditional writing, while the digit has none and so stays out of
    // this overlay.
    write("a", "plain 8x8 box\ndigit 20x20 text 7\nword 60x20 text 设置 en=Options");
    generate();
    EXPECT_THAT(files("assets-traditional"),
                testing::ElementsAre("textures/1x/words_a.png", "textures/1x/words_a.xml"));
    const auto picture = [&](const char* root) {
        return Files::read(mFolder / concat(root, "/textures/1x/words_a.png"));
    };
    EXPECT_NE(picture("assets-traditional"), picture("assets"));
    EXPECT_NE(picture("assets-traditional"), picture("assets-english"));

    // The same word written in traditional characters from the start draws as the overlay does.
    write("a", "plain 8x8 box\ndigit 20x20 text 7\nword 60x20 text 設置 en=Options");
    // Read before the next run, which writes to the same path.
    const auto converted = picture("assets-traditional");
    generate();
    EXPECT_EQ(picture("assets-traditional"), converted);
}

// Letters below the line and accents above the capitals reach past the em that sizes a text.
TEST_F(Art, LetteringKeepsDescendersAndAccentsInItsBox) {
    const std::string words[] = {"Ranking", "Spy", "Équipe", "ÅÊÎ", "Ågjy", "排行"};
    std::string catalogue = "in pack words\n";
    for (size_t index = 0; index < std::size(words); ++index) {
        // All words go into en=, so the English overlay is the one to look at. A text 28 high in
        // the middle of 40 rows leaves 6 above and 6 below, which gives rows 6 to 33.
        catalogue += concat("word", index, " 160x40 text 字 en=", words[index], " font=Sans h=28\n");
    }
    write("a", catalogue);
    generate();
    for (size_t index = 0; index < std::size(words); ++index) {
        const auto picture = Bitmap::loadPng(mFolder / concat("assets-english/packs/words/word", index, ".png"));
        ASSERT_TRUE(picture) << words[index];
        std::vector<int> inked;
        for (int y = 0; y < picture->height(); ++y) {
            for (int x = 0; x < picture->width(); ++x) {
                if (picture->pixel(x, y) >> 24 > 0) inked.push_back(y);
            }
        }
        ASSERT_FALSE(inked.empty()) << words[index];
        // The box spans rows 6 to 33; a pixel's edge may be touched.
        EXPECT_GE(std::ranges::min(inked), 5) << words[index];
        EXPECT_LE(std::ranges::max(inked), 34) << words[index];
    }
}

TEST_F(Art, TheGlyphsOfAFontKeepOneBaselineWithTheirDescenders) {
    write("a", "Font_a font glyphs \"ng\" h=40 overlap=0\n  text font=Sans h=28");
    generate();
    const auto page = Bitmap::loadPng(mFolder / "assets/fonts/1x/Font_a.png");
    const auto font = XmlNode::parse(Files::read(mFolder / "assets/fonts/1x/Font_a.xml").value_or(""));
    ASSERT_TRUE(page);
    std::map<int, std::pair<int, int>> inkedRows;
    for (const XmlNode* glyph : font.childrenNamed("glyph")) {
        const int left = static_cast<int>(glyph->number("x")), top = static_cast<int>(glyph->number("y"));
        // The assignment gives back the map's own entry, so first and last write straight into it.
        // They start beyond any row, and the first inked pixel sets both. Rows count from the top
        // of the glyph's cell, wherever it lies on the page.
        auto& [first, last] = inkedRows[static_cast<int>(glyph->number("code"))] = {1000, -1};
        for (int y = 0; y < glyph->number("height"); ++y) {
            for (int x = 0; x < glyph->number("width"); ++x) {
                if (page->pixel(left + x, top + y) >> 24 > 0) first = std::min(first, y), last = std::max(last, y);
            }
        }
    }
    // Must come before the lookups below, as operator[] would add a pair of zeros for a missing
    // glyph.
    ASSERT_EQ(inkedRows.size(), 2u);
    // The tops of n and g stand on one x-height; the tail of g stays in its cell.
    EXPECT_NEAR(inkedRows['g'].first, inkedRows['n'].first, 1);
    EXPECT_LE(inkedRows['g'].second, 34);
}

TEST_F(Art, RowsOfTheWorldBecomePictures) {
    Files::write(mFolder / "world/heroes.json",
                 R"({"avatar": {"A_1_2": {}, "A_1_3": {"res": "A_1_2"}, "A_2_5": {}, "B_1_1": {}}})");
    // Three rows match A_*. A_1_2 gives key2=1 and key3=2, so 8x2 drawn by look1; A_2_5 gives 8x5,
    // and as there is no look2, any draws it. A_1_3 names A_1_2 as its res and so adds no picture
    // of its own.
    write("a", "recipe look1 | box\nrecipe any | disc\nin pack hero\neach avatar/A_* ${res} 8x${key3} look${key2}?any");
    generate();
    EXPECT_THAT(files("assets/packs/hero"), testing::ElementsAre("A_1_2.png", "A_2_5.png"));
}

TEST_F(Art, AtlasFramesKeepTheirBordersApartAndStayOnTheirPages) {
    // That is 5 + 40 + 9 = 54 frames. Two big ones fit side by side on a page of 2048 and two
    // above each other, since 3 x 700 is 2100; the fifth therefore needs a second page.
    write("a", "big{1..5} 900x700 box\nsmall{10..49} {10..49}x{40..79} box\nflat{1..9} 300x{1..9} box");
    generate();
    int count = 0;
    const auto pages = Files::list(mFolder / "assets/textures/1x", ".xml");
    for (const auto& page : pages) {
        const auto atlas = XmlNode::parse(*Files::read(page));
        std::vector<std::array<double, 4>> taken;
        for (const XmlNode* frame : atlas.childrenNamed("frame")) {
            // Each frame is widened by a border of one pixel: x=1 with width 10 covers 0 to 11.
            const double left = frame->number("x") - 1, right = left + frame->number("width") + 2;
            const double top = frame->number("y") - 1, bottom = top + frame->number("height") + 2;
            EXPECT_TRUE(left >= 0 && top >= 0 && right <= 2048 && bottom <= 2048);
            for (const auto& other : taken) {
                // Two frames overlap if they do so in both directions. The comparisons are strict,
                // so borders may touch, which still leaves two pixels between the frames
                // themselves.
                EXPECT_FALSE(left < other[2] && other[0] < right && top < other[3] && other[1] < bottom);
            }
            taken.push_back({left, top, right, bottom});
            ++count;
        }
    }
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_EQ(count, 54);
}

// A research skill's icon code picks its picture from a family of the awards' catalogue; the two files must agree.
TEST(ResearchPictures, EachSkillShowsWhatItDoes) {
    const std::filesystem::path standin = std::filesystem::canonical(Files::shareFolder() + "/world").parent_path();
    const std::string catalogue = Files::read(standin / "art/catalogue/awards.art").value_or("");
    // Looked up letter by letter, with its line break and indent, so a change in the layout of
    // that entry fails the test at once.
    const std::string family = "UI_research_money_0_{0000..0009} 90x90\n  item {";
    const size_t start = catalogue.find(family);
    ASSERT_NE(start, std::string::npos);
    const size_t first = start + family.size();
    // Cuts out the list up to the closing brace; the place of a name in it, from 0, is the icon
    // code that shows it.
    const auto pictures = split(catalogue.substr(first, catalogue.find('}', first) - first), ",");
    const Value table = Json::parse(Files::read(standin / "world/tables/guild_economy.json").value_or("{}"));
    const Value skills = table["association_simple"]["guild_graduate"]["guild_graduate_skill"];

    // Attack, health, the boss's shorter cool-down, more damage to the boss, defence.
    const std::pair<const char*, const char*> cases[] = {{"gs_1001", "broadsword"},
                                                         {"gs_1002", "heart-plus"},
                                                         {"gs_1003", "wingfoot"},
                                                         {"gs_1004", "broken-shield"},
                                                         {"gs_1005", "shield"}};
    for (const auto& [skill, picture] : cases) {
        const auto code = static_cast<size_t>(skills[skill]["icon"].integer());
        // Guards the lookup that follows. A negative code would turn into a huge one in the cast
        // and fail here too.
        ASSERT_LT(code, pictures.size()) << skill;
        EXPECT_EQ(pictures[code], picture) << skill;
    }
}

}  // namespace
