#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One attribute of an element, as written: `name="value"`.
struct XmlAttribute {
    std::string name;
    std::string value;
};

/// One element of an XML document to write (WriteXml): its name, its attributes in order, its child
/// elements in order, and the character data directly inside it. Parsed documents are read through
/// XmlNode instead.
/// @warning Text and child elements are kept apart: the text is written before the children.
class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    const std::vector<XmlAttribute>& attributes() const { return attributes_; }
    /// Sets the first attribute called `name`, or appends one after the others.
    XmlElement& SetAttribute(std::string_view name, std::string_view value);

    /// Every child element; a reference to one stays valid while more are appended.
    const std::list<XmlElement>& children() const { return children_; }
    /// Appends an empty child element called `name` and returns it.
    XmlElement& AppendChild(std::string name);

    /// The character data directly inside the element, references resolved; written before the
    /// children.
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string name_;
    std::vector<XmlAttribute> attributes_;
    std::list<XmlElement> children_;
    std::string text_;
};

/// Where and why a text is not an XML document.
struct XmlParseError {
    /// Bytes from the start of the text.
    std::size_t offset = 0;
    /// 1-based line and column (in bytes) of `offset`.
    std::size_t line = 1;
    std::size_t column = 1;
    std::string description;

    /// "line 3, column 14: <description>".
    std::string Message() const;
};

/// One element of a parsed document, read where it lies: a handle as cheap to copy as a pointer,
/// valid while the XmlParseResult that gave it lives. A default one is no element and reads as
/// empty everywhere.
class XmlNode {
public:
    XmlNode() = default;

    explicit operator bool() const { return node_ != nullptr; }

    std::string_view name() const;
    /// The attributes in document order; of a repeated name the first stands.
    std::vector<XmlAttribute> attributes() const;
    /// The value of the first attribute called `name`, or nothing when there is none.
    std::optional<std::string_view> Attribute(std::string_view name) const;

    /// Every child element, in order.
    std::vector<XmlNode> children() const;
    /// The first child element called `name`, or no element.
    XmlNode Child(std::string_view name) const;
    /// The child elements called `name`, in order.
    std::vector<XmlNode> Children(std::string_view name) const;

    /// The character data directly inside the element, references resolved.
    std::string text() const;

private:
    friend struct XmlNodeAccess;
    explicit XmlNode(void* node) : node_(node) {}

    void* node_ = nullptr;  // the parser's own node
};

/// The outcome of ParseXml: the root element, or the error. The result owns the parsed document;
/// every XmlNode taken from it stays valid while the result (or a copy of it) lives.
struct XmlParseResult {
    XmlNode root;
    XmlParseError error;

    bool ok() const { return static_cast<bool>(root); }

private:
    friend struct XmlNodeAccess;
    std::shared_ptr<const void> document_;
};

/// Elements nested deeper than this are refused: code that walks a tree recurses over its depth.
inline constexpr std::size_t kXmlMaxDepth = 256;

/// Parses UTF-8 text. The root is the first top-level element. References are resolved, line ends
/// become '\n', tabs and line ends inside attribute values become spaces (written as references they
/// stay), and a run of character data that is only blanks is dropped.
XmlParseResult ParseXml(std::string_view text);

/// `root` as UTF-8 text with no declaration and no indentation: `<a x="1"><b/></a>`. Special
/// characters are written as references, so ParseXml gives the same element back.
std::string WriteXml(const XmlElement& root);

}  // namespace engine
