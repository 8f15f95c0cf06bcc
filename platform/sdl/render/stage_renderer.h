#pragma once
// Draws the stage with an SDL renderer: layers back to front, each element before its
// children; SVG artwork and text from caches; the overlays' drawing on top. Draws only
// when what shows differs from the last frame it drew.
//
// What screens can count on:
// - artwork fills the element's box; with no box it shows at the SVG's own size;
// - text is clipped to the box, its lines centred vertically while they fit, else from
//   the top; with no box the text takes its own extent, placed by the anchor;
// - hints and flashes (clips hidden at rest) show only while they play: hints pulse,
//   `fail` fades out over its segment.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/artwork/artwork_ahead.h"
#include "platform/sdl/artwork/artwork_cache.h"
#include "platform/sdl/render/draw_items.h"
#include "platform/sdl/render/frame_painter.h"
#include "platform/sdl/text/font_cache.h"
#include "platform/sdl/window/letterbox.h"
#include "platform/sdl/window/overlay.h"
#include "platform/sdl/text/text_cache.h"
#include "platform/sdl/text/text_painter.h"
#include "platform/sdl/render/turned_copies.h"

namespace md {
class Element;
}

namespace md::sdl {

class StageRenderer : private OverlayCanvas {
 public:
  explicit StageRenderer(SDL_Renderer* renderer);

  // Draws a frame when anything that shows changed, over the last one and only where it
  // differs (whole when the target does not keep the last one); true when it did. The
  // caller presents it.
  bool drawIfChanged(const Element& root, Overlays overlays, const Letterbox& box, bool overLast = true);
  // From now on, with work ahead, a changed frame whose new texts (more than one) take more
  // than `ms` to paint is held back: the screen keeps the last frame, the texts left are
  // painted between frames, and the frame is drawn by a later drawIfChanged, at most
  // kMostHeld frames later. A screen's first frame then costs its texts over several
  // display frames, not one.
  void holdForTexts(double ms) { textBudgetMs_ = ms; }
  static constexpr int kMostHeld = 6;
  // With work ahead, a changed frame that needs a picture still being made elsewhere (a
  // page's worker) is held back until it comes, at most this many frames (about a second),
  // after which the picture is made here as without a worker.
  static constexpr int kMostHeldForPictures = 60;
  // Whether the last drawIfChanged held its frame back.
  bool held() const { return held_ > 0; }
  // Draws a frame into the renderer's target without presenting it.
  void draw(const Element& root, Overlays overlays, const Letterbox& box);
  // The next drawIfChanged draws even if nothing changed (the window was exposed).
  void invalidate() { haveLast_ = false; }
  // The renderer lost its textures: make them again when next needed.
  void dropTextures();

  // From now on every picture of the artwork plan is rasterised ahead of need, in that
  // mode (a worker thread, or slices handed out by workAhead).
  void rasteriseAhead(RasterAhead::Mode mode);
  // Asks for the plan at the scale and skin of the stage as it stands (draw does so too).
  void planAhead(const Element& root, const Letterbox& box);
  // Between frames: gives the work ahead up to `ms` and turns finished pictures into
  // textures while that time lasts; true while any work remains.
  bool workAhead(double ms);
  RasterAhead* ahead() { return ahead_ ? &ahead_->raster() : nullptr; }

  long frames() const { return frames_; }
  // Frames drawn or held back: moves whenever the stage changed.
  long framesChanged() const { return framesChanged_; }
  // The window pixels the last frame drew (the whole stage for a full frame; empty when
  // nothing changed): a window presents only these.
  const SDL_Rect& changed() const { return changed_; }
  bool wasWhole() const { return wasWhole_; }
  const ArtworkCache& artwork() const { return artwork_; }
  const TurnedCopies& turned() const { return turned_; }

  static std::uint64_t signature(const Element& root, Overlays overlays, const Letterbox& box);

