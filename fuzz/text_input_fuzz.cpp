// A focused name input fed any bytes: typed, composed and erased (by clusters, or by code
// points as the browser's field tells its edits) in any order.
#include "entry/name_input.h"
#include "fuzz/fuzz_input.h"
#include "stage/stage.h"
#include "text/utf8.h"

using namespace md;
using md::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  md::fuzz::Input in(data, size);
  Stage stage;
  Element& field = stage.root().add("name1");
  field.isInput = true;
  field.width = 800;
  field.height = 96;
  field.inputFilter = [](std::string_view text) { return capitalLetters(text); };
  stage.focus(&field);
  while (!in.empty()) {
    switch (in.byte() % 7) {
      case 0: stage.backspace(); break;
      case 1: stage.setComposition(in.text(64)); break;
      case 2: stage.keyDown(Key::Backspace); break;
      case 3: stage.removeLastCodePoints(in.byte() % 8); break;
      default: stage.typeText(in.text(256)); break;
    }
    require(isValidUtf8(field.text), "the field holds broken UTF-8");
    require(isValidUtf8(field.composition), "the composition holds broken UTF-8");
    require(field.text.find_first_of("\r\n") == std::string::npos, "the field holds a line break");
  }
  // Erasing every cluster empties the field, one step at a time.
  for (std::size_t guard = field.text.size() + 1; !field.text.empty(); --guard) {
    require(guard > 0, "backspace does not shorten the text");
    stage.backspace();
  }
  return 0;
}
