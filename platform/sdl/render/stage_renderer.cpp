#include "platform/sdl/render/stage_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/artwork/bleed_art.h"
#include "platform/sdl/render/draw_signature.h"
#include "platform/sdl/text/fallback_faces.h"
#include "platform/sdl/text/font_faces.h"
#include "platform/sdl/artwork/palette.h"
#include "stage/stage.h"

namespace md::sdl {
namespace {

constexpr double kPulseGrowth = 0.15;
constexpr double kPulseFade = 0.35;


}  // namespace

StageRenderer::StageRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      artwork_(renderer),
      painter_(renderer, fonts_),
      turned_(renderer),
      text_(painter_),
      framePainter_(renderer, turned_) {}

std::uint64_t StageRenderer::signature(const Element& root, Overlays overlays, const Letterbox& box) {
  SignatureHash h;
  addDrawList(h, root);
  for (const Overlay* o : overlays) o->addSignature(h);
  for (double v : {box.scale, box.left, box.top, box.width, box.height}) h.add(v);
  return h.value();
}

bool StageRenderer::drawIfChanged(const Element& root, Overlays overlays, const Letterbox& box, bool overLast) {
  // Text drawn with a face since replaced, or as boxes before a fallback face arrived, is
  // drawn again, all of it. Both counts only grow, so their sum moves when either does.
  if (const unsigned faces = faceGeneration() + fallbackGeneration(); faces_ != faces) {
    faces_ = faces;
    text_.clear();
    haveLast_ = false;
  }
  std::uint64_t now = signature(root, overlays, box);
  // Bleed artwork made ahead since a frame that lacked it is drawn at once.
  if (haveLast_ && now == last_ && !bleedArrived_) {
    held_ = heldForTexts_ = 0;  // back to what shows: nothing is held
    return false;
  }
  if (!drawFrame(root, overlays, box, haveLast_ && overLast, true)) return false;
  last_ = now;
  haveLast_ = true;
  return true;
}

void StageRenderer::draw(const Element& root, Overlays overlays, const Letterbox& box) {
  drawFrame(root, overlays, box, false, false);
}

bool StageRenderer::textBudgetSpent() const {
  const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
  return static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / perMs >= textBudgetMs_;
}

bool StageRenderer::drawFrame(const Element& root, Overlays overlays, const Letterbox& box, bool onlyChanges,
                              bool mayHold) {
  // A frame held back is tried again under the same number, so the texts it painted are
  // still kept when it is drawn.
  drawing_ = frames_ + 1;
  ++framesChanged_;
  text_.beginFrame(drawing_);
  const bool sameBox = box == shownBox_;
  // The very first frame is never held: nothing would show in its place.
  const bool mayWait = mayHold && ahead_ && frames_ > 0 && held_ < kMostHeldForPictures;
  holding_ = mayWait && textBudgetMs_ > 0 && heldForTexts_ < kMostHeld;
  // Held for as long as a picture takes only while the last frame still shows as it was:
  // a resized or exposed window has lost it.
  holdingPictures_ = mayWait && haveLast_ && sameBox;
  shortOfTexts_ = shortOfPictures_ = false;
  newTexts_ = 0;
  frameStart_ = SDL_GetPerformanceCounter();
  noteScale(box);
  if (ahead_) planAhead(root, box);
  const PixelSpan covered = wholePixels(box);
  const SDL_Rect stage{covered.left, covered.top, covered.right - covered.left, covered.bottom - covered.top};
  // What the frame draws, collected first: under an opaque picture of the whole stage
  // nothing shows, so the list starts there.
  items_.clear();
  bleeds_.clear();
  drawFrom_ = findCover(root);
  drawElement(root, 1.0);
  // The lowest first, so the top one's drawing ends up on top.
  for (auto o = overlays.rbegin(); o != overlays.rend(); ++o) (*o)->paint(*this);
  if (shortOfTexts_ || shortOfPictures_) {
    // Nothing is forgotten: the last frame's copies still show.
    ++held_;
    if (!shortOfPictures_) ++heldForTexts_;
    return false;
  }
  held_ = heldForTexts_ = 0;
  frames_ = drawing_;
  shownBox_ = box;
  text_.forgetUnused();
  const bool whole = !onlyChanges || !sameBox;
  wasWhole_ = whole;
  bleedWaiting_ = bleedArrived_ = false;
  changed_ = framePainter_.paint(items_, lastItems_, stage, whole,
                                 [this](const DrawItem& i, Edge edge, const Rooms& rooms, SDL_Rect& band) {
                                   return bleedBandOf(i, edge, rooms, band);
                                 });
  std::swap(items_, lastItems_);
  return true;
}

void StageRenderer::noteScale(const Letterbox& box) {
  box_ = box;
  if (box.scale == artworkScale_) return;
  // Artwork is rasterised for one scale; a resized window needs it afresh.
  artwork_.clear();
  turned_.clear();
  artworkScale_ = box.scale;
}

void StageRenderer::dropTextures() {
  artwork_.clear();
  turned_.clear();
  text_.clear();
  haveLast_ = false;
  if (ahead_) ahead_->replan();
}

void StageRenderer::rasteriseAhead(RasterAhead::Mode mode) {
  ahead_ = std::make_unique<ArtworkAhead>(artwork_, mode);
}

void StageRenderer::planAhead(const Element& root, const Letterbox& box) {
  if (!ahead_) return;
  noteScale(box);
  ahead_->plan(root, box.scale, windowRooms());
}

Rooms StageRenderer::windowRooms() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
  const PixelSpan covered = wholePixels(box_);
  return roomsAround({covered.left, covered.top, covered.right - covered.left, covered.bottom - covered.top}, w, h);
}

