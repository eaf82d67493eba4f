/*
 * Checks text from markup parsing through wrapping and scaling to the pixels on the stage. A field
 * can be measured without being painted; host.capture() draws a frame, and the pixels read from it
 * are compared with expected boxes or with another way of painting the same text. Painted strips,
 * glyphs and shaped text are kept in stores shared across tests, so many tests empty those stores
 * between two drawings to make sure that the second really paints again.
 */
#include <pango/pangocairo.h>

#include <future>
#include <numeric>

#include "core/files.h"
#include "core/log.h"
#include "core/strings.h"
#include "platform/assets/asset_store.h"
#include "platform/controls/tab_bar.h"
#include "platform/render/bitmap.h"
#include "platform/render/shared_pages.h"
#include "platform/scene_fixture.h"
#include "platform/text/canvas.h"
#include "platform/text/shaper.h"
#include "platform/text/text_field.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_picture.h"

using testing::ElementsAre;

namespace {

// Gives the tests a stage to put fields on and a host that draws it. Each call of inkOf captures a
// new frame, so it also causes the painting whose textures some tests count.
class Text : public SceneTest {
protected:
    /// The box around the pixels that are mostly of one colour.
    Rect inkOf(Color color) {
        const Bitmap shot = host.capture();
        Rect ink;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                // Only the top bit of each colour channel is compared, so a smoothed edge counts
                // once it is at least half way to the colour. For 0xFF0000 a pixel 0x903010
                // matches and 0x703010 does not. Alpha is left out by the mask, and with no match
                // the box stays empty.
                if ((shot.pixel(x, y) & 0x808080) == (color & 0x808080)) ink = ink.united({x * 1.0, y * 1.0, 1, 1});
            }
        }
        return ink;
    }
};

// The line's begin and end count code points, not bytes, so the cut is made in the layout's own
// text and turned into UTF-8 afterwards. A space at a wrap stays with the line before it, while a
// line break belongs to neither line.
std::vector<std::string> linesOf(const TextField& field) {
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : field.layout().lines()) {
        lines.push_back(fromCodePoints(field.layout().text().substr(line.begin, line.end - line.begin)));
    }
    return lines;
}

}  // namespace

TEST(Markup, ShowsItsTextHoweverMalformed) {
    // The expectations fix how bad markup is read. Paragraphs are parted by one line break and an
    // empty one still takes a line. A "<" that opens no element, an unfinished tag and an unknown
    // entity stay as typed, while stray closing tags vanish. Characters decoded from entities are
    // not read as markup again.
    const std::pair<const char*, const char*> cases[] = {
        {"<P ALIGN=\"center\">a</P><p>b</p>", "a\nb"},
        {"a<p></p><p>b</p>c<BR/>d", "a\n\nb\nc\nd"},
        {"1 < 2 <3> <b>x", "1 < 2 <3> x"},
        {"</b></font>a<font color=\"#f", "a<font color=\"#f"},
        {"<font size color= face='>a<img src=\"x.png\">b", "ab"},
        {"&#60;b&#62;&amp; &bogus; <", "<b>& &bogus; <"},
    };
    for (const auto& [markup, expected] : cases) {
        std::string shown;
        for (const TextSpan& span : parseMarkup(markup, {})) shown += span.text;
        EXPECT_EQ(shown, expected) << markup;
    }
}

TEST(Markup, NestedElementsInheritAndRestoreTheLook) {
    // Short colours are plain hexadecimal numbers, so "#ff00" is 0x00FF00 and "#ff" is 0x0000FF.
    // The size "+2" adds to the inherited 17.5 and gives 19.5. The inner font is closed while its
    // bold is still open, which must end the bold as well, so that "c" looks like "a" again.
    const auto spans =
        parseMarkup("<font color=\"#ff00\" SIZE=17.5>a<FONT COLOR='#ff' size=\"+2\"><b>b</FONT>c</font>d",
                    {.size = 10, .color = 0x123456});
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].format, (TextFormat{.size = 17.5, .color = 0x00FF00}));
    EXPECT_EQ(spans[1].format, (TextFormat{.size = 19.5, .color = 0x0000FF, .bold = true}));
    EXPECT_EQ(spans[2].format, spans[0].format);
    EXPECT_EQ(spans[3].format, (TextFormat{.size = 10, .color = 0x123456}));
}

