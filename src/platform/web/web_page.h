#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/scene/geometry.h"

class Canvas;

/// An HTML page laid out for a view: HTML and CSS with PNG pictures, and no scripts. It fetches nothing itself.
class WebPage {
public:
    /// The bytes of pictures and style sheets, by their whole addresses.
    using Resources = std::map<std::string, std::string>;

    WebPage(const std::string& html, const std::string& address, Size view, const Resources& resources);
    ~WebPage();

    /// A reference as a whole address; "" unless that is an http or https one.
    static std::string resolve(const std::string& reference, const std::string& base);

    /// What the page asked for and was not given.
    const std::set<std::string>& missingResources() const;
    /// At least the view's.
    double height() const;
    /// The words of the page, on one line.
    const std::string& text() const;
    /// The whole address of the link at a point, or "".
    std::string linkAt(Point point);
    void paint(Canvas& canvas, const Rect& area);

private:
    class Document;
    std::unique_ptr<Document> mDocument;
};