void StageRenderer::pixelSize(double w, double h, int& pw, int& ph) const {
  pw = std::max(1, static_cast<int>(std::lround(w * box_.scale)));
  ph = std::max(1, static_cast<int>(std::lround(h * box_.scale)));
}

const std::string& StageRenderer::bleedFile(std::string_view file) {
  auto it = bleedFiles_.find(file);
  if (it == bleedFiles_.end()) it = bleedFiles_.emplace(std::string(file), bleedFileOf(file)).first;
  return it->second;
}

SDL_Texture* StageRenderer::bleedBandOf(const DrawItem& i, Edge edge, const Rooms& rooms, SDL_Rect& band) {
  if (i.bleed < 0 || static_cast<std::size_t>(i.bleed) >= bleeds_.size()) return nullptr;
  const BleedOf& b = bleeds_[static_cast<std::size_t>(i.bleed)];
  band = bleedBand(edge, b.pw, b.ph, rooms);
  const std::string name = bandName({*b.file, b.pw, b.ph, band});
  if (!ahead_) return artwork_.get(name, b.skin, 0, 0).texture;
  // Made ahead, or the edge drawn out until it is.
  const Artwork art = artwork_.ready(name, b.skin, 0, 0);
  if (!art.texture) {
    artwork_.wantAhead(name, b.skin, 0, 0);
    bleedWaiting_ = true;
  }
  return art.texture;
}

bool StageRenderer::workAhead(double ms) {
  if (!ahead_ || (!ahead_->raster().pending() && !artwork_.uploading() && !text_.hasLater())) return false;
  const Uint64 start = SDL_GetPerformanceCounter();
  const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
  auto used = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / perMs; };
  ahead_->raster().runSlice(ms);
  while (used() < ms && artwork_.adoptFinished()) bleedArrived_ = bleedArrived_ || bleedWaiting_;
  text_.paintLater([&] { return used() < ms; });
  return ahead_->raster().pending() || artwork_.uploading() || text_.hasLater();
}

bool StageRenderer::shows(const Element& e, double& alpha, double& grow) const {
  if (!e.visible || hiddenByClip(e)) return false;
  alpha *= std::clamp(e.opacity, 0.0, 1.0);
  if (alpha <= 0) return false;
  grow = 1;
  if (e.clip && e.clip->hiddenAtRest) {
    const double p = std::clamp(e.clip->progress(), 0.0, 1.0);
    if (e.clip->motion == ClipMotion::Fade) {
      alpha *= 1 - p;
    } else {
      const double swell = std::sin(M_PI * p);
      grow = 1 + kPulseGrowth * swell;
      alpha *= 1 - kPulseFade * swell;
    }
  }
  return true;
}

const Element* StageRenderer::findCover(const Element& root) {
  covers_.clear();
  collectCovers(root, 1.0);
  // From the top down, the first opaque one hides the rest. Those above it are drawn anyway,
  // so looking at their pictures rasterises nothing that is not drawn.
  for (auto it = covers_.rbegin(); it != covers_.rend(); ++it) {
    std::string file;
    double w, h;
    // One still on its way holds the frame back, so what it may cover need not be drawn.
    if (artworkBox(**it, file, w, h) && (waitsForPicture(**it, file, w, h) || artworkAt(**it, file, w, h).opaque))
      return *it;
  }
  return nullptr;
}

void StageRenderer::collectCovers(const Element& e, double alpha) {
  double grow;
  if (!shows(e, alpha, grow)) return;
  std::string file;
  double w, h;
  if (alpha >= 1 && grow == 1 && artworkBox(e, file, w, h)) {
    constexpr float kSlack = 0.5f;
    const Placement p = place(e, w, h, 1);
    if (p.angle == 0 && p.rect.x <= box_.left + kSlack && p.rect.y <= box_.top + kSlack &&
        p.rect.x + p.rect.w >= box_.left + box_.width - kSlack && p.rect.y + p.rect.h >= box_.top + box_.height - kSlack)
      covers_.push_back(&e);
  }
  for (const auto& c : e.children()) collectCovers(*c, alpha);
}

