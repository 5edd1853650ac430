/*
 * Reads XML through light handles on pugixml's nodes, and writes it from a separate tree of
 * XmlElement values. ParseXml loads the text, turns a failed load or too deep nesting into an
 * error with line and column, and otherwise stores the document in the result beside the root
 * handle. XmlNode's readers then walk that document on each call and keep nothing themselves.
 * Writing is one recursive pass that appends to a single string.
 */
#include "engine/core/xml.h"

#include <algorithm>

#include <pugixml.hpp>

namespace engine {
namespace {

// pugixml's raw writer's escapes, byte for byte, so a save reads and checksums the same whichever of
// the two wrote it: in text & < > and control characters other than tab and line ends; in attribute values
// & < " and every control character (line ends and tabs too, so they survive a read).
void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                if (attribute)
                    out += '>';
                else
                    out += "&gt;";
                break;
            case '"':
                if (attribute)
                    out += "&quot;";
                else
                    out += '"';
                break;
            default: {
                // Unsigned, because where char is signed the bytes of non-ASCII UTF-8 characters
                // are negative and would pass for control codes. Codes below 32 fit two digits, so
                // a tab in an attribute becomes "&#09;".
                const auto code = static_cast<unsigned char>(c);
                if (code < 32 && (attribute || (c != '\t' && c != '\n' && c != '\r'))) {
                    out += "&#";
                    out += static_cast<char>('0' + code / 10);
                    out += static_cast<char>('0' + code % 10);
                    out += ';';
                } else {
                    out += c;
                }
            }
        }
    }
}

// Recurses once per level of nesting. Names are written as they stand, so they must already be
// valid XML names; attribute values and text are escaped.
void Write(const XmlElement& element, std::string& out) {
    out += '<';
    out += element.name();
    for (const XmlAttribute& a : element.attributes()) {
        out += ' ';
        out += a.name;
        out += "=\"";
        AppendEscaped(out, a.value, true);
        out += '"';
    }
    if (element.text().empty() && element.children().empty()) {
        out += "/>";
        return;
    }
    out += '>';
    AppendEscaped(out, element.text(), false);
    for (const XmlElement& child : element.children()) Write(child, out);
    out += "</";
    out += element.name();
    out += '>';
}

XmlParseError ErrorAt(std::string_view text, std::size_t offset, std::string description) {
    XmlParseError e;
    e.offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, e.offset);
    e.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    e.column = 1 + (lineStart == std::string_view::npos ? e.offset : e.offset - lineStart - 1);
    e.description = std::move(description);
    return e;
}

}  // namespace

// The bridge between our handles and pugixml's nodes, which only this file knows.
struct XmlNodeAccess {
    static pugi::xml_node Of(XmlNode node) {
        return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node.node_));
    }
    static XmlNode Make(pugi::xml_node node) { return node ? XmlNode(node.internal_object()) : XmlNode(); }
    // The shared pointer loses its type here but keeps its deleter, so the document is still
    // destroyed as a pugixml document when the last copy of the result goes.
    static void Keep(XmlParseResult& result, std::shared_ptr<const pugi::xml_document> document) {
        result.document_ = std::move(document);
    }
};

namespace {

// The offset of the first element nested deeper than kXmlMaxDepth, walked without recursing.
std::optional<std::size_t> FirstTooDeep(pugi::xml_node top) {
    pugi::xml_node node = top;
    // The root has depth 1, so with a limit of 256 an element at depth 257 is the first refused. A
    // null root has no children and ends the walk at once.
    std::size_t depth = 1;
    while (true) {
        if (node.type() == pugi::node_element && depth > kXmlMaxDepth)
            return static_cast<std::size_t>(node.offset_debug());
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        // Climbs until a sibling is left to visit, taking back one level per parent. Stopping at
        // top keeps the walk inside the root element and away from its siblings.
        while (node != top && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == top) return std::nullopt;
        node = node.next_sibling();
    }
}

template <class Keep>
std::vector<XmlNode> ChildElements(XmlNode parent, Keep keep) {
    std::vector<XmlNode> found;
    for (pugi::xml_node c = XmlNodeAccess::Of(parent).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && keep(c)) found.push_back(XmlNodeAccess::Make(c));
    return found;
}

}  // namespace

