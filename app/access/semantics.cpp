/*
 * Builds, compares and writes out the nodes that describe what is on screen. Screens append their
 * nodes with addNode, Accessibility::refresh compares the fresh list with the last one through
 * operator==, and semanticsJson turns the result into JSON in list order. Nothing here keeps state
 * between calls.
 */
#include "app/access/semantics.h"

#include <nlohmann/json.hpp>

namespace md {
namespace {

// Indexed by the Role's number, so the order must match the enum: Role::Slider is 2 and gives
// "slider".
constexpr std::string_view kRoleNames[] = {"button", "textfield", "slider", "text", "heading", "page"};

bool sameBox(const Element::Box& a, const Element::Box& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

nlohmann::ordered_json optionalNumber(const std::optional<std::int64_t>& v) {
  return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

}  // namespace

std::string_view roleName(Role role) { return kRoleNames[static_cast<std::size_t>(role)]; }

bool takesFocus(Role role) { return role != Role::Text && role != Role::Heading; }

// A field missing here could change without refresh raising the generation. Boxes compare exactly,
// so the slightest move counts as a change.
bool SemanticNode::operator==(const SemanticNode& o) const {
  return role == o.role && id == o.id && label == o.label && value == o.value && minimum == o.minimum &&
         maximum == o.maximum && valueText == o.valueText && enabled == o.enabled && current == o.current &&
         sameBox(box, o.box) && owner == o.owner;
}

// The reference points into the vector, so set the remaining fields before adding another node,
// which may move them all. The owner stays 0 until refresh fills it in.
SemanticNode& addNode(std::vector<SemanticNode>& nodes, Role role, const Element& e, std::string label) {
  SemanticNode& n = nodes.emplace_back();
  n.role = role;
  n.id = e.name;
  n.label = std::move(label);
  n.box = e.stageBounds();
  return n;
}

// Searches depth first, each child's own text before its descendants; the text of `e` itself is
// not considered.
std::string captionOf(const Element& e) {
  for (const auto& c : e.children()) {
    if (c->hasText && !c->text.empty()) return c->text;
    if (std::string inner = captionOf(*c); !inner.empty()) return inner;
  }
  return {};
}

void semanticsJson(const Semantics& s, nlohmann::ordered_json& out) {
  nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
  for (const SemanticNode& n : s.nodes) {
    nlohmann::ordered_json j{{"role", roleName(n.role)}, {"id", n.id}, {"label", n.label}};
    if (n.role == Role::Slider) {
      j["value"] = optionalNumber(n.value);
      j["min"] = optionalNumber(n.minimum);
      j["max"] = optionalNumber(n.maximum);
    }
    if (n.role == Role::Slider || n.role == Role::TextField) j["valueText"] = n.valueText;
    j["enabled"] = n.enabled;
    j["current"] = n.current;
    j["box"] = {n.box.left, n.box.top, n.box.right, n.box.bottom};
    nodes.push_back(std::move(j));
  }
  out["generation"] = s.generation;
  out["focus"] = s.focus;
  out["announcement"] = {{"serial", s.announcement.serial}, {"text", s.announcement.text}};
  out["nodes"] = std::move(nodes);
}

}  // namespace md