void StageRenderer::drawElement(const Element& e, double alpha) {
  double grow;
  if (!shows(e, alpha, grow)) return;
  if (&e == drawFrom_) drawFrom_ = nullptr;
  if (!drawFrom_) {
    drawArtwork(e, alpha, grow);
    drawText(e, alpha, false);
  } else if (ahead_) {
    // Text under the cover shows once the cover moves (the results behind the doors):
    // with work ahead it is painted between frames, not in the frame the doors open.
    drawText(e, alpha, true);
  }
  for (const auto& c : e.children()) drawElement(*c, alpha);
}

StageRenderer::Placement StageRenderer::place(const Element& e, double width, double height, double grow) const {
  double sx, sy;
  e.stagePosition(sx, sy);
  const double w = width * box_.scale * grow, h = height * box_.scale * grow;
  const float pivotX = static_cast<float>(e.anchorX * w), pivotY = static_cast<float>(e.anchorY * h);
  const double px = box_.left + sx * box_.scale, py = box_.top + sy * box_.scale;
  return {{static_cast<float>(px) - pivotX, static_cast<float>(py) - pivotY, static_cast<float>(w), static_cast<float>(h)},
          {pivotX, pivotY},
          e.stageRotation()};
}

void StageRenderer::copy(SDL_Texture* t, std::uint64_t what, const Placement& p, double alpha, bool opaque) {
  if (!t || p.rect.w <= 0 || p.rect.h <= 0) return;
  DrawItem i;
  i.texture = t;
  i.rect = p.rect;
  // A picture made for this size, give or take the rounding of its pixel size, is copied
  // pixel for pixel: copied a pixel smaller it would be sampled afresh, a shade blurred, at
  // the cost of a scaled copy, and a changed area could not cut it.
  if (int tw = 0, th = 0; p.angle == 0 && SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) == 0 &&
                          std::abs(tw - i.rect.w) < 1 && std::abs(th - i.rect.h) < 1) {
    i.rect.w = static_cast<float>(tw);
    i.rect.h = static_cast<float>(th);
  }
  i.pivot = p.pivot;
  i.angle = p.angle;
  i.alpha = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  i.opaque = opaque;
  SignatureHash h;
  h.add(what);
  for (double v : {static_cast<double>(p.rect.x), static_cast<double>(p.rect.y), static_cast<double>(p.rect.w),
                   static_cast<double>(p.rect.h), static_cast<double>(p.pivot.x), static_cast<double>(p.pivot.y), p.angle})
    h.add(v);
  h.add(static_cast<std::uint64_t>(i.alpha));
  h.add(opaque);
  i.identity = h.value();
  i.bounds = boundsOf(i.rect, i.pivot, i.angle);
  items_.push_back(i);
}

bool StageRenderer::artworkBox(const Element& e, std::string& file, double& w, double& h) {
  if (e.artwork.empty()) return false;
  const std::string& look = e.clip ? e.clip->label() : e.look;
  file = ArtworkCache::fileFor(e.artwork, look);
  if (file.empty()) return false;
  w = e.width, h = e.height;
  if (w <= 0 || h <= 0) {
    int nw = 0, nh = 0;
    if (!artwork_.naturalSize(file, nw, nh)) return false;
    w = nw;
    h = nh;
  }
  return true;
}

Artwork StageRenderer::artworkAt(const Element& e, const std::string& file, double w, double h, std::uint64_t* what) {
  int pw, ph;
  pixelSize(w, h, pw, ph);
  if (ahead_) ahead_->noteDrawn(e, file);
  if (what) {
    SignatureHash id;
    id.add(file);
    id.add(skinFor(e));
    id.add(static_cast<std::uint64_t>(pw));
    id.add(static_cast<std::uint64_t>(ph));
    *what = id.value();
  }
  return artwork_.get(file, skinFor(e), pw, ph);
}

bool StageRenderer::waitsForPicture(const Element& e, const std::string& file, double w, double h) {
  if (!holdingPictures_) return false;
  int pw, ph;
  pixelSize(w, h, pw, ph);
  if (!artwork_.comingFromElsewhere(file, skinFor(e), pw, ph)) return false;
  shortOfPictures_ = true;
  return true;
}

bool StageRenderer::overlapsStage(const Placement& p) const {
  const Extent e = extentOf(p.rect, p.pivot, p.angle);
  return e.right > box_.left && e.left < box_.left + box_.width && e.bottom > box_.top && e.top < box_.top + box_.height;
}

