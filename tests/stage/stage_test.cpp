/*
 * Tests the stage without the app: how touches, keys and text reach elements and handlers, and how
 * clips and flows advance by ticks. A test builds a few boxes on its own Stage, binds handlers
 * that write down what they hear, sends input through the stage's own calls and compares the
 * record. A tap or a focus change needs touchBegin and then touchEnd, and the stage remembers the
 * pressed control and the focused input between calls, so the order of the calls is part of what
 * is tested.
 */
#include <gtest/gtest.h>

#include "stage/flow.h"
#include "stage/stage.h"

namespace md {
namespace {

// x and y give the middle of the box, measured from the middle of its parent; under the root they
// are stage coordinates. A box at 100, 100 of size 50 by 50 covers 75 to 125 both ways.
Element& box(Element& parent, const char* name, double x, double y, double w, double h) {
  Element& e = parent.add(name);
  e.x = x;
  e.y = y;
  e.width = w;
  e.height = h;
  return e;
}

// Binding goes by name, so a screen may bind its handlers again on each entry: after three rounds
// each one still runs once. Handlers bound to no element belong to the display and hear the touch
// end at 500, 500, far from the button, in the order they were first bound.
TEST(StageBinding, BindingTheSameNameAgainAddsNothingAndDisplayHandlersRunInOrder) {
  Stage st;
  std::vector<std::string> calls;
  Element& b = box(st.root(), "boton1", 100, 100, 50, 50);
  for (int i = 0; i < 3; ++i) {
    st.bind("person1", &b, Event::TouchBegin, [&](const EventInfo&) { calls.push_back("person1"); });
    st.bind("person1b", nullptr, Event::TouchEnd, [&](const EventInfo&) { calls.push_back("person1b"); });
    st.bind("person2b", nullptr, Event::TouchEnd, [&](const EventInfo&) { calls.push_back("person2b"); });
  }
  st.bind("other", &b, Event::TouchBegin, [&](const EventInfo&) { calls.push_back("other"); });
  st.touchBegin(100, 100);
  st.touchEnd(500, 500);
  EXPECT_EQ(calls, (std::vector<std::string>{"person1", "other", "person1b", "person2b"}));
}

// Two apps in one process (the tests, the monkey) must not share numbering: each stage's
// elements are numbered in the order that stage made them, starting afresh.
TEST(StageSerials, EachStageNumbersItsOwnElementsInCreationOrder) {
  Stage first;
  Element& a = box(first.root(), "a", 0, 0, 10, 10);
  Element& inner = box(a, "inner", 0, 0, 5, 5);
  Stage second;
  Element& b = box(second.root(), "b", 0, 0, 10, 10);
  // Made after the second stage's element and still number 3, so the count belongs to the stage
  // and not to the process.
  Element& c = box(first.root(), "c", 0, 0, 10, 10);
  EXPECT_EQ(a.serial(), 1u);
  EXPECT_EQ(inner.serial(), 2u);
  EXPECT_EQ(c.serial(), 3u);
  EXPECT_EQ(b.serial(), 1u);
}

// Elements added later lie on top. "decor" is the topmost here but has no handler, so the touch
// passes through it to "over", and once that is hidden, to "under".
TEST(StageHitTest, TheTopmostShownControlWithAHandlerGetsTheTouch) {
  Stage st;
  std::string got;
  Element& under = box(st.root(), "under", 100, 100, 200, 200);
  Element& over = box(st.root(), "over", 100, 100, 200, 200);
  Element& noHandler = box(st.root(), "decor", 100, 100, 200, 200);
  (void)noHandler;
  st.bind("u", &under, Event::TouchBegin, [&](const EventInfo&) { got = "under"; });
  st.bind("o", &over, Event::TouchBegin, [&](const EventInfo&) { got = "over"; });
  st.touchBegin(120, 120);
  EXPECT_EQ(got, "over");
  over.visible = false;
  st.touchBegin(120, 120);
  EXPECT_EQ(got, "under");
  got.clear();
  st.touchBegin(500, 500);
  EXPECT_EQ(got, "");
}

TEST(StageTap, ATapBeginsAndEndsOnTheSameControl) {
  Stage st;
  int taps = 0;
  Element& a = box(st.root(), "a", 100, 100, 100, 100);
  box(st.root(), "b", 400, 100, 100, 100);
  st.bind("tapA", &a, Event::Tap, [&](const EventInfo&) { ++taps; });
  st.touchBegin(100, 100);
  // The finger may move between the two calls: 110, 90 is still inside the box, which covers 50 to
  // 150.
  st.touchEnd(110, 90);
  EXPECT_EQ(taps, 1);
  st.touchBegin(100, 100);
  st.touchEnd(400, 100);
  EXPECT_EQ(taps, 1) << "ended elsewhere";
  st.touchBegin(400, 100);
  st.touchEnd(100, 100);
  EXPECT_EQ(taps, 1) << "began elsewhere";
}

// The input gains focus three times, twice by a tap and once by focus(), and loses it in three
// ways: a touch elsewhere, Back and Enter. Each loss must call FocusOut exactly once.
TEST(StageInput, FocusByTapEndsByTouchOutsideEnterOrBack) {
  Stage st;
  Element& in = box(st.root(), "name1", 480, 900, 800, 90);
  in.isInput = true;
  std::vector<std::string> ev;
  st.bind("in", &in, Event::FocusIn, [&](const EventInfo&) { ev.push_back("in"); });
  st.bind("out", &in, Event::FocusOut, [&](const EventInfo&) { ev.push_back("out"); });
  int keys = 0;
  st.bind("keys", nullptr, Event::KeyDown, [&](const EventInfo&) { ++keys; });
  st.touchBegin(480, 900);
  st.touchEnd(480, 900);
  EXPECT_EQ(st.focusedInput(), &in);
  st.touchBegin(480, 200);
  EXPECT_EQ(st.focusedInput(), nullptr);
  st.touchEnd(480, 200);
  st.touchBegin(480, 900);
  st.touchEnd(480, 900);
  EXPECT_TRUE(st.keyDown(Key::Back)) << "Back only closes the keyboard";
  EXPECT_EQ(keys, 0);
  st.focus(&in);
  // Enter is spent on closing the input, so of these two keys only Back gets through to the
  // display handler.
  st.keyDown(Key::Enter);
  st.keyDown(Key::Back);
  EXPECT_EQ(keys, 1) << "without focus the key reaches the display";
  EXPECT_EQ(ev, (std::vector<std::string>{"in", "out", "in", "out", "in", "out"}));
}

TEST(StageText, TypedTextIsValidNormalisedOneLineAndBackspaceTakesAWholeCluster) {
  Stage st;
  Element& in = box(st.root(), "name1", 480, 900, 800, 90);
  in.isInput = true;
  st.focus(&in);
  // The literal is split because B is a hex digit and would otherwise be read as part of the
  // escape. The byte 0xff can't occur in UTF-8 and is replaced by U+FFFD.
  st.typeText("A\xff" "B");
  EXPECT_EQ(in.text, "A\xEF\xBF\xBD" "B");
  in.text.clear();
  st.typeText("Jose\xCC\x81");  // e + combining acute
  EXPECT_EQ(in.text, "Jos\xC3\xA9");
  // The line break and the tab each become a space, and the control character is dropped.
  st.typeText("\nLUIS\t\x01");
  EXPECT_EQ(in.text, "Jos\xC3\xA9 LUIS ");
  // Two emoji joined by a zero-width joiner: three code points and 11 bytes, but one cluster, so a
  // single backspace takes them together.
  in.text = "AB\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9";  // a two-person emoji sequence
  st.backspace();
  EXPECT_EQ(in.text, "AB");
  st.backspace();
  st.backspace();
  // One backspace more than there are letters: on an empty input it does nothing.
  st.backspace();
  EXPECT_EQ(in.text, "");
}

// The count is in clusters, not bytes or code points: "A", the family and "B" less 2 leaves "A".
// Zero takes nothing, and a count larger than the text empties it.
TEST(StageText, BackspaceTakesAnyNumberOfWholeClustersAtOnce) {
  const std::string family = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9";  // one cluster
  const struct {
    std::string text;
    std::size_t clusters;
    std::string left;
  } cases[] = {
      {"ABC", 2, "A"},
      {"AB" + family, 1, "AB"},
      {"A" + family + "B", 2, "A"},
      {"Jos\xC3\xA9", 1, "Jos"},
      {"AB", 0, "AB"},
      {"AB", 5, ""},
      {std::string(3000, 'A'), 3000, ""},  // a long paste, selected and erased
      {std::string(3000, 'A'), 1000, std::string(2000, 'A')},
  };
  for (const auto& c : cases) {
    Stage st;
    Element& in = box(st.root(), "name1", 480, 900, 800, 90);
    in.isInput = true;
    st.focus(&in);
    in.text = c.text;
    st.backspace(c.clusters);
    EXPECT_EQ(in.text, c.left) << c.text.substr(0, 20) << " less " << c.clusters;
  }
}

// Unlike backspace, removeLastCodePoints may cut a cluster in two. The first text has three code
// points of three bytes each, and taking one off leaves six bytes. It never cuts inside a code
// point: the two bytes of the accented letter go together.
TEST(StageText, AnEditToldInCodePointsTakesExactlyThoseOff) {
  // प्र is one character to a browser and two clusters here: an edit the page tells in code
  // points must still take off only the last letter.
  const std::string pra = "\xE0\xA4\xAA\xE0\xA5\x8D\xE0\xA4\xB0";
  const struct {
    std::string text;
    std::size_t codePoints;
    std::string left;
  } cases[] = {
      {pra, 1, "\xE0\xA4\xAA\xE0\xA5\x8D"},
      {"Jos\xC3\xA9", 1, "Jos"},
      {"AB", 5, ""},
      {"", 1, ""},
      {"AB", 0, "AB"},
  };
  for (const auto& c : cases) {
    Stage st;
    // The input is not part of the stage's tree; focusing it directly is enough for the edit to
    // reach it.
    Element in;
    in.isInput = true;
    st.focus(&in);
    in.text = c.text;
    st.removeLastCodePoints(c.codePoints);
    EXPECT_EQ(in.text, c.left) << c.text << " less " << c.codePoints;
  }
}

// Whole turns are taken off until the angle lies between -180 and 180: 190 becomes -170 and 725
// becomes 5. Both ends are kept as they are, so 180 does not turn into -180.
TEST(StageElement, RotationIsHeldInTheDisplayRange) {
  const std::pair<double, double> cases[] = {{0, 0},     {180, 180},  {-180, -180}, {190, -170}, {-190, 170},
                                             {360, 0},   {540, 180},  {725, 5},     {-725, -5},  {210, -150}};
  for (auto [in, held] : cases) {
    Element e;
    e.setRotation(in);
    EXPECT_DOUBLE_EQ(e.rotation(), held) << in;
  }
}

TEST(StageClip, PlaysFromALabelOneFramePerTickThenSettles) {
  Stage st;
  Element& hint = st.root().add("guianombre");
  // Each segment has a label and a number of frames, and the last argument is the label the clip
  // rests on.
  hint.clip = Clip{{{"off", 1}, {"start", 3}, {"onspan", 3}}, "off"};
  std::vector<std::string> played;
  st.onPlay = [&](const Element& e, const std::string& from) { played.push_back(e.name + ":" + from); };
  st.play(hint, "onspan");
  EXPECT_EQ(hint.clip->label(), "onspan");
  // Playing shows the first of the three frames at once, so two ticks reach the last one and the
  // third tick settles the clip.
  st.tick();
  st.tick();
  EXPECT_TRUE(hint.clip->playing);
  st.tick();
  EXPECT_FALSE(hint.clip->playing);
  EXPECT_EQ(hint.clip->label(), "off") << "a segment does not run into the next";
  EXPECT_EQ(played, (std::vector<std::string>{"guianombre:onspan"}));
}

// An input or a control taken out of the tree while focused, or between a touch's begin
// and end, leaves the stage pointing at nothing: the next touches, keys and text find no
// focus and no tap.
TEST(StageRemoval, AFocusedInputOrAPendingTapThatLeavesTheTreeIsForgotten) {
  // Plain function pointers are enough, since the removals capture nothing and work on the
  // elements passed in.
  struct Removal {
    const char* what;
    void (*remove)(Element& layer, Element& input);
  };
  const Removal removals[] = {
      {"its layer cleared", [](Element& layer, Element&) { layer.clearChildren(); }},
      {"its parent cleared", [](Element& layer, Element&) { layer.child("panel")->clearChildren(); }},
      {"detached and dropped", [](Element&, Element& input) { input.parent()->detach(input); }},
      {"its parent detached", [](Element& layer, Element&) { layer.detach(*layer.child("panel")); }},
  };
  for (const Removal& r : removals) {
    // Two situations for each removal: the input has the focus and is touched again, or it has
    // only a touch that has begun and not ended.
    for (bool focusFirst : {true, false}) {
      SCOPED_TRACE(std::string(r.what) + (focusFirst ? ", focused" : ", a touch on it"));
      Stage st;
      std::vector<const Element*> focusSeen;
      st.onFocusChange = [&](const Element* e) { focusSeen.push_back(e); };
      Element& layer = box(st.root(), "layer", 480, 852, 960, 1704);
      Element& panel = box(layer, "panel", 0, 0, 960, 1704);
      Element& input = box(panel, "name1", 0, 0, 400, 80);
      input.isInput = true;
      int focusOuts = 0;
      st.bind("out", &input, Event::FocusOut, [&](const EventInfo&) { ++focusOuts; });
      if (focusFirst) {
        // The children sit at 0, 0 in their parents, so the middle of the layer is also the middle
        // of the input.
        st.touchBegin(480, 852);
        st.touchEnd(480, 852);
        ASSERT_EQ(st.focusedInput(), &input);
      }
      st.touchBegin(480, 852);
      // From here on input may be a dangling reference, so the checks below go through the stage
      // only.
      r.remove(layer, input);
      EXPECT_EQ(st.focusedInput(), nullptr);
      if (focusFirst) {
        EXPECT_EQ(focusSeen.back(), nullptr) << "the platform hears the keyboard close";
      }
      EXPECT_EQ(focusOuts, 0) << "no handler of a screen that is gone runs";
      st.touchEnd(480, 852);
      EXPECT_EQ(st.focusedInput(), nullptr) << "the tap that began on the input focuses nothing";
      st.typeText("A");
      st.backspace();
      // Nothing is focused and no display handler is bound, so the key must be reported as not
      // used.
      EXPECT_FALSE(st.keyDown(Key::Enter));
      st.touchBegin(10, 10);
      st.touchEnd(10, 10);
    }
  }
}

// The letters stand in the same order as the states given to the flow below, which is how a letter
// finds its state.
enum class Letter { A, B, C, D };

// Each state has a label, a number of steps and whether it holds. start() enters a0, four ticks go
// through b0, b1 and b2 to c0, and the last two ticks change nothing because "c" holds.
TEST(StageFlow, MovesEnterAtOnceAndHoldingStatesHold) {
  Flow<Letter> f({{"a", 1, false}, {"b", 3, false}, {"c", 1, true}, {"d", 2, false}});
  std::vector<std::string> entered;
  auto note = [&](const char* l, int k) { entered.push_back(std::string(l) + std::to_string(k)); };
  f.on(Letter::A, [&](int k) { note("a", k); });
  f.on(Letter::B, [&](int k) { note("b", k); });
  f.on(Letter::C, [&](int k) { note("c", k); });
  // Moves on from inside a step's own handler. goAndPlay enters d0 at once, the tick enters d1,
  // and the handler's move to b0 must not be undone when that tick finishes.
  f.on(Letter::D, [&](int k) {
    note("d", k);
    if (k == 1) f.goAndPlay(Letter::B);
  });
  f.start();
  for (int i = 0; i < 6; ++i) f.tick();
  EXPECT_EQ(entered, (std::vector<std::string>{"a0", "b0", "b1", "b2", "c0"}));
  EXPECT_TRUE(f.holding());
  f.goAndPlay(Letter::D);
  f.tick();
  EXPECT_EQ(f.label(), "b") << "a set-up's move stands";
  EXPECT_EQ(entered.back(), "b0");
}

}  // namespace
}  // namespace md