TEST_F(Text, WrapsAtWordsAndBetweenIdeographsButNotBeforePunctuation) {
    const auto field = make<TextField>(66, 200, "one two three", "", 16);
    EXPECT_THAT(linesOf(*field), ElementsAre("one two ", "three"));
    field->setFontSize(20);
    // Of the 66 pixels 4 go to the margins, leaving room for three ideographs of 20. Breaking
    // after the third would put the comma at the start of a line, so the third moves down with it.
    field->setText("一二三，四五\n六");
    EXPECT_THAT(linesOf(*field), ElementsAre("一二", "三，四", "五", "六"));
    // Even a width with no room for a character must give each line at least one. The explicit
    // length keeps the zero byte in the string; it shows as a space, and the invalid byte 0xFF as
    // the replacement character.
    field->setWidth(1);
    field->setText(std::string("a\xFF\0b", 4));
    EXPECT_THAT(linesOf(*field), ElementsAre("a", "\uFFFD ", "b"));
}

TEST_F(Text, ShrinksOnlyAsFarAsNeededAndNeverBelowFive) {
    const auto field = make<TextField>(104, 34, "一二三", "", 20);
    field->setAutoScale(true);
    EXPECT_DOUBLE_EQ(field->layout().fontSize(), 20);
    // The margins leave 100 pixels: seven ideographs take 98 at size 14 and 105 at 15, so 14 is
    // the largest whole size that keeps them on one line.
    field->setText("一二三四五六七");
    EXPECT_DOUBLE_EQ(field->layout().fontSize(), 14);
    field->setText(std::string(2000, 'W'));
    EXPECT_DOUBLE_EQ(field->layout().fontSize(), 5);
    // Shrinking changes the text alone; the field's own box stays as it was given.
    EXPECT_EQ(field->bounds(), (Rect{0, 0, 104, 34}));
}

