/*
 * Lays out an HTML page with litehtml, paints it on a canvas, and answers which link lies at a
 * point. The constructor does most of the work: it checks the page's size and nesting, builds and
 * renders the tree, and gathers its words. Meanwhile the library calls back into the same Document
 * for fonts, text widths, pictures and style sheets. Addresses it asks for that the given
 * resources lack are collected for the caller. Painting draws the finished tree through the same
 * callbacks, which find their canvas in a member that is set just for that time.
 */
#include "platform/web/web_page.h"

#include <litehtml/litehtml.h>

#include <algorithm>
#include <cctype>
#include <span>

#include "core/strings.h"
#include "platform/device/device.h"
#include "platform/http/curl_library.h"
#include "platform/render/bitmap.h"
#include "platform/text/canvas.h"

namespace {

/// A CSS pixel is one stage unit, which is about half of one on a phone.
constexpr int kDefaultFontSize = 22;
// Faces come in two weights only, so a CSS weight of 500 is drawn regular, and 600 or 700 bold.
constexpr int kBoldWeight = 600;

// By CSS an element without a display rule is inline, so without this sheet paragraphs and tables
// would run together and the contents of head would show.
constexpr char kDefaultStyles[] = R"(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, hr, pre, center, blockquote, form,
article, aside, figure, footer, header, main, nav, section { display: block }
head, title, meta, link, style, script, base, template { display: none }
html { width: 100%; color: #222 }
body { margin: 16px; line-height: 1.45 }
p, ul, ol, dl, pre, blockquote { margin-top: 0.7em; margin-bottom: 0.7em }
h1, h2, h3, h4, h5, h6 { margin-top: 0.7em; margin-bottom: 0.4em }
h1 { font-size: 1.6em } h2 { font-size: 1.3em } h3 { font-size: 1.12em }
h1, h2, h3, h4, h5, h6, b, strong, th, dt { font-weight: bold }
i, em, cite { font-style: italic }
small { font-size: 0.82em }
u, a:link { text-decoration: underline }
a:link { color: #1a56b0 }
br { display: block }
center, th { text-align: center }
pre { white-space: pre-wrap }
ul, ol, dd, blockquote { padding-left: 1.5em }
ul { list-style-type: disc } ol { list-style-type: decimal } li { display: list-item }
hr { margin: 0.6em 0; border-top: 1px solid #999 }
img { display: inline-block }
table { display: table; border-collapse: separate; border-spacing: 2px }
caption { display: table-caption }
thead { display: table-header-group } tbody { display: table-row-group } tfoot { display: table-footer-group }
tr { display: table-row } td, th { display: table-cell; padding: 4px; vertical-align: middle }
)";

/// What reaches the layout library. Its look-up of styles recurses for each level and slows down with depth, so a page
/// of thousands of nested elements, which a server or anyone on the way to it could send, would freeze the game and
/// then overflow its stack. A page past these is shown as its words alone.
constexpr std::size_t kLargestPage = 512 * 1024;
// Counts start tags, including those of elements that hold nothing.
constexpr int kMostElements = 5'000;
// Counts the elements open at once, together with the formatting elements that wait to be opened
// again.
constexpr int kDeepestNesting = 64;
/// Of the words of a page that is shown as such.
constexpr std::size_t kMostPlainBytes = 64 * 1024;

// These have no content and no end tag. Counted as open, they would never close, and a page with
// 65 line breaks would seem too deep.
constexpr std::string_view kVoidElements[] = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                              "input", "link", "meta", "param", "source", "track", "wbr"};
// What stands in these is text up to their own end tag, so a '<' in a script must not count as an
// element.
constexpr std::string_view kRawTextElements[] = {"script", "style", "textarea", "title"};
/// Elements that a parser opens again, at the next words, when an element around them ended without them.
constexpr std::string_view kFormattingElements[] = {"a",    "b", "big",   "code",   "em",     "font", "i",
                                                    "nobr", "s", "small", "strike", "strong", "tt",   "u"};
/// Elements that an HTML parser ends when another begins: the nearest open one of `ends`, with all inside it, unless an
/// element of `within` stands open nearer.
struct ImpliedEnd {
    std::string_view begun;
    std::vector<std::string_view> ends;
    std::vector<std::string_view> within;
};
// In a list within a list, a new li meets the inner ul before the outer li, so the outer one stays
// open. Without that ul between them, the new li ends the earlier one.
const ImpliedEnd kImpliedEnds[] = {
    {"p", {"p"}, {"button", "caption", "table", "td", "th"}},
    {"li", {"li"}, {"ol", "ul"}},
    {"dt", {"dd", "dt"}, {"dl"}},
    {"dd", {"dd", "dt"}, {"dl"}},
    {"tr", {"td", "th", "tr"}, {"table", "tbody", "tfoot", "thead"}},
    {"td", {"td", "th"}, {"table", "tr"}},
    {"th", {"td", "th"}, {"table", "tr"}},
    {"option", {"option"}, {"select"}},
};

bool isIn(std::string_view name, std::span<const std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

/// The tag's name in lower case, or "" when the text at the start is no tag.
std::string tagName(std::string_view tag) {
    std::size_t end = 0;
    while (end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[end]))) ++end;
    // A name starts with a letter, so "h1>" gives "h1", while the '<' in "3 < 4" is followed by a
    // blank and gives "".
    return end > 0 && std::isalpha(static_cast<unsigned char>(tag[0])) ? toLower(tag.substr(0, end)) : "";
}

/// The open elements from the lowest of them that ends to the innermost. Formatting elements among those inside it
/// stay pending, since they are opened again; and they stay open there, so that such pages nest ever deeper.
struct OpenElements {
    // Outermost first, so the innermost open element is at the back.
    std::vector<std::string> names;
    // The number of formatting elements that were cut off by the end of an element around them.
    // Only an end tag that finds no open element of its name lowers it.
    int pending = 0;

