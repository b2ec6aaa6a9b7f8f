#include "platform/xml/XmlDocument.h"

#include <pugixml.hpp>

namespace cc {

namespace {

pugi::xml_node nodeOf(pugi::xml_node_struct* node) {
  return pugi::xml_node(node);
}

// Plain elements and attributes with their entities resolved; DOCTYPE is
// skipped whole, so nothing in it can define or pull in anything.
constexpr unsigned kParseOptions = pugi::parse_default & ~pugi::parse_doctype;

}  // namespace

struct XmlDocument::Impl {
  pugi::xml_document document;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::parse(std::string_view text) {
  XmlDocument parsed;
  // load_buffer copies the text, so the document owns what its views see.
  const pugi::xml_parse_result result = parsed.impl_->document.load_buffer(
      text.data(), text.size(), kParseOptions, pugi::encoding_auto);
  if (!result) {
    parsed.error_ = std::string(result.description()) + " at offset " +
                    std::to_string(static_cast<long long>(result.offset));
    // Whatever was read up to the error is dropped: a broken document has no
    // elements at all.
    parsed.impl_->document.reset();
  }
  return parsed;
}

XmlElement XmlDocument::root(std::string_view name) const {
  if (!impl_) return {};
  const pugi::xml_node element = impl_->document.document_element();
  if (!element || name != element.name()) return {};
  return XmlElement(element.internal_object());
}

std::string_view XmlElement::name() const {
  return node_ ? std::string_view(nodeOf(node_).name()) : std::string_view();
}

XmlElement XmlElement::child(std::string_view name) const {
  if (!node_) return {};
  for (pugi::xml_node child = nodeOf(node_).first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && name == child.name()) {
      return XmlElement(child.internal_object());
    }
  }
  return {};
}

std::optional<std::string_view> XmlElement::attribute(std::string_view name) const {
  if (!node_) return std::nullopt;
  for (pugi::xml_attribute attribute = nodeOf(node_).first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    if (name == attribute.name()) return std::string_view(attribute.value());
  }
  return std::nullopt;
}

}  // namespace cc
