/*
 * Builds the instruction panel once and then refills the same elements whenever the step changes.
 * A tap on an arrow or on the panel reaches a show handler, which asks enterStep for the
 * neighbouring step; enterStep clamps it and drawPage rewrites the texts, counter and picture. The
 * bindings capture this object, so it must stay at its address for as long as they can fire.
 */
#include "menu/instructions_pager.h"

#include <algorithm>

#include "menu/instruction_pages.h"
#include "menu/menu_parts.h"

namespace md {

using namespace menu;

InstructionsPager::InstructionsPager(App& app, Element& screen, const Texts& texts)
    : app_(app), texts_(texts), root_(&addArtwork(screen, "instrucciones", "instr_panel", "", layout::kInstrPanel)) {
  // The forward area comes first so that everything drawn on the panel stays on top.
  addPlaced(*root_, "clickadicional", {0, 0, layout::kInstrPanel.w, layout::kInstrPanel.h});
  title_ = &addText(*root_, "pagetitle", layout::kInstrTitle, paperTitleStyle(), "");
  picture_ = &addPlaced(*root_, "picture", layout::kInstrPicture);
  body_ = &addText(*root_, "pagebody", layout::kInstrBody, paperBodyStyle(36), "");
  addArtwork(*root_, "leftstep", "arrow_left", "", layout::kPagerLeft);
  addArtwork(*root_, "rightstep", "arrow_right", "", layout::kPagerRight);
  TextStyle count = captionStyle();
  count.color = kBrassLight;
  count_ = &addText(*root_, "stepcount", layout::kPagerCount, count, "");
  // Comes last, because entering a step uses the arrows and writes into the title, body, picture
  // and counter made above.
  enterStep(1);
}

void InstructionsPager::enterStep(int step) {
  // Forward from step 9 asks for 10 and gets 9, so the last page is drawn again and the click
  // still sounds.
  step_ = std::clamp(step, 1, kInstructionSteps);
  // The handlers read step_ at the moment of the tap, so bindings made on step 1 serve the later
  // pages too. The right arrow and the panel area share one handler.
  if (step_ == 1) {
    Stage& st = app_.stage;
    st.bind("pasoatras", root_->child("leftstep"), Event::Tap, [this](const EventInfo& e) { showPreviousPage(e); });
    st.bind("pasoalante", root_->child("rightstep"), Event::Tap, [this](const EventInfo& e) { showNextPage(e); });
    st.bind("pasoalante", root_->child("clickadicional"), Event::Tap, [this](const EventInfo& e) { showNextPage(e); });
  }
  drawPage();
}

void InstructionsPager::drawPage() {
  const std::string key = "instructions." + std::to_string(step_);
  title_->text = texts_.ui(key + ".title");
  body_->text = texts_.ui(key + ".body");
  count_->text = std::to_string(step_) + " / " + std::to_string(kInstructionSteps);

  // The picture's old pieces go first; without this each page would be drawn over the previous
  // one.
  picture_->clearChildren();
  for (const PictureItem& item : instructionPicture(step_)) {
    Element& e = addArtwork(*picture_, item.artwork, item.artwork, item.look, {item.x, item.y, item.w, item.h});
    e.setRotation(item.rotation);
    e.anchorX = item.anchorX;
    e.palette = item.palette;
    if (!item.caption && !item.literal) continue;
    e.hasText = true;
    // A caption wins if a piece has both; a piece with neither has already been skipped and stays
    // plain artwork.
    e.text = item.caption ? texts_.ui(item.caption) : std::string(item.literal);
    e.style = plaqueStyle(item.captionSize);
    e.style.color = item.ink;
    e.style.letterSpacing = 2;
  }
}

void InstructionsPager::showPreviousPage(const EventInfo&) {
  enterStep(step_ - 1);
  app_.playClick();
}

void InstructionsPager::showNextPage(const EventInfo&) {
  enterStep(step_ + 1);
  app_.playClick();
}

}  // namespace md
