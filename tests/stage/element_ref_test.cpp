/*
 * Checks two ways of keeping hold of stage elements that may be destroyed at any time. ElementRef
 * follows one element and reads as null once that element is gone, while Built keeps a set of
 * parts that counts as present only as long as the element it was built under. The tests make a
 * small tree, take hold of something in it, change the tree and look at what the hold returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "stage/element_ref.h"
#include "stage/stage.h"

namespace md {
namespace {

// A layer with a panel holding the element held and a sibling, and another panel beside.
struct Tree {
  // The stage must stay the first member, because the references below are initialised from it in
  // order. They dangle once a test destroys their element.
  Stage stage;
  Element& layer = stage.root().add("layer");
  Element& panel = layer.add("panel");
  Element& held = panel.add("held");
  Element& sibling = panel.add("sibling");
  Element& other = layer.add("other");
};

TEST(ElementRef, LetsGoOnceTheElementIsDestroyedAndHoldsItWhereverItMoves) {
  struct Case {
    const char* what;
    std::function<void(Tree&)> change;
    bool stillHeld;
  };
  // What detach returns owns the element: dropping it destroys the element with its children, and
  // passing it to add keeps them alive under the new parent.
  const Case cases[] = {
      {"its layer cleared", [](Tree& t) { t.layer.clearChildren(); }, false},
      {"its parent cleared", [](Tree& t) { t.panel.clearChildren(); }, false},
      {"detached and dropped", [](Tree& t) { t.panel.detach(t.held); }, false},
      {"its parent detached and dropped", [](Tree& t) { t.layer.detach(t.panel); }, false},
      {"moved to another parent", [](Tree& t) { t.other.add(t.panel.detach(t.held)); }, true},
      {"its parent moved under another", [](Tree& t) { t.other.add(t.layer.detach(t.panel)); }, true},
      {"a sibling dropped", [](Tree& t) { t.panel.detach(t.sibling); }, true},
      {"nothing", [](Tree&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tree t;
    // Kept only for comparison; after the change it may point at a destroyed element and must not
    // be followed.
    Element* const address = &t.held;
    // Three holds made in different ways, by construction, by copy and by assignment, since each
    // of them has to be told when the element goes.
    const ElementRef ref = &t.held;
    const ElementRef copy = ref;
    ElementRef later;
    later = &t.held;
    c.change(t);
    for (const ElementRef* r : {&ref, &copy, static_cast<const ElementRef*>(&later)}) {
      EXPECT_EQ(r->get(), c.stillHeld ? address : nullptr);
      EXPECT_EQ(static_cast<Element*>(*r) != nullptr, c.stillHeld);
    }
  }
}

TEST(ElementRef, AnEmptyHoldStaysEmptyAndAHoldMadeAgainHoldsTheNewElement) {
  Tree t;
  ElementRef none;
  ElementRef fromNull = nullptr;
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_EQ(fromNull.get(), nullptr);

  ElementRef ref = &t.held;
  t.panel.clearChildren();
  ASSERT_EQ(ref.get(), nullptr);
  // The new element has the old one's name, but a hold follows the element and not its name, so it
  // must be assigned again.
  Element& again = t.panel.add("held");
  ref = &again;
  EXPECT_EQ(ref.get(), &again);
  EXPECT_EQ(ref->name, "held");
}

struct Parts {
  ElementRef button;
  int presses = 0;
};

TEST(Built, ReadsAsEmptyOnceItsAnchorIsGoneAndStartsAfreshAtARebuild) {
  Tree t;
  Built<Parts> built;
  EXPECT_FALSE(built);

  Parts& first = built.rebuild(t.panel);
  first.button = &t.held;
  first.presses = 3;
  ASSERT_TRUE(built);
  EXPECT_EQ(built->button.get(), &t.held);

  // Clearing the layer destroys the panel and the button inside it, so both the anchor and the ref
  // kept in the parts lose their element.
  t.layer.clearChildren();
  EXPECT_FALSE(built) << "the panel it was built under is gone";
  EXPECT_EQ(built.get(), nullptr);

  // t.panel dangles by now, so the rebuild needs the new panel, not the one in the tree.
  Element& panel = t.layer.add("panel");
  Parts& second = built.rebuild(panel);
  EXPECT_TRUE(built);
  EXPECT_EQ(second.presses, 0) << "nothing of the last build is kept";
  EXPECT_EQ(second.button.get(), nullptr);
}

}  // namespace
}  // namespace md