    int depth() const { return static_cast<int>(names.size()) + pending; }

    void endFrom(std::vector<std::string>::iterator ended) {
        // The ended element itself is not counted, only those inside it. For p, b, i open and p
        // ending, all three names go and pending grows by 2, so the depth falls from 3 to 2.
        pending += static_cast<int>(std::count_if(
            std::next(ended), names.end(), [](const std::string& name) { return isIn(name, kFormattingElements); }));
        names.erase(ended, names.end());
    }

    void endImplied(std::string_view begun) {
        const auto rule = std::ranges::find(kImpliedEnds, begun, &ImpliedEnd::begun);
        if (rule == std::end(kImpliedEnds)) return;
        // The search runs from the innermost element outward, and whichever list matches first
        // decides.
        for (auto element = names.rbegin(); element != names.rend(); ++element) {
            if (isIn(*element, rule->within)) return;
            // A reverse iterator's base lies one past its element, so the step back gives the
            // forward iterator to the same element.
            if (isIn(*element, rule->ends)) return endFrom(std::prev(element.base()));
        }
    }

    void end(const std::string& name) {
        // Ends the nearest open element of that name with all inside it. An end tag that matches
        // nothing is ignored, unless it can be taken as closing a pending formatting element.
        if (const auto found = std::ranges::find(names.rbegin(), names.rend(), name); found != names.rend()) {
            endFrom(std::prev(found.base()));
        } else if (pending > 0 && isIn(name, kFormattingElements)) {
            --pending;
        }
    }
};

/// Whether the page stays within the bounds, read as an HTML parser would and erring toward deeper; in one pass.
bool isWithinBounds(std::string_view html) {
    if (html.size() > kLargestPage) return false;
    OpenElements open;
    int elements = 0;
    for (std::size_t at = html.find('<'); at != html.npos; at = html.find('<', at + 1)) {
        const std::string_view rest = html.substr(at + 1);
        if (rest.starts_with("!--")) {
            // Tags within a comment do not count. A comment that never ends takes in the rest of
            // the page, so the scan stops with what it has.
            at = html.find("-->", at);
            if (at == html.npos) break;
            continue;
        }
        const bool closing = rest.starts_with('/');
        const std::string name = tagName(rest.substr(closing ? 1 : 0));
        if (name.empty()) continue;
        const std::size_t end = html.find('>', at);
        if (end == html.npos) break;
        if (closing) {
            open.end(name);
            continue;
        }
        // The count goes up before elements without content are passed over, since these cost the
        // library work too.
        if (++elements > kMostElements) return false;
        // This must come before the new element is added: in a list of a thousand unclosed li,
        // each ends the one before, and the depth does not grow.
        open.endImplied(name);
        if (isIn(name, kVoidElements) || html[end - 1] == '/') continue;
        if (isIn(name, kRawTextElements)) {
            // Moves on to the end tag of the same name, passing other end tags such as one inside
            // a script's string. The name was never added to the open ones, so the end tag has
            // nothing to take away.
            at = html.find("</", end);
            while (at != html.npos && tagName(html.substr(at + 2)) != name) at = html.find("</", at + 2);
            if (at == html.npos) break;
            continue;
        }
        open.names.push_back(name);
        // An element at depth 64 still passes; the next one inside it does not.
        if (open.depth() > kDeepestNesting) return false;
    }
    return true;
}

/// The words of a page, without its markup, as a page of their own.
std::string asPlainPage(std::string_view html) {
    std::string words;
    // Runs of blanks, line ends included, shrink to one space, and none is added at the start.
    // This holds across calls, since it looks at the end of the words so far.
    const auto add = [&words](std::string_view text) {
        for (const char character : text) {
            const bool isBlank = std::isspace(static_cast<unsigned char>(character));
            if (!isBlank) words += character;
            if (isBlank && !words.empty() && !words.ends_with(' ')) words += ' ';
        }
    };
    for (std::size_t at = 0; at < html.size() && words.size() < kMostPlainBytes;) {
        const std::size_t tag = html.find('<', at);
        // Without a further tag the length is cut off at the end of the page, so the last words
        // are taken before the loop ends.
        add(unescapeMarkup(html.substr(at, tag - at)));
        if (tag == html.npos) break;
        const std::size_t end = html.find('>', tag);
        if (end == html.npos) break;
        // A tag parts words, so "one<br>two" gives "one two".
        add(" ");
        at = end + 1;
    }
    // The limit counts bytes and may fall inside a character, hence the way through code points.
    const std::u32string characters = toCodePoints(words.substr(0, kMostPlainBytes));
    // The words were unescaped above, so they must be escaped again: otherwise a page that spells
    // out "&lt;b&gt;" would gain a real tag here.
    return "<html><body><p>" + escapeMarkup(trim(fromCodePoints(characters))) + "</p></body></html>";
}

Rect toRect(const litehtml::position& box) {
    return {static_cast<double>(box.x), static_cast<double>(box.y), static_cast<double>(box.width),
            static_cast<double>(box.height)};
}

void setColor(Canvas& canvas, litehtml::web_color color) {
    // Packs the channels as 0xRRGGBB and passes the opacity apart, from 0 to 1: red 0x1a, green
    // 0x56 and blue 0xb0 give 0x1a56b0.
    canvas.setColor(color.red << 16 | color.green << 8 | color.blue, color.alpha / 255.0);
}

}  // namespace

