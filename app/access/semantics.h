#pragma once
// What a person can perceive and act on in the screen in view, as a screen reader or a
// keyboard needs it: each control's role, label, value and place on the stage. The screens
// describe themselves from their elements and the state; the platforms speak the result.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "stage/element.h"

namespace md {

enum class Role { Button, TextField, Slider, Text, Heading, Page };
enum class SemanticAction { Activate, Increase, Decrease };

// "button", "textfield", "slider", "text", "heading", "page".
std::string_view roleName(Role role);
// Buttons, text fields, sliders and pages take the keyboard's focus; texts are only read.
bool takesFocus(Role role);

struct SemanticNode {
  Role role = Role::Text;
  std::string id;  // the control's element name, stable while its screen is up
  std::string label;
  std::optional<std::int64_t> value, minimum, maximum;  // sliders; none: unbounded
  std::string valueText;  // "MARCH" for the value 3
  bool enabled = true;
  bool current = false;  // the person being entered, the page in view
  Element::Box box{0, 0, 0, 0};
  std::size_t owner = 0;  // which screen described it, to carry out its actions

  bool operator==(const SemanticNode& o) const;
};

// Adds a node for `e` as it stands now: its box on the stage, named after it.
SemanticNode& addNode(std::vector<SemanticNode>& nodes, Role role, const Element& e, std::string label);
// The text of an element's first text descendant (a button's caption); "" when none.
std::string captionOf(const Element& e);

// Words for a screen reader only: the newest one is spoken once, told apart by its serial.
struct Announcement {
  std::uint64_t serial = 0;
  std::string text;
};

struct Semantics {
  std::uint64_t generation = 0;  // grows whenever the nodes, the focus or the announcement change
  std::vector<SemanticNode> nodes;
  std::string focus;  // the id of the node with the keyboard's focus; "" for none
  Announcement announcement;
};

// The description as one JSON object (the replay's `semantics` line, the browser's page).
void semanticsJson(const Semantics& s, nlohmann::ordered_json& out);

}  // namespace md
