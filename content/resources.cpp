/*
 * Finds embedded files by scanning a table linked into the binary; the first exact name match
 * wins, and its bytes are not copied.
 */
#include "content/resources.h"

namespace md::embedded_data {
extern const Resource table[];
extern const std::size_t count;
}  // namespace md::embedded_data

namespace md {

std::span<const Resource> embeddedResources() {
  return {embedded_data::table, embedded_data::count};
}

std::optional<std::string_view> embeddedResource(std::string_view name) {
  for (const Resource& r : embeddedResources())
    if (r.name == name) return r.bytes;
  return std::nullopt;
}

}  // namespace md
