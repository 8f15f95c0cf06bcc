#include "platform/desktop/share_sheet_overlay.h"

namespace md::sdl {

void ShareSheetOverlay::drawOver(SDL_Renderer* renderer, const Letterbox& box) {
  // The painter's textures belong to one renderer.
  if (!painter_ || paintingOn_ != renderer) {
    painter_ = std::make_unique<SharePanelPainter>(renderer);
    paintingOn_ = renderer;
  }
  painter_->draw(panel_, box);
}

}  // namespace md::sdl
