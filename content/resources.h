#pragma once
// Files carried inside the binary: content tables, artwork and fonts.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace md {

struct Resource {
  std::string_view name;  // "content/en/readings.json", "assets/dial.svg", "fonts/body.ttf"
  std::string_view bytes;
};

// The embedded file of that name, or none.
std::optional<std::string_view> embeddedResource(std::string_view name);
// Every embedded file, in build order.
std::span<const Resource> embeddedResources();

}  // namespace md
