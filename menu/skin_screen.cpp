/*
 * Shows six skin swatches and a pair of preview doors, and applies the swatch tapped. The
 * constructor makes the elements once; setUp() then matches them to the stored skin and binds the
 * taps, and pickSwatch() passes a choice on to the settings, the backdrop and the cookie.
 */
#include "menu/skin_screen.h"

#include "menu/menu_parts.h"

namespace md {

using namespace menu;

namespace {

constexpr int kPerRow = 3;

std::string colourName(int n, const MenuCopy& copy) { return "color" + std::to_string(n + 1) + copy.colourSuffix; }

}  // namespace

SkinScreen::SkinScreen(App& app, Backdrop& backdrop, Element& screen, const MenuCopy& copy)
    : app_(app), backdrop_(backdrop), copy_(copy) {
  const std::vector<std::string>& skins = skinNames();
  const Texts& texts = app.content().texts(copy.language);
  for (int n = 0; n < static_cast<int>(swatches_.size()); ++n) {
    // Three to a row: n = 4 gives column 4 % 3 = 1 and row 4 / 3 = 1, one step across and one down
    // from the first swatch.
    const layout::Spot spot =
        shifted(layout::kSwatch, layout::kSwatchStepX * (n % kPerRow), layout::kSwatchStepY * (n / kPerRow));
    Element& swatch = addArtwork(screen, colourName(n, copy), "swatch", "off", spot);
    swatch.palette = skins[n];
    addText(swatch, "label", layout::kSwatchLabel, captionStyle(), texts.ui("skin." + skins[n]));
    swatches_[n] = &swatch;
  }
  preview_[0] = &addArtwork(screen, "previewgate1", "gate1", "", layout::kSkinPreviewLeft);
  preview_[1] = &addArtwork(screen, "previewgate2", "gate2", "", layout::kSkinPreviewRight);
}

void SkinScreen::setUp() {
  const std::string current = app_.state.settings.coverskin.value_or("");
  light(current);
  // The preview needs a look even with no skin stored, so the name goes through skinOrRed; light()
  // takes it as it is.
  showPreview(skinOrRed(current));
  for (int n = 0; n < static_cast<int>(swatches_.size()); ++n)
    app_.stage.bind("cambiocolor" + std::to_string(n + 1) + copy_.colourSuffix, swatches_[n], Event::Tap,
                    [this, n](const EventInfo&) { pickSwatch(n); });
}

void SkinScreen::pickSwatch(int n) {
  const std::string& skin = skinNames()[n];
  app_.playClick();
  app_.state.settings.coverskin = skin;
  backdrop_.showSkin(skin);
  light(skin);
  showPreview(skin);
  // Without a cookie the skin still changes but is not written for later.
  if (app_.cookie) {
    app_.cookie->writeText("coverskin", skin);
    app_.cookie->flush();
  }
}

void SkinScreen::light(const std::string& skin) {
  for (int n = 0; n < static_cast<int>(swatches_.size()); ++n)
    swatches_[n]->look = skinNames()[n] == skin ? "on" : "off";
}

void SkinScreen::showPreview(const std::string& skin) {
  for (Element* gate : preview_) gate->look = skin;
}

}  // namespace md
