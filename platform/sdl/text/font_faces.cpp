#include "platform/sdl/text/font_faces.h"

#include <map>
#include <memory>

#include "content/resources.h"

namespace md::sdl {
namespace {

// Each face handed in lives to the end of the run: fonts opened from it read it lazily.
// A replaced face's bytes are kept too, for the fonts still open on them.
struct HandedIn {
  std::map<std::string, std::string_view, std::less<>> current;
  std::map<unsigned, std::unique_ptr<std::string>> kept;
  unsigned generation = 0;
};

HandedIn& handedIn() {
  static HandedIn faces;
  return faces;
}

}  // namespace

std::optional<std::string_view> faceBytes(std::string_view name) {
  const HandedIn& faces = handedIn();
  if (auto it = faces.current.find(name); it != faces.current.end()) return it->second;
  if (auto bytes = embeddedResource("fonts/" + std::string(name) + ".ttf")) return bytes;
  // A build that embeds a file once for two names names the other in an alias.
  auto alias = embeddedResource("fonts/" + std::string(name) + ".alias");
  if (alias && *alias != name && alias->find('/') == std::string_view::npos)
    if (auto bytes = embeddedResource("fonts/" + std::string(*alias) + ".ttf")) return bytes;
  return std::nullopt;
}

void replaceFace(const std::string& name, std::string bytes) {
  HandedIn& faces = handedIn();
  auto& kept = faces.kept[++faces.generation];
  kept = std::make_unique<std::string>(std::move(bytes));
  faces.current[name] = *kept;
}

unsigned faceGeneration() { return handedIn().generation; }

}  // namespace md::sdl
