/*
 * Builds pages from HTML strings for a view of 200 by 100 and checks their words, the link under a
 * point, and the painted pixels. Resources pass through the caller: a page built with none names
 * the addresses it misses, and a second one is given their contents by address. Pages too deep or
 * too large must fall back to bare words.
 */
#include "platform/web/web_page.h"

#include <gmock/gmock.h>

#include "core/files.h"
#include "platform/render/bitmap.h"
#include "platform/text/canvas.h"

namespace {

// The path ends in a slash, so a.html counts as a folder: "../b.html" leads to /help/b.html, and
// "p.png" to /help/a.html/p.png.
constexpr char kAddress[] = "http://host/help/a.html/?v=1";
constexpr Size kView{200, 100};

}  // namespace

TEST(WebPage, ReadsItsWordsAndOffersOnlyWebLinks) {
    WebPage page(
        R"(<title>no</title><script>no()</script><style>a { display: block; height: 50px } body { margin: 0 }</style>
        <a href="../b.html">Next <b>page</b></a><a href="file:///etc/passwd">Bad</a><a href="javascript:x">Worse</a><p>end)",
        kAddress, kView, {});
    EXPECT_EQ(page.text(), "Next page Bad Worse end");
    // Each link is a block 50 high without a margin above, so heights 15, 65 and 115 fall on the
    // first, second and third.
    EXPECT_EQ(page.linkAt({60, 15}), "http://host/help/b.html");
    EXPECT_EQ(page.linkAt({10, 65}), "");
    EXPECT_EQ(page.linkAt({10, 115}), "");
    EXPECT_GT(page.height(), 180);
}

TEST(WebPage, AsksForItsPicturesAndStyleSheetsAndThenPaintsThem) {
    const std::string html = R"(<link rel="stylesheet" href="/s.css"><img src="p.png"><img src="file:///x.png">)";
    const std::string sheet = "http://host/s.css";
    const std::string picture = "http://host/help/a.html/p.png";
    EXPECT_THAT(WebPage(html, kAddress, kView, {}).missingResources(), testing::UnorderedElementsAre(sheet, picture));

    const std::string file = testing::TempDir() + "trilane-web-picture.png";
    Bitmap(40, 40, 0xFF00FF00).savePng(file);
    const std::string png = *Files::read(file);
    // By CSS's rule for relative addresses the sheet imports itself, so following imports without
    // a stop would never end.
    WebPage page(html, kAddress, kView, {{sheet, "@import 's.css'; body { background-color: #00f }"}, {picture, png}});
    Bitmap shot(200, 100);
    {
        Canvas canvas(shot, 1);
        page.paint(canvas, {0, 0, 200, 100});
    }
    // Inside the 40 by 40 picture whether or not the body has its usual margin of 8.
    EXPECT_EQ(shot.pixel(36, 36), 0xFF00FF00);
    EXPECT_EQ(shot.pixel(199, 99), 0xFF0000FF);
    EXPECT_TRUE(Canvas::decodePng(png.substr(0, png.size() / 2)).empty());
}

TEST(WebPage, APagePastItsBoundsShowsOnlyItsWordsAndAtOnce) {
    const auto nested = [](int depth, const std::string& tag) {
        std::string html;
        for (int level = 0; level < depth; ++level) html += "<" + tag + ">";
        return html + "<a href=\"b.html\">deep &amp; down</a>";
    };
    std::string flat;
    for (int element = 0; element < 6'000; ++element) flat += "<span>w</span>";
    // Bold that a paragraph's end leaves open is opened again at the next words, inside what is still open.
    std::string reopened;
    // By HTML's rules each round leaves its 60 bolds open around the next, so the depth reaches 80
    // * 60 = 4,800. The ids differ because at most three equal ones would be opened again.
    for (int round = 0, id = 0; round < 80; ++round) {
        reopened += "<p>";
        for (int bold = 0; bold < 60; ++bold) reopened += "<b id=" + std::to_string(id++) + ">";
        reopened += "</p>x";
    }
    const std::pair<const char*, std::string> hostile[] = {
        {"nested twenty thousand deep", nested(20'000, "div")},
        {"nested five thousand deep", nested(5'000, "b")},
        {"lists in lists", nested(3'000, "ul><li")},
        {"six thousand elements", flat + "<a href=\"b.html\">deep &amp; down</a>"},
        {"bold opened again and again", reopened + "<a href=\"b.html\">deep &amp; down</a>"},
        {"more than half a megabyte", std::string(600'000, ' ') + "<a href=\"b.html\">deep &amp; down</a>"},
    };
    // Handed to the layout library, each would be laid out as deep as it goes, with its link at the top. Shown as its
    // words, the library lays out one paragraph of at most 64 KiB, and no link.
    for (const auto& [name, html] : hostile) {
        WebPage page(html, kAddress, kView, {});
        // The words stand last, so 600,000 blanks before them must not use up the 64 KiB.
        EXPECT_THAT(page.text(), testing::EndsWith("deep & down")) << name;
        EXPECT_LE(page.text().size(), 64u * 1024) << name;
        EXPECT_EQ(page.linkAt({10, 20}), "") << name;
    }

    // Paragraphs and cells that end one another, and what a script holds, are no nesting.
    std::string html = "<style>body { margin: 0 }</style>" + nested(40, "div");
    // Twelve start tags and two end tags a round: counting one against the other would give a
    // false depth of 1,000.
    for (int row = 0; row < 100; ++row) html += "<p>a<p>b<ul><li>c<li>d</ul><table><tr><td>e<td>f<tr><td><p>g</table>";
    for (int line = 0; line < 100; ++line) html += "<p><b>a</b> <i>b</i><p><a href=\"c.html\"><u>c</u></a></p>";
    WebPage sound(html + "<script>" + std::string(100, '<') + nested(70, "i") + "</script>", kAddress, kView, {});
    // A link is found only if the page was really laid out, not shown as words.
    EXPECT_EQ(sound.linkAt({10, 10}), "http://host/help/a.html/b.html");
}