TEST_F(Text, AHugeTextIsLaidOutOnlyAsFarAsAnyBoxCouldShow) {
    // Four megabytes, as a player's name from a hostile server.
    const auto field = make<TextField>(104, 34, std::string(4'000'000, 'W'), "", 20);
    field->setWordWrap(true);
    field->setAutoScale(true);
    EXPECT_EQ(field->layout().text().size(), 10'000u);
    EXPECT_DOUBLE_EQ(field->layout().fontSize(), 5);
    field->setHtml(true);
    // The limit counts characters shown, not markup. Each repeat shows two, so the ten thousandth
    // is the second of its pair, which the last check confirms.
    field->setText(replaceAll(std::string(400'000, 'x'), "x", "一<b>二</b>"));
    EXPECT_EQ(field->layout().text().size(), 10'000u);
    EXPECT_EQ(field->layout().text().back(), U'二');
}

TEST_F(Text, InkLiesWhereTheBoundsSayInEachColour) {
    auto* field = stage->add<TextField>(100, 100, "国<font color='#ff00'>国</font>", "", 30, 0xFF0000);
    field->setHtml(true);
    field->setHAlign(HAlign::right);
    field->setVAlign(VAlign::bottom);
    // Two ideographs of 30 take 60 pixels and end 2 short of the right edge, at 98, so they begin
    // at 38. The bottom edge is 59 + 39 = 98 likewise.
    EXPECT_EQ(field->textBounds(), (Rect{38, 59, 60, 39}));
    // The first ideograph's cell runs from 38 to 68 and the second's from 68 to 98, with centres
    // at 53 and 83. The tolerance is there because a glyph's ink does not fill its cell evenly.
    EXPECT_NEAR(inkOf(0xFF0000).center().x, 53, 1.5);
    EXPECT_NEAR(inkOf(0x00FF00).center().x, 83, 1.5);
    EXPECT_NEAR(inkOf(0x00FF00).center().y, 78.5, 2);
    field->setText("");
    EXPECT_TRUE(inkOf(0xFF0000).empty());
}

TEST_F(Text, ANumberThatIsNoneIsAFaultWhenItIsDrawnButAWordWithTheseLettersIsNot) {
    const TextFormat white{.size = 12, .color = 0xFFFFFF};
    // "NaN" counts only when no letter adjoins it, so a sign or a percent mark still leaves a
    // fault, while "ANaNa" holds the same three letters inside a word and gives none.
    const std::pair<const char*, bool> cases[] = {
        {"On this stage: -NaN", true}, {"NaN%", true}, {"Gold: NaN x2", true}, {"Nana", false}, {"ANaNa", false}};
    for (const auto& [text, isFault] : cases) {
        auto* field = stage->add<TextField>(white, text);
        field->layout();
        EXPECT_TRUE(Log::takeFaults().empty()) << text << " is only measured";
        host.capture();
        // Taking the faults also clears them, so each case starts from nothing. The field is
        // disposed of next, or it would be drawn again and report in the following case.
        EXPECT_EQ(Log::takeFaults().size(), isFault ? 1u : 0u) << text;
        field->dispose();
    }
}

TEST_F(Text, MeasuringMakesNoTextureAndALinePaintedLatelyIsFoundAgain) {
    const int before = Texture::liveCount();
    const TextFormat white{.size = 20, .color = 0xFFFFFF};
    auto* field = stage->add<TextField>(white, "一二");
    EXPECT_EQ(field->bounds(), (Rect{0, 0, 44, 30}));
    // Measuring alone must not reach for the graphics side; the texture comes with the first
    // frame, which inkOf draws below.
    EXPECT_EQ(Texture::liveCount(), before);
    EXPECT_FALSE(inkOf(0xFFFFFF).empty());
    const int painted = Texture::liveCount();
    field->dispose();
    EXPECT_TRUE(inkOf(0xFFFFFF).empty());
    // The strip outlives its field, so that the same words in the same look can be shown again
    // without painting.
    EXPECT_EQ(Texture::liveCount(), painted);

    auto* again = stage->add<TextField>(white, "一二");
    EXPECT_FALSE(inkOf(0xFFFFFF).empty());
    EXPECT_EQ(Texture::liveCount(), painted);
    // Another colour is another picture.
    auto* red = stage->add<TextField>(TextFormat{.size = 20, .color = 0xFF0000}, "一二");
    EXPECT_FALSE(inkOf(0xFF0000).empty());
    EXPECT_EQ(Texture::liveCount(), painted + 1);

    again->dispose();
    red->dispose();
    AssetStore::releaseShared();
    EXPECT_EQ(Texture::liveCount(), before);
}

TEST_F(Text, LabelsPaintedAgainAfterTheirTexturesHaveGoneLookTheSameAndKeepTheirOwnLook) {
    // Labels that differ in a single thing each, so that one taken for another would show.
    const std::vector<std::pair<TextFormat, const char*>> labels{
        {{.size = 20, .color = 0xFFFFFF}, "一二"},
        {{.size = 20, .color = 0xFF0000}, "一二"},
        {{.size = 16, .color = 0xFFFFFF}, "一二"},
        {{.size = 20, .color = 0xFFFFFF}, "一三"},
        {{.size = 20, .color = 0x00FF00, .underline = true}, "一二"},
    };
    const int before = Texture::liveCount();
    // Each label alone in the same place, its texture gone afterwards, as when other screens have been opened since.
    const auto shotOf = [&](const TextFormat& format, const char* text) {
        auto* field = stage->add<TextField>(format, text);
        const Bitmap shot = host.capture();
        EXPECT_FALSE(inkOf(format.color).empty()) << text << " in " << std::hex << format.color;
        field->dispose();
        // A frame without the label is drawn before the store lets go of what it keeps, and the
        // count then has to be back where it began. This proves that the next shot of the same
        // label is painted anew.
        host.capture();
        AssetStore::shared().letGoOfKept();
        EXPECT_EQ(Texture::liveCount(), before);
        return shot;
    };
    const auto samePixels = [](const Bitmap& a, const Bitmap& b) {
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) return false;
            }
        }
        return true;
    };

    std::vector<Bitmap> first;
    for (const auto& [format, text] : labels) first.push_back(shotOf(format, text));
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const Bitmap again = shotOf(labels[i].first, labels[i].second);
            EXPECT_TRUE(samePixels(again, first[i])) << "label " << i << ", round " << round;
            // Comparing with every other label as well catches a mix-up that the comparison with
            // its own first shot could not explain: the pixels must match one label and no other.
            for (std::size_t other = 0; other < labels.size(); ++other) {
                if (other == i) continue;
                EXPECT_FALSE(samePixels(again, first[other])) << "label " << i << " as " << other;
            }
        }
    }
}