/// What the layout library needs from its surroundings.
class WebPage::Document final : public litehtml::document_container {
public:
    // The library calls back into this object while the tree is built and rendered, so all members
    // must be ready before the body runs. The style sheet has to be loaded first, since elements
    // get their styles as the tree is made.
    Document(const std::string& html, std::string address, Size view, Resources resources)
        : mBase(std::move(address)), mView(view), mResources(std::move(resources)) {
        mContext.load_master_stylesheet(kDefaultStyles);
        const std::string sound = fromCodePoints(toCodePoints(html));
        const std::string shown = isWithinBounds(sound) ? sound : asPlainPage(sound);
        mTree = litehtml::document::createFromUTF8(shown.c_str(), this, &mContext);
        mTree->render(cutToInt(view.width));
        if (const auto body = mTree->root() ? mTree->root()->select_one("body") : nullptr) collectWords(*body);
        words = trim(words);
    }

    // A short page still fills the view.
    double height() const { return std::max<double>(mView.height, mTree->height()); }

    std::string linkAt(Point point) {
        const int x = cutToInt(point.x);
        const int y = cutToInt(point.y);
        // The element found is the innermost one, often the text inside a link, so the search goes
        // up through its parents until one has an address. References that start with '#' are
        // passed over.
        auto element = mTree->root() ? mTree->root()->get_element_by_point(x, y, x, y) : nullptr;
        for (; element; element = element->parent()) {
            const char* reference = element->get_attr("href");
            if (reference && *reference != '#') return resolve(reference, mBase);
        }
        return {};
    }