std::string_view XmlNode::name() const { return XmlNodeAccess::Of(*this).name(); }

std::vector<XmlAttribute> XmlNode::attributes() const {
    std::vector<XmlAttribute> all;
    for (pugi::xml_attribute a = XmlNodeAccess::Of(*this).first_attribute(); a; a = a.next_attribute()) {
        // XML allows an attribute once; of a repeated one the first stands.
        const std::string_view name = a.name();
        if (std::none_of(all.begin(), all.end(), [&](const XmlAttribute& seen) { return seen.name == name; }))
            all.push_back({std::string(name), a.value()});
    }
    return all;
}

// An attribute with an empty value gives an empty view, a missing one gives nothing. The view
// points into the parsed document, so it must not outlive it.
std::optional<std::string_view> XmlNode::Attribute(std::string_view name) const {
    for (pugi::xml_attribute a = XmlNodeAccess::Of(*this).first_attribute(); a; a = a.next_attribute())
        if (a.name() == name) return std::string_view(a.value());
    return std::nullopt;
}

std::vector<XmlNode> XmlNode::children() const {
    return ChildElements(*this, [](pugi::xml_node) { return true; });
}

XmlNode XmlNode::Child(std::string_view name) const {
    for (pugi::xml_node c = XmlNodeAccess::Of(*this).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && c.name() == name) return XmlNodeAccess::Make(c);
    return {};
}

std::vector<XmlNode> XmlNode::Children(std::string_view name) const {
    return ChildElements(*this, [&](pugi::xml_node c) { return c.name() == name; });
}

std::string XmlNode::text() const {
    // Joins the runs that child elements separate: "<a>x<b>z</b>y</a>" gives "xy", without the
    // child's own text.
    std::string text;
    for (pugi::xml_node c = XmlNodeAccess::Of(*this).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
    return text;
}

// Replacing a value leaves the attribute at its place in the order. This returns the element
// itself, while AppendChild returns the new child, so calls chained after that one act on the
// child.
XmlElement& XmlElement::SetAttribute(std::string_view name, std::string_view value) {
    for (XmlAttribute& a : attributes_)
        if (a.name == name) {
            a.value = value;
            return *this;
        }
    attributes_.push_back({std::string(name), std::string(value)});
    return *this;
}

XmlElement& XmlElement::AppendChild(std::string name) { return children_.emplace_back(std::move(name)); }

std::string XmlParseError::Message() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + description;
}

XmlParseResult ParseXml(std::string_view text) {
    auto doc = std::make_shared<pugi::xml_document>();
    // load_buffer parses a private copy, so the caller's text need not outlive this call.
    const pugi::xml_parse_result parsed =
        doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    XmlParseResult result;
    if (!parsed) {
        result.error = ErrorAt(text, static_cast<std::size_t>(parsed.offset), parsed.description());
        return result;
    }
    const pugi::xml_node top = doc->document_element();
    // Checked before root is set, so a refused document leaves root empty and ok() false, as a
    // failed load does.
    if (auto deep = FirstTooDeep(top)) {
        result.error =
            ErrorAt(text, *deep, "elements are nested deeper than " + std::to_string(kXmlMaxDepth));
        return result;
    }
    result.root = XmlNodeAccess::Make(top);
    // Only ownership moves; the nodes stay where they are, so the root handle made above remains
    // valid.
    XmlNodeAccess::Keep(result, std::move(doc));
    return result;
}

std::string WriteXml(const XmlElement& root) {
    std::string text;
    Write(root, text);
    return text;
}

}  // namespace engine