void StageRenderer::drawArtwork(const Element& e, double alpha, double grow) {
  std::string file;
  double w, h;
  if (!artworkBox(e, file, w, h)) return;
  const Placement p = place(e, w, h, grow);
  // Artwork wholly off the stage (doors put away, pages along the strip) is rasterised only
  // once it comes into view.
  if (!overlapsStage(p) || waitsForPicture(e, file, w, h)) return;
  std::uint64_t what = 0;
  const Artwork art = artworkAt(e, file, w, h, &what);
  const std::size_t before = items_.size();
  copy(art.texture, what, p, alpha, art.opaque);
  // An upright picture against the stage's edge may have bleed artwork for the room beside it.
  constexpr float kNear = 2;
  if (items_.size() == before || p.angle != 0 ||
      (p.rect.x > box_.left + kNear && p.rect.y > box_.top + kNear &&
       p.rect.x + p.rect.w < box_.left + box_.width - kNear && p.rect.y + p.rect.h < box_.top + box_.height - kNear))
    return;
  if (const std::string& bleed = bleedFile(file); !bleed.empty()) {
    int pw, ph;
    pixelSize(w, h, pw, ph);
    items_.back().bleed = static_cast<int>(bleeds_.size());
    bleeds_.push_back({&bleed, skinFor(e), pw, ph});
  }
}

void StageRenderer::drawText(const Element& e, double alpha, bool covered) {
  if (!e.hasText && !e.isInput) return;
  const bool editing = e.isInput && e.focused;
  std::string shown = e.text;
  TextRequest r;
  if (editing && !e.composition.empty()) {
    r.compositionStart = shown.size();
    shown += e.composition;
  }
  r.style = e.style;
  r.boxWidth = e.width;
  r.boxHeight = e.height;
  r.caret = editing;
  // While typed, the end shows where the caret is; at rest a long name shows its start.
  r.showEnd = editing;
  if (shown.empty() && !r.caret) return;
  r.text = shown;
  if (covered || (e.width > 0 && e.height > 0 && !overlapsStage(place(e, e.width, e.height, 1)))) {
    // Text wholly off the stage (pages along the strip) shows nothing yet: with work ahead
    // it is painted between frames, else once it comes into view.
    text_.keepOrLater(r, box_.scale, ahead_ != nullptr);
    return;
  }
  // One new text is always painted, so a frame that brings one (a number counting up, a
  // letter typed) is never held; a screen's worth of them is spread.
  // A frame held for a picture paints none: they are painted between frames.
  if ((holding_ || shortOfPictures_) && !text_.keepOrLater(r, box_.scale, false)) {
    if (shortOfPictures_ || (newTexts_ > 0 && textBudgetSpent())) {
      text_.keepOrLater(r, box_.scale, true);
      shortOfTexts_ = true;
      return;
    }
    ++newTexts_;
  }
  const TextCache::Entry& text = text_.get(r, box_.scale);
  const TextImage& image = text.image;
  if (!image.texture) return;
  const double w = e.width > 0 ? e.width : image.width / box_.scale;
  const double h = e.height > 0 ? e.height : image.height / box_.scale;
  copy(image.texture.get(), text.hash, place(e, w, h, 1), alpha);
}

void StageRenderer::fill(const StageRect& r, std::uint32_t rgb, Uint8 alpha) {
  DrawItem i;
  i.rect = {static_cast<float>(box_.left + r.left * box_.scale), static_cast<float>(box_.top + r.top * box_.scale),
            static_cast<float>(r.width * box_.scale), static_cast<float>(r.height * box_.scale)};
  i.fill = rgb;
  i.alpha = alpha;
  SignatureHash h;
  for (double v : {static_cast<double>(i.rect.x), static_cast<double>(i.rect.y), static_cast<double>(i.rect.w),
                   static_cast<double>(i.rect.h)})
    h.add(v);
  h.add(static_cast<std::uint64_t>(rgb) << 8 | alpha);
  i.identity = h.value();
  i.bounds = boundsOf(i.rect, i.pivot, 0);
  items_.push_back(i);
}

void StageRenderer::label(const std::string& text, const StageRect& r, double size, std::uint32_t rgb,
                          const char* font) {
  TextRequest req;
  req.text = text;
  req.style.font = font;
  req.style.size = size;
  req.style.color = rgb;
  req.style.align = Align::Center;
  req.style.wrap = true;
  req.boxWidth = r.width;
  req.boxHeight = r.height;
  const TextCache::Entry& label = text_.get(req, box_.scale);
  const TextImage& image = label.image;
  if (!image.texture) return;
  Placement p{{static_cast<float>(box_.left + r.left * box_.scale), static_cast<float>(box_.top + r.top * box_.scale),
               static_cast<float>(r.width * box_.scale), static_cast<float>(r.height * box_.scale)},
              {0, 0},
              0};
  copy(image.texture.get(), label.hash, p, 1);
}

}  // namespace md::sdl