    void paint(Canvas& canvas, const Rect& area) {
        // The drawing callbacks get no canvas from the library, so they take it from here. It is
        // null again afterwards, which the clip callbacks test.
        mCanvas = &canvas;
        mPaintedArea = area;
        canvas.setColor(0xFFFFFF);
        canvas.fillRect(area);
        // The library takes whole units. A width of 20.5 becomes 21.5 before the cut, so the
        // partly covered last unit is still drawn.
        const litehtml::position clip(cutToInt(area.x), cutToInt(area.y), cutToInt(area.width + 1),
                                      cutToInt(area.height + 1));
        mTree->draw(0, 0, 0, &clip);
        mCanvas = nullptr;
    }

    // Filled while the page is built, and possibly during painting, when a background asks for a
    // picture not looked up before.
    std::set<std::string> missing;
    std::string words;

private:
    struct Font {
        Typeface face;
        double size;
        bool underline;
    };

    // Walks the tree in reading order. Blocks, list items, table cells and blanks each leave at
    // most one space, so two paragraphs "One" and "Two" give "One Two" once the ends are trimmed.
    void collectWords(litehtml::element& element) {
        if (element.get_display() == litehtml::display_none || element.is_comment()) return;
        const bool separates = element.is_white_space() || element.get_display() == litehtml::display_block ||
                               element.get_display() == litehtml::display_list_item ||
                               element.get_display() == litehtml::display_table_cell;
        if (separates && !words.ends_with(' ')) words += ' ';
        // Only text elements add words, since the walk reaches each of them by itself.
        if (!separates && element.get_display() == litehtml::display_inline_text) element.get_text(words);
        for (std::size_t child = 0; child < element.get_children_count(); ++child) {
            collectWords(*element.get_child(static_cast<int>(child)));
        }
    }

    std::string addressOf(const char* reference, const char* base) const {
        // A sheet's or element's own base goes before the page's. A null reference counts as
        // empty, for which resolve() gives "".
        return resolve(reference ? reference : "", base && *base ? base : mBase);
    }

    const std::string* resource(const std::string& address) {
        if (const auto found = mResources.find(address); found != mResources.end()) return &found->second;
        if (!address.empty()) missing.insert(address);
        return nullptr;
    }

    const Bitmap& picture(const char* reference, const char* base) {
        // Each address is looked up and decoded once. One without bytes keeps a default bitmap and
        // is not tried again. References to a map's values stay valid as it grows, so earlier
        // pictures can still be used.
        const auto [entry, isNew] = mPictures.try_emplace(addressOf(reference, base));
        if (const std::string* bytes = isNew ? resource(entry->first) : nullptr)
            entry->second = Canvas::decodePng(*bytes);
        return entry->second;
    }

    // Handles are places in the list plus one, so 0 stands for no font and throws here.
    const Font& font(litehtml::uint_ptr handle) const { return mFonts.at(handle - 1); }

    litehtml::uint_ptr create_font(const char*, int size, int weight, litehtml::font_style style, unsigned decoration,
                                   litehtml::font_metrics* metrics) override {
        // The family that the page names is ignored, and the face keeps its standard one.
        mFonts.push_back({{.bold = weight >= kBoldWeight, .italic = style == litehtml::fontStyleItalic},
                          static_cast<double>(size),
                          (decoration & litehtml::font_decoration_underline) != 0});
        metrics->height = cutToInt(std::round(size * Typeface::kLineHeight));
        metrics->ascent = cutToInt(std::round(size * Typeface::kAscent));
        // Taken as the difference so that the rounded parts add up: size 22 gives height 29,
        // ascent 23 and descent 6.
        metrics->descent = metrics->height - metrics->ascent;
        metrics->x_height = size / 2;
        // Blanks need drawing only when underlined, so that the line runs on between words.
        metrics->draw_spaces = mFonts.back().underline;
        return mFonts.size();
    }

