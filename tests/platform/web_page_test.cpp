#include "platform/web/web_page.h"

#include <gmock/gmock.h>

#include "core/files.h"
#include "platform/render/bitmap.h"
#include "platform/text/canvas.h"

namespace {

constexpr char kAddress[] = "http://host/help/a.html/?v=1";
constexpr Size kView{200, 100};

}  // namespace

TEST(WebPage, ReadsItsWordsAndOffersOnlyWebLinks) {
    WebPage page(
        R"(<title>no</title><script>no()</script><style>a { display: block; height: 50px } body { margin: 0 }</style>
        <a href="../b.html">Next <b>page</b></a><a href="file:///etc/passwd">Bad</a><a href="javascript:x">Worse</a><p>end)",
        kAddress, kView, {});
    EXPECT_EQ(page.text(), "Next page Bad Worse end");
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
    WebPage page(html, kAddress, kView, {{sheet, "@import 's.css'; body { background-color: #00f }"}, {picture, png}});
    Bitmap shot(200, 100);
    {
        Canvas canvas(shot, 1);
        page.paint(canvas, {0, 0, 200, 100});
    }
    EXPECT_EQ(shot.pixel(36, 36), 0xFF00FF00);
    EXPECT_EQ(shot.pixel(199, 99), 0xFF0000FF);
    EXPECT_TRUE(Canvas::decodePng(png.substr(0, png.size() / 2)).empty());
}