TEST_F(Text, LinksWithTheSameWordsKeepTheirOwnAddresses) {
    const auto field = make<TextField>(TextFormat{.size = 20}, "<a href='x?a&amp;b'>一</a>二<A HREF=\"y\">一</A>");
    field->setHtml(true);
    // Each ideograph is 20 wide after a margin of 2, so the points at 12, 32 and 52 fall in the
    // middle of the first, second and third. The first and third show the same word, so an address
    // looked up by words alone would be wrong for one of them.
    EXPECT_EQ(field->linkAt({12, 12}), "x?a&b");
    EXPECT_EQ(field->linkAt({32, 12}), "");
    EXPECT_EQ(field->linkAt({52, 12}), "y");
    EXPECT_EQ(field->shownText(), "一二一");
}

TEST_F(Text, BitmapFontsAreScaledAndTintedAndGiveWayWhenTheyLackACharacter) {
    const std::string file = testing::TempDir() + "trilane-text/digits.xml";
    Files::write(file, R"(<bitmapFont name="digits" image="digits.png" size="10" lineHeight="10">
        <glyph code="49" x="0" y="0" width="6" height="10" offsetX="1" offsetY="0" advance="8"/></bitmapFont>)");
    Bitmap(16, 16, 0xFFFFFFFF).savePng(testing::TempDir() + "trilane-text/digits.png");
    ASSERT_TRUE(AssetStore::shared().load(testing::TempDir() + "trilane-text"));

    auto* field = stage->add<TextField>(100, 100, "11", "digits", 20, 0x00FF00);
    // The font is drawn for size 10 and shown at 20, so everything doubles: two advances of 8 make
    // 32, and centring in 100 gives (100 - 32) / 2 = 34 across and 40 down.
    EXPECT_EQ(field->textBounds(), (Rect{34, 40, 32, 20}));
    // The ink starts 2 further right, from the doubled offset of 1. The second glyph starts 16
    // later at 52 and is 12 wide, so the ink ends at 64 and is 28 wide.
    EXPECT_EQ(inkOf(0x00FF00), (Rect{36, 40, 28, 20}));
    field->setText("1st");
    // One character without a glyph is enough for the whole text to leave the bitmap font, rather
    // than mixing two fonts in a line.
    EXPECT_EQ(field->layout().bitmapFont(), nullptr);
    EXPECT_FALSE(inkOf(0x00FF00).empty());
}