    /// A line may break between any two Chinese characters, but must not begin with a closing mark.
    void split_text(const char* text, const std::function<void(const char*)>& onWord,
                    const std::function<void(const char*)>& onSpace) override {
        constexpr std::u32string_view kClosingMarks = U"，。、；：！？）》」』”";
        std::string held;
        const auto flush = [&] {
            if (!held.empty()) onWord(std::exchange(held, {}).c_str());
        };
        const auto takeWord = [&](const char* word) {
            // A piece that begins with a closing mark is joined to the one held back, so "好" and
            // "。" reach the library as one word that it cannot break. Any other piece first sends
            // off the held one.
            if (toCodePoints(word).find_first_of(kClosingMarks) != 0) flush();
            held += word;
        };
        document_container::split_text(text, takeWord, [&](const char* space) {
            // The held word goes out before the blank, which keeps the order of the text.
            flush();
            onSpace(space);
        });
        flush();
    }

    int text_width(const char* text, litehtml::uint_ptr handle) override {
        double ems = 0;
        // The widths are added up in ems and rounded once. Three characters of 0.57 em at size 22
        // make 37.62, so 38; rounding each to 13 would give 39.
        for (const float advance : font(handle).face.advances(fromCodePoints(toCodePoints(text)))) ems += advance;
        return cutToInt(std::round(ems * font(handle).size));
    }

    void draw_text(litehtml::uint_ptr, const char* text, litehtml::uint_ptr handle, litehtml::web_color color,
                   const litehtml::position& box) override {
        const auto& [face, size, underline] = font(handle);
        // The box gives the top of the line but text is placed by its baseline: at size 22 that is
        // 22.88 lower.
        const Point start{toRect(box).x, box.y + size * Typeface::kAscent};
        setColor(*mCanvas, color);
        mCanvas->drawText(fromCodePoints(toCodePoints(text)), face, size, start);
        if (underline) mCanvas->drawUnderline(size, start, box.width);
    }

    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override {
        setColor(*mCanvas, marker.color);
        mCanvas->fillRect(toRect(marker.pos),
                          marker.marker_type == litehtml::list_style_type_square ? 0 : marker.pos.width);
    }

    void draw_background(litehtml::uint_ptr, const litehtml::background_paint& background) override {
        // The root's background covers all that is being painted, so its colour also reaches past
        // the end of a short page.
        const Rect area = background.is_root ? mPaintedArea : toRect(background.clip_box);
        setColor(*mCanvas, background.color);
        // The top left radius serves for all four corners.
        mCanvas->fillRect(area, background.is_root ? 0 : background.border_radius.top_left_x);
        if (background.image.empty()) return;
        // The picture keeps its own place and size, which may reach beyond the box, so the clip
        // holds it in. It must be taken off again before the next element is drawn.
        mCanvas->pushClip(area);
        mCanvas->drawBitmap(picture(background.image.c_str(), background.baseurl.c_str()),
                            toRect({background.position_x, background.position_y, background.image_size.width,
                                    background.image_size.height}));
        mCanvas->popClip();
    }

    void draw_borders(litehtml::uint_ptr, const litehtml::borders& borders, const litehtml::position& box,
                      bool) override {
        const auto draw = [this](const litehtml::border& border, const litehtml::position& strip) {
            // The styles up to this one draw nothing. All others, dashed and dotted too, are drawn
            // as plain strips.
            if (border.style <= litehtml::border_style_hidden) return;
            setColor(*mCanvas, border.color);
            mCanvas->fillRect(toRect(strip));
        };
        draw(borders.top, {box.x, box.y, box.width, borders.top.width});
        draw(borders.bottom, {box.x, box.bottom() - borders.bottom.width, box.width, borders.bottom.width});
        // The sides come after top and bottom and run the full height, so the corners take their
        // colour.
        draw(borders.left, {box.x, box.y, borders.left.width, box.height});
        draw(borders.right, {box.right() - borders.right.width, box.y, borders.right.width, box.height});
    }

    void set_clip(const litehtml::position& box, const litehtml::border_radiuses&, bool, bool) override {
        // Adding and removing a clip depend on the same test, so they stay paired.
        if (mCanvas) mCanvas->pushClip(toRect(box));
    }
    void del_clip() override {
        if (mCanvas) mCanvas->popClip();
    }

