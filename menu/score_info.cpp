#include "menu/score_info.h"

#include "menu/menu_parts.h"

namespace md {

using namespace menu;

void buildScoreInfo(Element& screen, const Texts& texts) {
  Element& page = addArtwork(screen, "scorepage", "page", "", layout::kInfoPage);
  // The gauge's pivot sits 380/440 down its face; the needle shows the three quarters
  // that come from the signs.
  const layout::Spot g = layout::kInfoPicture;
  addArtwork(page, "scoregauge", "gauge", "", g);
  const double scale = g.w / 760;
  Element& needle = addArtwork(page, "scoreneedle", "flecha", "",
                               {g.x, g.y - g.h / 2 + 380 * scale, 320 * scale, 48 * scale});
  needle.anchorX = 296.0 / 320;
  needle.setRotation(75 * 1.89);
  // A long text reads better from a straight left edge.
  TextStyle body = paperBodyStyle(34);
  body.align = Align::Left;
  addText(page, "scorebody", layout::kInfoBody, body, texts.ui("info2.body"));
}

}  // namespace md
