// The engine's XML model: what it writes, what it reads back, and where it says a text is broken.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/xml.h"

namespace {

using engine::ParseXml;
using engine::WriteXml;
using engine::XmlElement;

// A root with attributes out of alphabetical order, nested and empty children, text and every
// character the writer must escape.
XmlElement MakeSample() {
    // SetAttribute and AppendChild return references, which is what lets the calls below chain and
    // fill in a child after it is attached. The value of a also holds a two-byte and a four-byte
    // UTF-8 character, which must pass through unescaped.
    XmlElement root("save");
    root.SetAttribute("z", "last letter first").SetAttribute("a", "<&\"'>\n\tend \xC3\xA9\xF0\x9F\x98\x80");
    XmlElement& list = root.AppendChild("list");
    list.AppendChild("entry").SetAttribute("n", "1");
    list.AppendChild("entry").SetAttribute("n", "-2");
    root.AppendChild("note").SetText("a < b & c > d");
    root.AppendChild("empty");
    return root;
}

// The tree as text that names every part, so a failed comparison shows what differs. Built and
// parsed trees read alike, so one describer serves both.
template <class Element>
std::string Describe(const Element& e) {
    // Appended piece by piece: GCC 12 sees a false overlap in "literal" + std::string at -O2.
    std::string out(e.name());
    out.append("(");
    // Attributes are listed in stored order, not sorted, so a change of order also fails a
    // comparison.
    for (const auto& a : e.attributes()) out.append(a.name).append("=[").append(a.value).append("]");
    out.append(" text=[").append(e.text()).append("]");
    for (const auto& c : e.children()) out.append(" ").append(Describe(c));
    return out.append(")");
}

TEST(XmlTest, WritesRawTextWithNoDeclarationAndEscapes) {
    // Escaping depends on the place: in an attribute the double quote is escaped while ' and >
    // stay, but in text > becomes &gt;. Newline and tab are written as character references
    // because an XML reader turns raw ones in an attribute into spaces.
    EXPECT_EQ(
        WriteXml(MakeSample()),
        "<save z=\"last letter first\" a=\"&lt;&amp;&quot;'>&#10;&#09;end \xC3\xA9\xF0\x9F\x98\x80\">"
        "<list><entry n=\"1\"/><entry n=\"-2\"/></list><note>a &lt; b &amp; c &gt; d</note><empty/></save>");
}

TEST(XmlTest, WhatIsWrittenReadsBackTheSame) {
    const XmlElement sample = MakeSample();
    // The describer covers names, attributes, text and children, so equal strings mean the whole
    // tree survived the trip.
    const engine::XmlParseResult parsed = ParseXml(WriteXml(sample));
    ASSERT_TRUE(parsed.ok()) << parsed.error.Message();
    EXPECT_EQ(Describe(parsed.root), Describe(sample));
}

TEST(XmlTest, ReadsWhatOtherWritersMayAdd) {
    const engine::XmlParseResult parsed = ParseXml(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!-- made by hand -->\r\n"
        "<root b='single' a=\"&#x41;&lt;\" b=\"repeated\">\r\n"
        "  <child>one<![CDATA[<two>]]>three<?hint?><!-- gone --></child>\r\n"
        "  <child/>\r\n  <other>  </other>\r\n"
        "</root>\r\n<second/>");
    ASSERT_TRUE(parsed.ok()) << parsed.error.Message();
    // The text on both sides of the CDATA section, the hint and the comment joins into one run,
    // and &#x41; becomes A. The second top-level element is left out without making the parse
    // fail.
    EXPECT_EQ(Describe(parsed.root),
              "root(b=[single]a=[A<] text=[] child( text=[one<two>three]) child( text=[]) "
              "other( text=[]))")
        << "the first top-level element; comments, hints and blank runs dropped; a repeated attribute "
           "keeps its first value";
}

TEST(XmlTest, BuildsChildrenAndAttributesInPlace) {
    XmlElement root("root");
    XmlElement& first = root.AppendChild("item");
    // Enough appends to make a plain growing array move its elements, which would leave the
    // reference first dangling.
    for (int i = 0; i < 64; ++i) root.AppendChild(i % 2 ? "item" : "other");
    first.SetAttribute("id", "first").SetAttribute("x", "1").SetAttribute("id", "renamed");

    // 64 from the loop and the one appended before it.
    ASSERT_EQ(root.children().size(), 65u);
    EXPECT_EQ(&root.children().front(), &first) << "an appended child stays where it was";

    ASSERT_EQ(first.attributes().size(), 2u) << "setting an attribute again replaces it in its place";
    EXPECT_EQ(first.attributes()[0].name, "id");
    EXPECT_EQ(first.attributes()[0].value, "renamed");
    EXPECT_EQ(first.attributes()[1].name, "x");
    EXPECT_EQ(WriteXml(XmlElement("e").SetAttribute("empty", "")), "<e empty=\"\"/>") << "present, and empty";
}

TEST(XmlTest, ParsedNodesLookUpInPlace) {
    engine::XmlParseResult kept;
    {
        const engine::XmlParseResult parsed =
            ParseXml("<root id=\"first\" id=\"second\"><item n=\"1\"/><other/><item n=\"2\">x</item></root>");
        // The original result is destroyed at the end of this block, so the lookups below work
        // only if the copy keeps the parsed data alive.
        kept = parsed;  // the nodes live as long as any copy of the result
    }
    ASSERT_TRUE(kept.ok());
    const engine::XmlNode root = kept.root;
    EXPECT_EQ(root.Attribute("id"), "first") << "of a repeated attribute the first stands";
    // A missing attribute is nullopt, which keeps it apart from one that is present with an empty
    // value.
    EXPECT_EQ(root.Attribute("missing"), std::nullopt);
    EXPECT_EQ(root.Child("item").Attribute("n"), "1");
    const std::vector<engine::XmlNode> items = root.Children("item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].text(), "x");
    EXPECT_EQ(root.children().size(), 3u);

    // A failed lookup gives an empty node that still answers every call here with nothing, so
    // lookups can be chained without a check at each step.
    const engine::XmlNode none = root.Child("none");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.Attribute("n"), std::nullopt);
    EXPECT_FALSE(none.Child("item"));
    EXPECT_TRUE(none.Children("item").empty());
    EXPECT_FALSE(engine::XmlParseResult{}.ok());
}

TEST(XmlTest, BrokenTextNamesWhereItBreaks) {
    struct Case {
        const char* name;
        std::string text;
        // The offset counts bytes from 0, while line and column count from 1.
        size_t offset;
        size_t line;
        size_t column;
    };
    // For a wrong end tag the place is its name, not its bracket. In the three-line text the first
    // line takes 4 bytes and the second 12, so the third starts at 16; two spaces and "</" put c
    // at offset 20, column 5. A text without an element breaks at its end, as with the 16-byte
    // comment.
    const Case cases[] = {
        {"empty", "", 0, 1, 1},
        {"only a comment", "<!-- nothing -->", 16, 1, 17},
        {"end tag of another element", "<a><b></a>", 8, 1, 9},
        {"wrong end tag on the third line", "<a>\n  <b x=\"1\">\n  </c>\n</a>", 20, 3, 5},
        {"unquoted attribute", "<a x=1/>", 5, 1, 6},
        {"name starting with a digit", "<1a/>", 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::XmlParseResult parsed = ParseXml(c.text);
        ASSERT_FALSE(parsed.ok());
        EXPECT_FALSE(parsed.error.description.empty());
        EXPECT_EQ(parsed.error.offset, c.offset);
        EXPECT_EQ(parsed.error.line, c.line);
        EXPECT_EQ(parsed.error.column, c.column);
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the line and column.
        EXPECT_EQ(parsed.error.Message().rfind("line " + std::to_string(c.line) + ", column ", 0), 0u);
    }
}

TEST(XmlTest, RefusesNestingPastTheLimitWithoutRecursingIntoIt) {
    const auto nested = [](size_t depth) {
        std::string text;
        for (size_t i = 0; i < depth; ++i) text += "<e>";
        for (size_t i = 0; i < depth; ++i) text += "</e>";
        return text;
    };
    EXPECT_TRUE(ParseXml(nested(engine::kXmlMaxDepth)).ok());
    const engine::XmlParseResult deep = ParseXml(nested(engine::kXmlMaxDepth + 1));
    ASSERT_FALSE(deep.ok());
    // Each "<e>" takes three bytes, so the first element too deep opens at 3 * kXmlMaxDepth and
    // its name is one byte further.
    EXPECT_EQ(deep.error.offset, 3 * engine::kXmlMaxDepth + 1) << "at the name of the first element too deep";
    // The number is spelled out here, so a change of kXmlMaxDepth has to be made in this text too.
    EXPECT_NE(deep.error.description.find("nested deeper than 256"), std::string::npos);
    // A parser that went down a call per element before checking the depth could run out of stack
    // here.
    EXPECT_FALSE(ParseXml(nested(100'000)).ok());
}

}  // namespace