    // Looking the picture up at once puts a lacking one among the missing while the page is built.
    void load_image(const char* reference, const char* base, bool) override { picture(reference, base); }
    void get_image_size(const char* reference, const char* base, litehtml::size& size) override {
        size.width = picture(reference, base).width();
        size.height = picture(reference, base).height();
    }
    void import_css(std::string& text, const std::string& reference, std::string& base) override {
        // The sheet's own address becomes the base, so that relative references inside it start
        // from the sheet and not from the page.
        base = addressOf(reference.c_str(), base.c_str());
        // Each sheet is given once, so sheets that import each other come to an end.
        const std::string* sheet = resource(base);
        if (sheet && mImported.insert(base).second) text = *sheet;
    }
    void set_base_url(const char* base) override {
        // Resolved against the base held so far, so it may be relative. One that gives no web
        // address leaves that base in place.
        if (std::string address = addressOf(base, nullptr); !address.empty()) mBase = std::move(address);
    }

    void get_client_rect(litehtml::position& client) const override {
        client = {0, 0, cutToInt(mView.width), cutToInt(mView.height)};
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = cutToInt(mView.width);
        media.height = media.device_height = cutToInt(mView.height);
    }
    void transform_text(std::string& text, litehtml::text_transform transform) override {
        if (transform == litehtml::text_transform_uppercase) text = toUpper(text);
        if (transform == litehtml::text_transform_lowercase) text = toLower(text);
    }
    // CSS has 96 pixels and 72 points to the inch, so 12 points are 16 pixels.
    int pt_to_px(int points) const override { return cutToInt(points * 4.0 / 3); }
    int get_default_font_size() const override { return kDefaultFontSize; }
    const char* get_default_font_name() const override { return "sans-serif"; }

    // Fonts stay until the document goes: handles are places in the list, and removing one would
    // shift those after it.
    void delete_font(litehtml::uint_ptr) override {}
    void set_caption(const char*) override {}
    void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
    void set_cursor(const char*) override {}
    void get_language(std::string&, std::string&) const override {}
    litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                          const litehtml::document::ptr&) override {
        // Null leaves it to the library to make its own element.
        return nullptr;
    }

    std::string mBase;
    Size mView;
    Resources mResources;
    std::set<std::string> mImported;
    std::map<std::string, Bitmap> mPictures;
    std::vector<Font> mFonts;
    Canvas* mCanvas = nullptr;
    Rect mPaintedArea;
    // Must stand before the tree: members are destroyed in reverse order, so the tree goes while
    // its context, fonts and pictures still exist.
    litehtml::context mContext;
    litehtml::document::ptr mTree;
};

WebPage::WebPage(const std::string& html, const std::string& address, Size view, const Resources& resources)
    : mDocument(std::make_unique<Document>(html, address, view, resources)) {}

// Defined here because destroying the document needs its full type, which only this file has.
WebPage::~WebPage() = default;

std::string WebPage::resolve(const std::string& reference, const std::string& base) {
    const CurlLibrary& library = curl();
    const std::unique_ptr<CURLU, decltype(library.url_cleanup)> url(library.url(), library.url_cleanup);
    char* whole = nullptr;
    // The base must be set first, since curl then reads a relative reference against the address
    // it holds: with /a/b.html held, c.png leads to /a/c.png. Any step that fails gives "".
    if (reference.empty() || library.url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
        library.url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK ||
        library.url_get(url.get(), CURLUPART_URL, &whole, 0) != CURLUE_OK) {
        return {};
    }
    // Curl allocated the string, so its own function must free it, on either way out.
    const std::unique_ptr<char, decltype(library.free)> held(whole, library.free);
    // An address that resolves well but is not a web address counts as none, both for links and
    // for resources.
    return Device::isWebAddress(whole) ? whole : "";
}

const std::set<std::string>& WebPage::missingResources() const {
    return mDocument->missing;
}

double WebPage::height() const {
    return mDocument->height();
}

const std::string& WebPage::text() const {
    return mDocument->words;
}

std::string WebPage::linkAt(Point point) {
    return mDocument->linkAt(point);
}

void WebPage::paint(Canvas& canvas, const Rect& area) {
    mDocument->paint(canvas, area);
}
