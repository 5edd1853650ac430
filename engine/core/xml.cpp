#include "engine/core/xml.h"

#include <algorithm>

#include <pugixml.hpp>

namespace engine {
namespace {

struct StringWriter final : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

void Append(pugi::xml_node parent, const XmlElement& element) {
    pugi::xml_node node = parent.append_child(element.name().c_str());
    for (const XmlAttribute& a : element.attributes())
        node.append_attribute(a.name.c_str()).set_value(a.value.c_str());
    if (!element.text().empty()) node.append_child(pugi::node_pcdata).set_value(element.text().c_str());
    for (const XmlElement& child : element.children()) Append(node, child);
}

// Copies `node` into `out`; the offset of the first element past kXmlMaxDepth when there is one.
std::optional<std::size_t> Copy(pugi::xml_node node, std::size_t depth, XmlElement& out) {
    if (depth > kXmlMaxDepth) return static_cast<std::size_t>(node.offset_debug());
    // XML allows an attribute once; of a repeated one the first stands.
    for (pugi::xml_attribute a : node.attributes())
        if (!out.Attribute(a.name())) out.SetAttribute(a.name(), a.value());
    std::string text;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            if (auto deep = Copy(child, depth + 1, out.AppendChild(child.name()))) return deep;
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    out.SetText(std::move(text));
    return std::nullopt;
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

std::optional<std::string_view> XmlElement::Attribute(std::string_view name) const {
    for (const XmlAttribute& a : attributes_)
        if (a.name == name) return std::string_view(a.value);
    return std::nullopt;
}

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

const XmlElement* XmlElement::Child(std::string_view name) const {
    for (const XmlElement& c : children_)
        if (c.name_ == name) return &c;
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::Children(std::string_view name) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& c : children_)
        if (c.name_ == name) found.push_back(&c);
    return found;
}

std::string XmlParseError::Message() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + description;
}

XmlParseResult ParseXml(std::string_view text) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    XmlParseResult result;
    if (!parsed) {
        result.error = ErrorAt(text, static_cast<std::size_t>(parsed.offset), parsed.description());
        return result;
    }
    const pugi::xml_node top = doc.document_element();
    XmlElement root(top.name());
    if (auto deep = Copy(top, 1, root)) {
        result.error =
            ErrorAt(text, *deep, "elements are nested deeper than " + std::to_string(kXmlMaxDepth));
        return result;
    }
    result.root = std::move(root);
    return result;
}

std::string WriteXml(const XmlElement& root) {
    pugi::xml_document doc;
    Append(doc, root);
    StringWriter writer;
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.text);
}

}  // namespace engine
