#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// One element of an XML document, with everything below it.
struct XmlNode {
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// The document's root element. Throws `XmlNode::Error`, which names the line at fault.
    static XmlNode parse(std::string_view document);

    std::string name;
    /// The element's own character data, trimmed.
    std::string text;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlNode> children;

    /// False for the empty node that stands in for a missing child.
    explicit operator bool() const { return !name.empty(); }

    /// The first child of that name, or an empty node, so that look-ups can be chained.
    const XmlNode& child(std::string_view childName) const;
    std::vector<const XmlNode*> childrenNamed(std::string_view childName) const;

    bool hasAttribute(std::string_view key) const;
    std::string attribute(std::string_view key, std::string_view fallback = {}) const;
    /// The attribute as a number; the fallback when it is missing or is no number.
    double number(std::string_view key, double fallback = 0) const;
};
