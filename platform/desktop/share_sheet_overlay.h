#pragma once
// The share sheet as one of the window's overlays: while it shows, it takes every touch,
// Back and typed text, and is drawn over the app standing still beneath it.
#include <cstdint>
#include <memory>

#include "platform/desktop/share_panel.h"
#include "platform/desktop/share_panel_painter.h"
#include "platform/sdl/window/overlay.h"

namespace md::sdl {

class ShareSheetOverlay : public Overlay {
 public:
  explicit ShareSheetOverlay(SharePanel& panel) : panel_(panel) {}

  void poll() override { panel_.poll(); }
  bool touchBegin(double x, double y) override { return panel_.touchBegin(x, y); }
  void touchEnd(double x, double y) override { panel_.touchEnd(x, y); }
  bool back() override { return panel_.back(); }
  bool holdsApp() const override { return panel_.visible(); }
  std::uint64_t version() const override { return panel_.version(); }
  void drawOver(SDL_Renderer* renderer, const Letterbox& box) override;

 private:
  SharePanel& panel_;
  std::unique_ptr<SharePanelPainter> painter_;
  SDL_Renderer* paintingOn_ = nullptr;
};

}  // namespace md::sdl
