/*
 * Checks that elements, attributes and CDATA read as expected, that missing children can be read
 * through to a fallback, and that errors name their line.
 */
#include "core/xml.h"

#include <gmock/gmock.h>

TEST(Xml, ReadsElementsAndNamesTheLineAtFault) {
    const XmlNode root = XmlNode::parse("<r><a x='1.5'> <![CDATA[<b>]]> </a><a/></r>");
    EXPECT_EQ(root.child("a").text, "<b>");
    EXPECT_EQ(root.child("a").number("x"), 1.5);
    EXPECT_EQ(root.child("no").child("such").number("x", 4), 4);
    EXPECT_THAT([] { XmlNode::parse("<r>\n<a></r>"); },
                testing::ThrowsMessage<XmlNode::Error>(testing::StartsWith("line 2")));
}
