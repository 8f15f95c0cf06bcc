#pragma once
// A text painter on a small software renderer, for the tests that check how text is laid out.
#include <memory>

#include "platform/sdl/text/font_cache.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text/text_painter.h"
#include "stage/element.h"
#include "tests/platform/sdl_test_session.h"

namespace md::sdl::testkit {

class TextPainterTest : public SdlTest {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    target.reset(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
    renderer.reset(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(renderer);
    painter = std::make_unique<TextPainter>(renderer.get(), fonts);
  }
  // An element's text painted in its own box at scale 1.
  PaintedText paint(const Element& e) {
    TextRequest r;
    r.text = e.text;
    r.style = e.style;
    r.boxWidth = e.width;
    r.boxHeight = e.height;
    return painter->paintSurface(r, 1.0);
  }
  SurfacePtr target;
  RendererPtr renderer;
  FontCache fonts;
  std::unique_ptr<TextPainter> painter;
};

}  // namespace md::sdl::testkit