TEST_F(Text, ATextPaintedAheadOnAnotherThreadHasTheSamePixels) {
    struct Case {
        const char* text;
        TextFormat format;
        bool html;
    };
    const Case cases[] = {
        {"Knight of the 第7军团", {.size = 24, .color = 0xFFFFFF}, false},
        {"Power 959", {.size = 20, .color = 0xFFCC66, .bold = true}, false},
        {"<i>slanted</i> <u>under</u> <font color='#00ff00'>绿</font>", {.size = 18, .color = 0xFF8080}, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        const auto shown = [&](bool ahead) {
            auto* field = stage->add<TextField>(each.format, each.text);
            field->setHtml(each.html);
            if (ahead) paintTextsAhead(*stage);
            const Bitmap shot = host.capture();
            field->dispose();
            // Else the second field would find the first one's strip again.
            AssetStore::releaseShared();
            return shot;
        };
        const Bitmap here = shown(false);
        const Bitmap ahead = shown(true);
        ASSERT_EQ(here.width(), ahead.width());
        int inked = 0;
        int differ = 0;
        for (int y = 0; y < here.height(); ++y) {
            for (int x = 0; x < here.width(); ++x) {
                // Pixels that differ from the corner are counted as ink, because two blank
                // pictures would also be equal.
                inked += here.pixel(x, y) != here.pixel(0, 0);
                differ += here.pixel(x, y) != ahead.pixel(x, y);
            }
        }
        EXPECT_GT(inked, 50);
        EXPECT_EQ(differ, 0);
    }
}

TEST_F(Text, ADrawingPaintsItselfTheLabelsThatThePaintersAheadHaveNotBegun) {
    const TextFormat format{.size = 22, .color = 0xFFFFFF};
    const auto shot = [&](bool ahead) {
        auto* field = stage->add<TextField>(format, "Guild 公会 Wy");
        if (ahead) paintTextsAhead(*stage);
        const Bitmap pixels = host.capture();
        field->dispose();
        AssetStore::releaseShared();
        return pixels;
    };
    const Bitmap here = shot(false);
    std::promise<void> release;
    // The shared future lets every painter that runs this wait on the same promise.
    setUpAheadPainters([held = release.get_future().share()] { held.wait(); });
    // The painters are busy until released, so the drawing would wait for them for ever.
    const Bitmap ahead = shot(true);
    release.set_value();
    // Without this the third shot could reuse the shaping remembered from the earlier ones and say
    // nothing about the fonts opened ahead.
    forgetRememberedText();
    openFontsAhead();
    const Bitmap afterFontsOpened = shot(true);
    for (const Bitmap* other : {&ahead, &afterFontsOpened}) {
        ASSERT_EQ(other->width(), here.width());
        // The rows lie one after another without gaps, so the whole picture is compared as one run
        // from the first row.
        EXPECT_TRUE(std::equal(here.row(0), here.row(0) + here.width() * here.height(), other->row(0)));
    }
}

TEST_F(Text, TheLabelsOfABarNotYetLaidOutArePaintedAheadWhereTheyAreDrawn) {
    // Three tabs as wide as the stage, so that every label is drawn.
    const ToggleStyle style{.normal = {plainTexture(32, 40, 0x203040), {.size = 16, .color = 0xFFFFFF}},
                            .selected = {plainTexture(32, 40, 0x405060), {.size = 16, .color = 0xFFCC00}}};
    // What the labels keep painted, and the screen, once drawn.
    const auto drawn = [&](bool ahead) {
        auto* bar = stage->add<TabBar>(std::vector<TabItem>{"全", "英", "Wy"}, style, 2);
        if (ahead) {
            // The painter takes the latest first, so held until the labels are given it comes to the signal once
            // every label is painted.
            auto holding = std::make_shared<std::promise<void>>();
            auto release = std::make_shared<std::promise<void>>();
            auto painted = std::make_shared<std::promise<void>>();
            // Shared pointers keep the promises alive for whichever side finishes last, the
            // painter's callback or this block.
            setUpAheadPainters([holding, held = release->get_future().share()] {
                holding->set_value();
                held.wait();
            });
            // Waits until the painter is really inside the holding job; otherwise it could take
            // the labels before the signal is queued behind them.
            holding->get_future().wait();
            setUpAheadPainters([painted] { painted->set_value(); });
            layOutAndPaintTextsAhead(*bar);
            release->set_value();
            painted->get_future().wait();
        }
        const Bitmap shot = host.capture();
        // Read after the drawing and before the release, so it counts what was painted ahead
        // together with anything the drawing had to paint itself.
        const double kept = AssetStore::shared().paintedPixels()->pixels();
        bar->dispose();
        AssetStore::releaseShared();
        return std::pair(shot, kept);
    };
    const auto [here, keptHere] = drawn(false);
    const auto [ahead, keptAhead] = drawn(true);
    // Labels painted before their buttons had placed them would be kept beside those painted again where drawn.
    EXPECT_EQ(keptAhead, keptHere);
    ASSERT_EQ(ahead.width(), here.width());
    EXPECT_TRUE(std::equal(here.row(0), here.row(0) + here.width() * here.height(), ahead.row(0)));
}

TEST(Typeface, TextForgottenIsMeasuredAndPaintedAsBefore) {
    const Typeface face;
    const std::string text = "Power 第一军团 Wy";
    const auto paint = [&] {
        Bitmap strip(240, 40);
        Canvas(strip, 1).drawText(text, face, 24, {0, 28});
        return std::vector<std::uint32_t>(strip.row(0), strip.row(0) + 240 * 40);
    };
    const std::vector<float> widths = face.advances(text);
    const std::vector<std::uint32_t> painted = paint();
    // Makes sure that something was painted, since blank strips would pass every comparison below.
    ASSERT_NE(std::ranges::count(painted, 0u), static_cast<long>(painted.size()));
    for (int round = 0; round < 2; ++round) {
        forgetRememberedText();
        EXPECT_EQ(paint(), painted);
        EXPECT_EQ(face.advances(text), widths);
    }
}

TEST(Typeface, WidthsAddUpToTheLineThatTheLayoutMakes) {
    // Kerned pairs, ideographs, characters that only other fonts have, a tab and line breaks.
    const std::vector<std::string> texts = {"AVATAR Wave 17", "钻石召唤：十连必得", "Ünïcødé ∑ Ω — Ѫ ✓", "a\tb",
                                            "a\nb\r\nc"};
    for (const bool kerning : {true, false}) {
        for (const bool bold : {false, true}) {
            const Typeface face{.bold = bold, .kerning = kerning};
            for (const std::string& text : texts) {
                const std::vector<float> widths = face.advances(text);
                // The start value 0.0 makes the sum a double; an integer zero would cut off the
                // fractions at each step. The small tolerance allows for rounding in the float
                // widths.
                EXPECT_NEAR(std::accumulate(widths.begin(), widths.end(), 0.0), Shaper::lineWidth(text, face), 1e-4)
                    << text << (kerning ? " kerned" : "") << (bold ? " bold" : "");
            }
        }
    }
}

TEST(Typeface, ALinePaintedFromItsShapingHasThePixelsOfTheLaidOutLine) {
    // Kerned pairs, ideographs, characters that only other fonts have, marks placed over their letters, a character
    // that no font has, a line that runs right to left, a tab, and spaces alone.
    const std::vector<std::string> texts = {"AVATAR Wave 17",
                                            "钻石召唤：十连必得",
                                            "Ünïcødé ∑ Ω — Ѫ ✓",
                                            "a\u0301e\u0323\u0302 q\u0308\u0301 ที่นี่ क्षि",
                                            "box \U0010FFFD end",
                                            "عربي abc",
                                            "a\tb",
                                            "   "};
    constexpr int kWidth = 320, kHeight = 48;
    constexpr double kSize = 27.5;
    // The fractional start and size make glyphs fall between whole pixels, where a rounding
    // difference between the two ways of painting would show.
    const Point start{3.25, 31};
    for (const bool kerning : {true, false}) {
        for (const bool bold : {false, true}) {
            const Typeface face{.bold = bold, .kerning = kerning};
            for (const std::string& text : texts) {
                Bitmap painted(kWidth, kHeight), laidOut(kWidth, kHeight);
                Canvas(painted, 1).drawText(text, face, kSize, start);

                // This surface draws straight into the memory of laidOut, so it is destroyed
                // before the pixels are read, which completes any pending drawing.
                cairo_surface_t* surface = cairo_image_surface_create_for_data(laidOut.data(), CAIRO_FORMAT_ARGB32,
                                                                               kWidth, kHeight, laidOut.stride());
                cairo_t* cairo = cairo_create(surface);
                cairo_translate(cairo, start.x, start.y);
                // The line is shaped at a reference size and scaled to the wanted one. Moving
                // comes before scaling, so that the start is measured in pixels and is not scaled
                // itself.
                cairo_scale(cairo, kSize / Shaper::kReferenceSize, kSize / Shaper::kReferenceSize);
                cairo_move_to(cairo, 0, 0);
                pango_cairo_layout_line_path(cairo, pango_layout_get_line_readonly(Shaper::shape(text, face), 0));
                cairo_fill(cairo);
                cairo_destroy(cairo);
                cairo_surface_destroy(surface);

                const auto pixels = [&](const Bitmap& bitmap) {
                    return std::vector<std::uint32_t>(bitmap.row(0), bitmap.row(0) + kWidth * kHeight);
                };
                EXPECT_EQ(pixels(painted), pixels(laidOut))
                    << text << (kerning ? " kerned" : "") << (bold ? " bold" : "");
            }
        }
    }
}

TEST(Canvas, TheGlyphsKeptAreLetGoPastTheirBudgetAndALabelPaintsTheSameAfter) {
    const Typeface face;
    const auto paint = [&](const std::string& text, double size) {
        Bitmap strip(480, 64);
        Canvas(strip, 1).drawText(text, face, size, {0, size});
        return strip;
    };
    const auto pixelsOf = [](const Bitmap& bitmap) {
        return std::vector<std::uint32_t>(bitmap.row(0), bitmap.row(0) + bitmap.width() * bitmap.height());
    };
    const auto before = pixelsOf(paint("\u5929\u5730 Lv.3", 30));
    const std::size_t kept = Canvas::glyphsKept();
    EXPECT_EQ(pixelsOf(paint("\u5929\u5730 Lv.3", 30)), before);
    EXPECT_EQ(Canvas::glyphsKept(), kept) << "the same glyphs at the same size are kept once";
    paint("\u5929\u5730 Lv.3", 31);
    EXPECT_GT(Canvas::glyphsKept(), kept) << "another size keeps glyphs of its own";

    // A thousand characters at six sizes, as an evening of other players' texts could bring.
    bool letGo = false;
    for (int size = 12; size < 18; ++size) {
        // Fifty strips of 20 characters at each of six sizes make the 6,000 glyphs. At the largest
        // size, 17, a strip takes about 340 pixels and fits the 480 of the bitmap.
        for (char32_t first = U'\u4E00'; first < U'\u4E00' + 1000; first += 20) {
            std::u32string line;
            for (char32_t c = first; c < first + 20; ++c) line += c;
            // The count is taken anew before each strip, because a release would otherwise be
            // hidden by the glyphs added since.
            const std::size_t was = Canvas::glyphsKept();
            paint(fromCodePoints(line), size);
            letGo = letGo || Canvas::glyphsKept() < was;
        }
    }
    EXPECT_TRUE(letGo) << "6,000 glyphs new to the library were all kept";
    // The first label's glyphs may have been let go by now, and painting it again must still give
    // identical pixels.
    EXPECT_EQ(pixelsOf(paint("\u5929\u5730 Lv.3", 30)), before);
}