 private:
  struct Placement {
    SDL_FRect rect;      // window pixels, before rotation
    SDL_FPoint pivot;    // within rect
    double angle;        // degrees clockwise
  };
  // Whether e shows, with the opacity it shows at and its swell while a hint pulses.
  bool shows(const Element& e, double& alpha, double& grow) const;
  // The last element drawn whose opaque artwork covers the whole stage at full opacity.
  const Element* findCover(const Element& root);
  void collectCovers(const Element& e, double alpha);
  // The artwork file of e and its size on the stage, without rasterising it.
  bool artworkBox(const Element& e, std::string& file, double& w, double& h);
  // `what`, when given, receives what the picture is: its file, skin and pixel size.
  Artwork artworkAt(const Element& e, const std::string& file, double w, double h, std::uint64_t* what = nullptr);
  // Whether the frame in progress is held back for e's picture, still on its way.
  bool waitsForPicture(const Element& e, const std::string& file, double w, double h);
  void drawElement(const Element& e, double alpha);
  void drawArtwork(const Element& e, double alpha, double grow);
  bool overlapsStage(const Placement& p) const;
  // `covered`: under the cover, so it is only kept or painted for later.
  void drawText(const Element& e, double alpha, bool covered);
  // What the overlays draw into the frame.
  void fill(const StageRect& r, std::uint32_t rgb, Uint8 alpha) override;
  void label(const std::string& text, const StageRect& r, double size, std::uint32_t rgb, const char* font) override;
  Placement place(const Element& e, double width, double height, double grow) const;
  // Adds a copy of `t` to the frame; `what` tells its content apart from every other
  // texture's. `opaque`: no transparent pixel, so a copy at full alpha need not blend.
  void copy(SDL_Texture* t, std::uint64_t what, const Placement& p, double alpha, bool opaque = false);
  // Draws the frame; with onlyChanges, only where it differs from the last one drawn.
  // False when, with mayHold, its texts ran over their budget and it was held back.
  bool drawFrame(const Element& root, Overlays overlays, const Letterbox& box, bool onlyChanges, bool mayHold);
  // Whether this frame's painting of new texts has used up its budget.
  bool textBudgetSpent() const;
  void noteScale(const Letterbox& box);
  // The pixel size of artwork w x h stage pixels at the stage's scale.
  void pixelSize(double w, double h, int& pw, int& ph) const;
  // The window's pixels beside the stage.
  Rooms windowRooms() const;
  // The bleed artwork drawn for a file, or "" (looked up once per file).
  const std::string& bleedFile(std::string_view file);
  // The band of an item's bleed artwork; null when it has none, or with work ahead, until
  // it is made.
  SDL_Texture* bleedBandOf(const DrawItem& i, Edge edge, const Rooms& rooms, SDL_Rect& band);

  SDL_Renderer* renderer_;
  FontCache fonts_;
  unsigned faces_ = 0;  // the faces' and fallback faces' generations the cached text was drawn with
  ArtworkCache artwork_;
  TextPainter painter_;
  TurnedCopies turned_;
  TextCache text_;
  FramePainter framePainter_;
  Letterbox box_;
  Letterbox shownBox_;  // the box of the last frame drawn to the end
  double artworkScale_ = 0;  // the scale the cached artwork was made at
  std::vector<DrawItem> items_, lastItems_;  // this frame's copies and the last one's
  SDL_Rect changed_{0, 0, 0, 0};
  bool wasWhole_ = false;
  std::vector<const Element*> covers_;  // candidates for the cover, in drawing order
  const Element* drawFrom_ = nullptr;   // nothing before it is drawn in this frame
  std::unique_ptr<ArtworkAhead> ahead_;
  struct BleedOf {
    const std::string* file;  // in bleedFiles_
    std::string_view skin;    // the element's, for the frame
    int pw, ph;               // the pixel size of the picture it carries on
  };
  std::vector<BleedOf> bleeds_;  // the frame's pictures with bleed artwork
  std::map<std::string, std::string, std::less<>> bleedFiles_;
  bool bleedWaiting_ = false;  // the last frame drew an edge out for want of bleed artwork
  bool bleedArrived_ = false;  // and some artwork came since
  long frames_ = 0;
  long framesChanged_ = 0;
  long drawing_ = 0;  // frame number of the draw in progress
  std::uint64_t last_ = 0;
  bool haveLast_ = false;
  double textBudgetMs_ = 0;    // 0: frames are never held
  bool holding_ = false;       // the frame in progress may be held back for its texts
  bool shortOfTexts_ = false;  // ... and a text of it was left for later
  bool holdingPictures_ = false;  // it may be held back for pictures made elsewhere
  bool shortOfPictures_ = false;  // ... and one of them has not come yet
  int newTexts_ = 0;           // texts the frame in progress painted
  Uint64 frameStart_ = 0;
  int held_ = 0;           // frames held back in a row
  int heldForTexts_ = 0;   // of them, those held for texts alone
};

}  // namespace md::sdl
