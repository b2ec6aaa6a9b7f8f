#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
}

namespace cc {

class XmlDocument;

// An element of a parsed document, or none (a child that isn't there). A
// view: valid while its document lives.
class XmlElement {
 public:
  XmlElement() = default;

  explicit operator bool() const { return node_ != nullptr; }
  std::string_view name() const;
  // The first child element of that name (exact, case-sensitive); none when
  // there is no such child or this element is none.
  XmlElement child(std::string_view name) const;
  // The attribute's value as written (entities resolved); nullopt when the
  // element has no attribute of that name.
  std::optional<std::string_view> attribute(std::string_view name) const;

 private:
  friend class XmlDocument;
  explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}

  pugi::xml_node_struct* node_ = nullptr;
};

// A document read from text the game got from outside. Only elements and
// attributes are read: no DTD, entity definitions or external references are
// ever processed, and nothing is fetched.
class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  // Never throws; a text that is not a well-formed document gives a document
  // without elements and the parser's reason in error().
  static XmlDocument parse(std::string_view text);

  bool parsed() const { return error_.empty(); }
  // Empty when the text was a document; else why not and where, e.g.
  // "Start-end tags mismatch at offset 120".
  const std::string& error() const { return error_; }
  // The document's root element when it has this name, else none.
  XmlElement root(std::string_view name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace cc
