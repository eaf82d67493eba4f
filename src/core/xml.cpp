/*
 * Turns XML text into a tree of XmlNode values and answers look-ups on it. Parsing copies names,
 * attributes and text out of pugixml's document, which ends with the call, so the tree stands by
 * itself. Look-ups scan in document order: the first of several equal names wins, and a missing
 * one gives an empty node or the fallback.
 */
#include "core/xml.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "core/strings.h"

namespace {

constexpr int kDeepestNesting = 200;

// The root has depth 0, so an element at depth 200 still passes and one at 201 throws. Without the
// limit, the document would decide how deep this recursion goes.
XmlNode convert(const pugi::xml_node& element, int depth) {
    if (depth > kDeepestNesting) throw XmlNode::Error("nested too deeply");
    XmlNode node{.name = element.name()};
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        node.attributes.emplace_back(attribute.name(), attribute.value());
    }
    std::string text;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element) {
            node.children.push_back(convert(child, depth + 1));
        } else {
            // Text on both sides of a child element is joined: "a", a child and "c" give "ac".
            text += child.value();
        }
    }
    node.text = trim(text);
    return node;
}

}  // namespace

XmlNode XmlNode::parse(std::string_view document) {
    pugi::xml_document parsed;
    const pugi::xml_parse_result result = parsed.load_buffer(document.data(), document.size());
    if (!result) {
        const auto line = std::ranges::count(document.substr(0, result.offset), '\n') + 1;
        throw Error(concat("line ", line, ": ", result.description()));
    }
    return convert(parsed.document_element(), 0);
}

const XmlNode& XmlNode::child(std::string_view childName) const {
    // Static, because a reference to it is returned.
    static const XmlNode kMissing;
    const auto found = std::ranges::find(children, childName, &XmlNode::name);
    return found == children.end() ? kMissing : *found;
}

std::vector<const XmlNode*> XmlNode::childrenNamed(std::string_view childName) const {
    std::vector<const XmlNode*> found;
    for (const XmlNode& candidate : children) {
        // The pointers lead into `children` and hold only while that vector is unchanged.
        if (candidate.name == childName) found.push_back(&candidate);
    }
    return found;
}

bool XmlNode::hasAttribute(std::string_view key) const {
    return std::ranges::any_of(attributes, [key](const auto& entry) { return entry.first == key; });
}

std::string XmlNode::attribute(std::string_view key, std::string_view fallback) const {
    for (const auto& [known, value] : attributes) {
        if (known == key) return value;
    }
    return std::string(fallback);
}

double XmlNode::number(std::string_view key, double fallback) const {
    const std::string written = attribute(key);
    // An empty attribute counts as missing, while a written "0" gives 0 and not the fallback.
    const double value = written.empty() ? kNaN : textToNumber(written);
    return std::isnan(value) ? fallback : value;
}
