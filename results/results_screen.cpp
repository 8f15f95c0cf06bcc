/*
 * Runs the results screen, from the flow's arrival to the buttons that leave it. Arriving builds
 * the elements of one language copy, records them in shown_, sets page 2, and then binds the
 * touches that drag the strip or turn a page. Drags, taps on the side areas and the screen
 * reader's actions all end in turnTo, which keeps the state, strip, marks and numbers in step.
 * Handlers use shown_, so they check it, and the copy they were bound for, before touching
 * elements.
 */
#include "results/results_screen.h"

#include <functional>

#include "app/access/accessibility.h"
#include "app/entry_texts.h"
#include "app/layout.h"
#include "content/content.h"
#include "engine/numerology.h"
#include "results/carousel.h"
#include "results/first_names.h"
#include "results/page_parts.h"
#include "results/pages.h"
#include "results/results_copies.h"

namespace md {

using namespace results;

namespace {

// Takes copy 0 or 1 and checks no range. The strings are static, so callers may keep the
// reference.
const std::string& suffix(int copy) {
  static const std::string suffixes[2] = {rowFor(kResultsCopies, languageOfCopy(0)).controlSuffix,
                                          rowFor(kResultsCopies, languageOfCopy(1)).controlSuffix};
  return suffixes[copy];
}

const Texts& textsOfCopy(const App& app, int copy) { return app.content().texts(languageOfCopy(copy)); }

using PageFill = void (*)(Element&, const Texts&, const AppState&);
// Entry n - 1 fills page n, so the order here is the order of the pages on the strip.
constexpr PageFill kPageFills[carousel::kPages] = {fillReadingPage, fillNumerologyPage, fillLikesPage, fillSignsPage};

void place(Element& e, const layout::Spot& s) {
  e.x = s.x;
  e.y = s.y;
  e.width = s.w;
  e.height = s.h;
}

// The header says what the reveal showed, written from the state. It takes over the
// reveal's own elements from the main screen when they are there to take.
struct HeaderPart {
  // The name also picks the type in headerStyle and is what describe looks the part up by.
  const char* name;
  layout::Spot spot;
  std::string (*text)(const AppState&);
  // Gives the reference itself rather than the element, because buildHeader hands it to
  // RevealedTexts::take.
  ElementRef& (*revealed)(RevealedTexts&);
};

const HeaderPart kHeaderParts[] = {
    {"namelines1", layout::kResultsNames1, [](const AppState& s) { return nameLines(s.person[0]); },
     [](RevealedTexts& r) -> ElementRef& { return r.nameLines[0]; }},
    {"namelines2", layout::kResultsNames2, [](const AppState& s) { return nameLines(s.person[1]); },
     [](RevealedTexts& r) -> ElementRef& { return r.nameLines[1]; }},
    {"date1", layout::kResultsDate1, [](const AppState& s) { return dateLine(s.person[0]); },
     [](RevealedTexts& r) -> ElementRef& { return r.dateLines[0]; }},
    {"date2", layout::kResultsDate2, [](const AppState& s) { return dateLine(s.person[1]); },
     [](RevealedTexts& r) -> ElementRef& { return r.dateLines[1]; }},
    {"score", layout::kResultsScore,
     [](const AppState& s) { return std::to_string(s.result.needlePercent.value_or(0)); },
     [](RevealedTexts& r) -> ElementRef& { return r.score; }},
    {"percentsign", layout::kResultsPercent, [](const AppState&) { return std::string("%"); },
     [](RevealedTexts& r) -> ElementRef& { return r.percentSign; }},
};

// The dates keep the spacing the reveal gave them.
constexpr double kDateSpacing = 3;

// Chooses by the part's name: the prefixes cover both people's lines, and a name that matches
// nothing, such as "percentsign", gets the last style.
TextStyle headerStyle(const std::string& name) {
  if (name.starts_with("namelines")) {
    // A long name takes further lines at its blanks before it gets smaller.
    TextStyle t = textStyle("display", 38, kLightInk, Align::Center, 1, 20);
    t.lineSpacing = -4;
    // The lines stand close, so a mark over a capital would nearly touch the line above.
    t.lineClearance = 4;
    t.wrap = true;
    t.ellipsis = true;
    return t;
  }
  if (name.starts_with("date"))
    return textStyle("condensed-bold", 28, kBrassLight, Align::Center, kDateSpacing, 18);
  if (name == "score") return textStyle("display", 60, kScoreInk, Align::Right, 2);
  return textStyle("display", 44, kScoreInk, Align::Left);
}

}  // namespace

// Only subscribes to the two results steps; nothing is built until the flow reaches one of them.
// The handlers hold this screen's address.
ResultsScreen::ResultsScreen(App& app, RevealedTexts& revealed) : app_(app), revealed_(revealed), card_(app) {
  app.flow.on(Step::Results, [this](int) {
    // The results step plays on into the copy of the language in force.
    const Step own = rowFor(kLanguageSteps, app_.state.settings.language).results;
    // When the language has a results step of its own, that step's handler does the arriving;
    // without the return, copy 0 would be built as well.
    if (own != Step::Results) {
      app_.flow.goAndHold(own);
      return;
    }
    arrive(0);
  });
  app.flow.on(Step::ResultsSpanish, [this](int) { arrive(1); });
}

namespace {

// Every text a page shows, in the order it was made, as one node each.
void describePageTexts(const Element& page, std::vector<SemanticNode>& nodes) {
  // Numbers only the texts that become nodes, so page 2's first is "screen2.text1". A hidden
  // element is left out together with its children.
  int count = 0;
  std::function<void(const Element&)> visit = [&](const Element& e) {
    if (!e.visible) return;
    if (e.hasText && !e.text.empty()) {
      // Works on a copy: the line breaks become blanks for the reader, while the text on the stage
      // keeps them.
      std::string words = e.text;
      for (char& ch : words)
        if (ch == '\n') ch = ' ';
      SemanticNode& n = addNode(nodes, Role::Text, e, std::move(words));
      n.id = page.name + ".text" + std::to_string(++count);
    }
    for (const auto& c : e.children()) visit(*c);
  };
  visit(page);
}

}  // namespace

// Adds nothing while the screen is not built or its layer is hidden. The order of the nodes is the
// reading order: names and dates person by person, the score, the four pages, the texts of the
// page in view, then the buttons.
void ResultsScreen::describe(std::vector<SemanticNode>& nodes) const {
  if (!shown_ || !app_.layer(Layer::Results).shown()) return;
  const int c = shown_->copy;
  const Texts& texts = textsOfCopy(app_, c);
  if (const Element* header = shown_->header) {
    for (const char* name : {"namelines1", "date1", "namelines2", "date2"}) {
      const Element* e = header->child(name);
      if (!e || e->text.empty()) continue;
      std::string words = e->text;
      for (char& ch : words)
        if (ch == '\n') ch = ' ';
      addNode(nodes, Role::Text, *e, std::move(words));
    }
    // The score is spoken as a phrase in place of its bare number, and the percent sign gets no
    // node.
    if (const Element* score = header->child("score")) addNode(nodes, Role::Text, *score, spokenScore(app_));
  }
  const int inView = app_.state.page[c].value_or(2);
  for (int n = 1; n <= carousel::kPages; ++n) {
    const Element* page = shown_->strip->child(pageName(n, texts.language()));
    if (!page) continue;
    SemanticNode& node = addNode(nodes, Role::Page, *page, texts.ui("results.page" + std::to_string(n) + ".title"));
    node.current = n == inView;
  }
  // Only the page in view has its texts described; the others are present just as page nodes.
  if (const Element* page = shown_->strip->child(pageName(inView, texts.language()))) describePageTexts(*page, nodes);
  for (const Element* b : shown_->buttons) addNode(nodes, Role::Button, *b, captionOf(*b));
}

// Handles page nodes only and returns false for the rest. Increase and decrease start from the
// page in view, whichever page node they came from, and wrap around: increase on page 4 leads to
// page 1.
bool ResultsScreen::act(const SemanticNode& node, SemanticAction action) {
  if (!shown_ || node.role != Role::Page) return false;
  const int c = shown_->copy;
  const int inView = app_.state.page[c].value_or(2);
  const Texts& texts = textsOfCopy(app_, c);
  int wanted = inView;
  if (action == SemanticAction::Increase) wanted = carousel::nextPage(inView);
  if (action == SemanticAction::Decrease) wanted = carousel::previousPage(inView);
  if (action == SemanticAction::Activate)
    for (int n = 1; n <= carousel::kPages; ++n)
      if (node.id == pageName(n, texts.language())) wanted = n;
  // A tap on the side area that brings the page nearer, as a finger would; the left one
  // brings the next page.
  for (int turns = 0; turns < carousel::kPages && app_.state.page[c].value_or(2) != wanted; ++turns) {
    // Read again on each round, since the tap before it changed the page through the side area's
    // own handler. The count of turns ends the loop even if a tap turns nothing.
    const int now = app_.state.page[c].value_or(2);
    // Goes back only when that is a single step. From page 1, page 4 takes one tap on the right,
    // and page 3 takes two on the left, by way of page 2.
    const bool back = carousel::previousPage(now) == wanted;
    tapMiddleOf(app_.stage, (back ? shown_->right : shown_->left)->stageBounds());
  }
  return true;
}

// The order matters: build fills shown_, which every later step here uses, and the page is set in
// the state before any touch is bound to change it.
void ResultsScreen::arrive(int c) {
  AppState& s = app_.state;
  Stage& st = app_.stage;
  const std::string& sx = suffix(c);
  build(c);
  app_.services.ads.showInterstitial();
  s.area = Area::Results;
  s.page[c] = 2;
  shown_->strip->x = carousel::restPosition(2);
  showPage(2);
  bindStrip(c);
  buildHeader(*shown_->backdrop);
  for (int p = 0; p < 2; ++p) {
    // One entry per piece of the name. splitAtBlanks gives at least one piece, so front() has
    // something to read even for an empty name.
    s.nameWords[p] = splitAtBlanks(storedNameOf(s, p));
    s.firstName[p] = capitalized(s.nameWords[p]->front());
  }
  // The copy's suffix is part of the name of the binding. The indexes follow the order in build:
  // exit, restart, share.
  st.bind("botonleave" + sx, shown_->buttons[0], Event::Tap, [this](const EventInfo&) { quitApp(); });
  st.bind("botonreturn" + sx, shown_->buttons[1], Event::Tap, [this](const EventInfo&) { startAgain(); });
  card_.arrive();
  st.bind("share" + sx, shown_->buttons[2], Event::Tap,
          [this, c](const EventInfo&) { card_.share(languageOfCopy(c)); });
  // Bound to no element, unlike the strip's own handler, because releaseTouch must also learn of a
  // finger that lifts away from where it came down.
  st.bind("releaseTouch", nullptr, Event::TouchEnd, [this](const EventInfo&) { releaseTouch(); });
}

void ResultsScreen::build(int c) {
  const std::string& sx = suffix(c);
  const Texts& texts = textsOfCopy(app_, c);
  Element& layer = app_.layer(Layer::Results);
  // Elements of an earlier visit go first; rebuild below then starts a new record for the new
  // backdrop.
  layer.clearChildren();
  // The main screen stays behind, out of sight and out of reach of touches.
  app_.layer(Layer::Main).visible = false;

  // The backdrop is the stage-sized parent of everything here, so its children use stage
  // coordinates and the swipe hint, made last, lies over the pages.
  Element& backdrop = layer.add("blackbackground");
  place(backdrop, layout::kResultsBackdrop);
  // Must follow place, which has just set x and y from the spot.
  backdrop.x = backdrop.y = 0;
  backdrop.anchorX = backdrop.anchorY = 0;
  backdrop.artwork = "results_bg";
  backdrop.look = skinOrRed(app_.state.settings.coverskin);

  Shown& shown = shown_.rebuild(backdrop);
  shown.copy = c;
  shown.backdrop = &backdrop;
  Element& strip = backdrop.add("screenguide" + sx);
  strip.x = carousel::restPosition(2);
  strip.y = layout::kStripY;
  strip.width = carousel::kPages * layout::kPageWidth;
  strip.height = layout::kPageHeight;
  // The anchor is the middle of page 2 as a share of the strip's width, which makes strip.x the x
  // of that middle. With pages 960 wide it is (960 + 480) / 3840 = 0.375.
  strip.anchorX = (carousel::restPosition(1) - carousel::restPosition(2) + layout::kPageWidth / 2) / strip.width;
  for (int n = 1; n <= carousel::kPages; ++n) {
    Element& page = strip.add(pageName(n, texts.language()));
    // Measured from page 2's middle: pages 1 to 4 lie at -960, 0, 960 and 1920. Moving the strip
    // to restPosition(n) therefore brings page n to where page 2 was.
    page.x = carousel::restPosition(2) - carousel::restPosition(n);
    page.width = layout::kPageWidth;
    page.height = layout::kPageHeight;
    Element& paper = page.add("paper");
    place(paper, layout::kPaper);
    paper.artwork = "page";
    // Filled after the paper is added, so the contents lie over it.
    kPageFills[n - 1](page, texts, app_.state);
  }
  shown.strip = &strip;

  Element& flipper = backdrop.add("flipper");
  place(flipper, layout::kFlipper);
  flipper.artwork = "flipper";
  flipper.clip = Clip{{{"off", 1}, {"on", 8}}, "off"};
  flipper.clip->hiddenAtRest = true;
  shown.flipper = &flipper;

  // A tap on the left area brings the next page and one on the right the previous: each
  // shows an arrow the way it goes and the number of the page it brings.
  Element& left = backdrop.add("lateralizquierdo" + sx);
  place(left, layout::kSideLeft);
  left.artwork = "results_tab_left";
  Element& right = backdrop.add("lateralderecho" + sx);
  place(right, layout::kSideRight);
  right.artwork = "results_tab_right";
  shown.left = &left;
  shown.right = &right;
  const TextStyle number = textStyle("display", 32, kLightInk, Align::Center);
  // Made without words here; showPage writes both numbers on arrival and after each turn.
  shown.leftNumber = &addText(left, "pagenumber", layout::kSidePageNumber, number);
  shown.rightNumber = &addText(right, "pagenumber", shifted(layout::kSidePageNumber, 8, 0), number);
  for (int n = 0; n < carousel::kPages; ++n)
    shown.marks[n] = &addArtwork(backdrop, "pagemark" + std::to_string(n + 1), "page_mark", "off",
                                 shifted(layout::kPageMark, n * layout::kPageMarkStep, 0));

  // The last argument picks the button's spot and matches its index in shown.buttons, by which
  // arrive binds the taps.
  shown.buttons[0] = &buildButton(backdrop, "botonexit", c, "results.exit", 0);
  shown.buttons[1] = &buildButton(backdrop, "botonrestart", c, "results.restart", 1);
  shown.buttons[2] = &buildButton(backdrop, "botonshare", c, "results.share", 2);

  Element& hint = backdrop.add("flechaslados");
  place(hint, layout::kSwipeHint);
  hint.artwork = "swipe_hint";
  hint.clip = Clip{{{"start", 1}, {"slide", 40, true}}, "start"};
  hint.clip->hiddenAtRest = true;
  shown.swipeHint = &hint;
  // Plays from the arrival until a drag ends or a side area turns the page; stopSwipeHint then
  // puts it back at "start".
  app_.stage.play(hint, "slide");
}

Element& ResultsScreen::buildButton(Element& parent, const char* base, int c, const char* labelKey, int slot) {
  static constexpr layout::Spot kSpots[3] = {layout::kExitButton, layout::kRestartButton, layout::kShareButton};
  Element& b = parent.add(base + suffix(c));
  place(b, kSpots[slot]);
  b.artwork = "button_wide";
  b.look = "off";
  addText(b, std::string(base) + "label", layout::kResultsButtonLabel,
          textStyle("condensed-bold", 32, kLightInk, Align::Center, 1.5, 22), textsOfCopy(app_, c).ui(labelKey));
  // Only the pressed look is set here; releaseTouch clears it. The handler refers to the element
  // directly, so it must not run after the button is gone.
  app_.stage.bind("pressLook", &b, Event::TouchBegin, [&b](const EventInfo&) { b.look = "on"; });
  return b;
}

// Needs shown_ from build. Makes the header's parts from the table, moving in the reveal's element
// where there is one and adding a new one otherwise.
void ResultsScreen::buildHeader(Element& backdrop) {
  AppState& s = app_.state;
  Element& header = backdrop.add("resultsheader");
  shown_->header = &header;
  for (const HeaderPart& part : kHeaderParts) {
    Element* given = RevealedTexts::take(part.revealed(revealed_));
    // An element is moved only while it still has a parent to detach it from; the header then owns
    // it.
    Element& e = given && given->parent() ? header.add(given->parent()->detach(*given)) : header.add(part.name);
    place(e, part.spot);
    // A moved element may still carry what the reveal left on it, so text, style, visibility,
    // opacity and rotation are all set again, for new elements too.
    e.hasText = true;
    e.text = part.text(s);
    e.style = headerStyle(part.name);
    e.visible = true;
    e.opacity = 1;
    e.setRotation(0);
  }
  Element& divider = header.add("divisornombres");
  place(divider, layout::kResultsDivider);
  divider.artwork = "divider";

  addText(header, "scoreword", layout::kResultsScoreWord, textStyle("condensed-bold", 42, kLightInk, Align::Left, 4, 24),
          textsOfCopy(app_, shown_->copy).ui("results.scoreword"));
}

// Each handler carries the copy it was bound for, so one left from the other copy does nothing
// once that copy is no longer shown.
void ResultsScreen::bindStrip(int c) {
  Stage& st = app_.stage;
  const std::string& sx = suffix(c);
  Element* strip = shown_->strip;
  st.bind("beginmove" + sx, strip, Event::TouchBegin, [this, c](const EventInfo& e) { beginDrag(c, e); });
  st.bind("duringmove" + sx, strip, Event::TouchMove, [this, c](const EventInfo& e) { moveDrag(c, e); });
  st.bind("endmove" + sx, strip, Event::TouchEnd, [this, c](const EventInfo& e) { endDrag(c, e); });
  st.bind("pasapaginaizquierda" + sx, shown_->left, Event::Tap,
          [this, c](const EventInfo&) { turnToNextPage(c); });
  st.bind("pasapaginaderecha" + sx, shown_->right, Event::Tap,
          [this, c](const EventInfo&) { turnToPreviousPage(c); });
}

void ResultsScreen::beginDrag(int c, const EventInfo& e) {
  if (!shown_ || shown_->copy != c) return;
  // Keeps the distance from finger to strip, so the strip does not jump to the finger. With the
  // strip at 480 and the finger at 700 it is -220, and a move to 600 puts the strip at 380.
  app_.state.pageOffset[c] = shown_->strip->x - e.x;
  // The side areas move away for the length of the drag; endDrag brings them back.
  shown_->left->x = layout::kSideLeftAway;
  shown_->right->x = layout::kSideRightAway;
  shown_->dragging = true;
  shown_->turnedOnRelease = false;
}

void ResultsScreen::moveDrag(int c, const EventInfo& e) {
  // Only a finger that came down on the strip drags it.
  if (!shown_ || shown_->copy != c || !shown_->dragging) return;
  shown_->strip->x = e.x + app_.state.pageOffset[c].value_or(0);
}

void ResultsScreen::endDrag(int c, const EventInfo&) {
  if (!shown_ || shown_->copy != c) return;
  // Cleared before settling, so that when releaseTouch hears of the same lift it does not settle a
  // second time.
  shown_->dragging = false;
  stopSwipeHint();
  shown_->left->x = layout::kSideLeft.x;
  shown_->right->x = layout::kSideRight.x;
  settle(c);
}

// Decides by where the strip was let go. On page 2, 250 is more than 200 below the rest at 480 and
// turns to page 3; 300 is not, and the strip returns to 480.
void ResultsScreen::settle(int c) {
  const int page = app_.state.page[c].value_or(2);
  const int next = carousel::pageAfterRelease(page, shown_->strip->x);
  shown_->turnedOnRelease = next != page;
  if (shown_->turnedOnRelease) {
    turnTo(c, next);
  } else {
    // Snapping back moves only the strip: no sound, no announcement, no change of page in the
    // state.
    shown_->strip->x = carousel::restPosition(page);
  }
}

// Updates the marks and the side numbers but neither the strip nor the state. For page 1 the left
// number is 2 and the right one 4.
void ResultsScreen::showPage(int page) {
  for (int n = 0; n < carousel::kPages; ++n) shown_->marks[n]->look = n + 1 == page ? "on" : "off";
  shown_->leftNumber->text = std::to_string(carousel::nextPage(page));
  shown_->rightNumber->text = std::to_string(carousel::previousPage(page));
}

// Expects a page from 1 to 4 and a built screen; the callers check shown_. The strip goes straight
// to its rest position, and the flipper and the sound mark the turn.
void ResultsScreen::turnTo(int c, int page) {
  app_.state.page[c] = page;
  shown_->strip->x = carousel::restPosition(page);
  showPage(page);
  app_.access.announce(textsOfCopy(app_, c).ui("results.page" + std::to_string(page) + ".title"));
  if (shown_->flipper) app_.stage.play(*shown_->flipper, "on");
  app_.playSound("flip");
}

void ResultsScreen::turnToNextPage(int c) {
  // A drag that ends over a side area has already turned its one page.
  if (!shown_ || shown_->copy != c || shown_->turnedOnRelease) return;
  stopSwipeHint();
  turnTo(c, carousel::nextPage(app_.state.page[c].value_or(2)));
}

void ResultsScreen::turnToPreviousPage(int c) {
  if (!shown_ || shown_->copy != c || shown_->turnedOnRelease) return;
  stopSwipeHint();
  turnTo(c, carousel::previousPage(app_.state.page[c].value_or(2)));
}

// Uses shown_ unchecked, so callers test it first.
void ResultsScreen::stopSwipeHint() {
  if (shown_->swipeHint) app_.stage.stopAt(*shown_->swipeHint, "start");
}

void ResultsScreen::releaseTouch() {
  if (!shown_) return;
  if (shown_->dragging) {
    // The finger left the strip before it lifted: settle as if it had lifted there.
    endDrag(shown_->copy, EventInfo{Event::TouchEnd});
  }
  // Clears all three buttons, since this event does not tell which of them was pressed.
  for (Element* b : shown_->buttons) b->look = "off";
}

void ResultsScreen::quitApp() { app_.quit(); }

// Leaves through the closing step of the flow; the screen takes nothing down itself.
void ResultsScreen::startAgain() {
  app_.flow.goAndPlay(Step::ResultsClosing);
  app_.playButton();
}

}  // namespace md
