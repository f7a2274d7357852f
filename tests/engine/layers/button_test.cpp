// The button: clicks through the view window's input, the group rule, toggle
// and radio behaviour, Enter and Space, the shape of a clipping base, the state
// masks and a picture that does not load.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/graphics/blend_tables.h"
#include "engine/layers/layer_control_button.h"
#include "engine/window/two_windows.h"
#include "layer_documents.h"

namespace VRN {
namespace {

using layertest::ClippedLayer;
using layertest::Document;
using layertest::SolidLayer;

// Three looks of 10 × 10: normal, highlighted, held.
const psdwriter::Bytes& SquareButton() {
  // Built on the first call and kept until the program ends, so the reference and its data pointer
  // stay valid between calls. Colours are given as red, green, blue, while the composed pixels are
  // read as blue, green, red: the hot look's 200 is found in byte 1.
  static const psdwriter::Bytes document =
      Document(16, 16,
               {SolidLayer({0, 0, 10, 10}, {200, 0, 0}, "normal"), SolidLayer({0, 0, 10, 10}, {0, 200, 0}, "hot"),
                SolidLayer({0, 0, 10, 10}, {0, 0, 200}, "held")});
  return document;
}

// A clipping base whose transparency is the triangle x <= y, and three opaque looks clipped to it.
const psdwriter::Bytes& TriangleButton() {
  // The base gives the shape and the three clipped layers give the looks. With x <= y, the point
  // (1, 6) is opaque and (6, 1) is transparent, although both lie inside the 8 × 8 box.
  static const psdwriter::Bytes document = Document(
      16, 16,
      {SolidLayer({0, 0, 8, 8}, {255, 255, 255}, "base", [](int x, int y) { return std::uint8_t(x <= y ? 255 : 0); }),
       ClippedLayer({0, 0, 8, 8}, {200, 0, 0}, "normal"), ClippedLayer({0, 0, 8, 8}, {0, 200, 0}, "hot"),
       ClippedLayer({0, 0, 8, 8}, {0, 0, 200}, "held")});
  return document;
}

constexpr POINT kAt{20, 10};

// Packs a point as mouse messages carry it: x in the low word, y in the high word.
LPARAM Client(int x, int y) { return MAKELPARAM(x, y); }

// Loads a button from its first layer on, places it and shows it under a root surface.
void Make(CLayerControlButton& button, CLayerControl& root, const psdwriter::Bytes& document, POINT at,
          int behaviour = 0) {
  // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on with
  // a button that was neither placed nor added to the root.
  ASSERT_EQ(button.LoadPSD(document.data(), document.size(), 0, CLayerControlCompositor::kAutomaticCount), 1);
  button.ChangeFlags(behaviour, 0);
  button.Move(at.x, at.y, 0, 0, 0);
  button.Show(1, 0, 0, 0);
  root.AddLayer(&button);
}

class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() {
    // The blend tables are state shared by the whole program and must be filled before a picture
    // is composed.
    FillTables();
    root.CreateImage(80, 60, 24);
  }

  // A left click completed at one point, as the window delivers it.
  static void Click(CLayerControlButton& button, int x, int y) {
    // Calls the handlers directly, without a window or the root in between, so the button itself
    // has to decide whether the point hits it. The click message carries the point in both
    // parameters.
    button.OnLButtonDown(0, Client(x, y));
    button.OnLButtonUp(0, Client(x, y));
    button.OnLClick(static_cast<WPARAM>(Client(x, y)), Client(x, y));
  }

  // Buttons local to a test body are destroyed before this fixture member, so the root outlives
  // the layers added to it.
  CLayerControl root;
};

TEST_F(ButtonTest, MovingOntoASiblingClearsTheHotBitOfTheSameGroupOnly) {
  CLayerControlButton left, right, other;
  Make(right, root, SquareButton(), {40, 10});
  Make(left, root, SquareButton(), kAt);  // newer: the right button's messages do not reach it
  Make(other, root, SquareButton(), {20, 30});
  // Left and right keep the group they were made with and so share one; only this button is moved
  // to another.
  other.SetGroup(1);
  left.OnMouseMove(0, Client(25, 15));
  // Lit by call, because the pointer at (25, 15) is not over this button, which covers y 30 to 39.
  // Left stays hot, as the next check shows, since the two are in different groups.
  other.SetHot(1, 1, 1, 1);
  ASSERT_TRUE(left.GetState() & CLayerControlButton::kHot);
  right.OnMouseMove(0, Client(45, 15));
  EXPECT_TRUE(right.GetState() & CLayerControlButton::kHot);
  EXPECT_FALSE(left.GetState() & CLayerControlButton::kHot) << "cleared before any leave reaches it";
  EXPECT_TRUE(other.GetState() & CLayerControlButton::kHot) << "another group";
}

// One click on a button with the given behaviour flags; the two checked values are 0 or 1 and are
// compared as truth values, not as state bits.
struct ToggleCase {
  const char* name;
  int behaviour;
  int checkedBefore;
  int checkedAfter;
};

class ToggleTest : public ButtonTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, AClickInsideSetsTheCheckedBitByTheBehaviour) {
  CLayerControlButton button;
  Make(button, root, SquareButton(), kAt, GetParam().behaviour);
  button.SetChecked(GetParam().checkedBefore, 1, 1, 1);
  Click(button, 25, 15);
  EXPECT_EQ((button.GetState() & CLayerControlButton::kChecked) != 0, GetParam().checkedAfter != 0);
  EXPECT_FALSE(button.GetState() & CLayerControlButton::kPressed);
  // WaitClick returns the number of clicks gathered so far and takes them away, so the second call
  // finds none. A timeout of 0 asks without waiting.
  EXPECT_EQ(button.WaitClick(0), 1u);
  EXPECT_EQ(button.WaitClick(0), 0u) << "collected";
}

constexpr int kToggle = CLayerControlButton::kToggle;
// Includes the toggle bit, so a radio case runs with both flags. The cases differ in one point: a
// click unchecks a checked toggle button but leaves a checked radio button checked.
constexpr int kRadio = CLayerControlButton::kToggle | CLayerControlButton::kRadio;

INSTANTIATE_TEST_SUITE_P(Behaviours, ToggleTest,
                         ::testing::Values(ToggleCase{"PushButtonIsNotLeftChecked", 0, 0, 0},
                                           ToggleCase{"ToggleChecks", kToggle, 0, 1},
                                           ToggleCase{"ToggleUnchecks", kToggle, 1, 0},
                                           ToggleCase{"RadioChecks", kRadio, 0, 1},
                                           ToggleCase{"RadioStaysChecked", kRadio, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, PushButtonClicksAreCounted) {
  CLayerControlButton button;
  Make(button, root, SquareButton(), kAt);
  Click(button, 25, 15);
  // The button covers x 20 to 29 and y 10 to 19, so (29, 19) is its last pixel and still counts.
  // Both clicks are uncollected, hence 2.
  Click(button, 29, 19);
  EXPECT_EQ(button.WaitClick(0), 2u);
}

struct KeyCase {
  const char* name;
  bool hot;
  WPARAM down;  // 0: no key goes down on the button
  WPARAM up;
  DWORD clicks;
};

class KeyTest : public ButtonTest, public ::testing::WithParamInterface<KeyCase> {};

// A key click needs three things: the button is hot, Enter or Space went down on it, and the key
// came up again. Each of the last three cases lacks one of them.
TEST_P(KeyTest, EnterOrSpaceOnAHotPushButtonClicksOnRelease) {
  CLayerControlButton button;
  Make(button, root, SquareButton(), kAt);
  if (GetParam().hot) button.SetHot(1, 1, 1, 1);
  if (GetParam().down) {
    button.OnKeyDown(GetParam().down, 0);
    EXPECT_EQ(button.WaitClick(0), 0u) << "nothing before the release";
  }
  button.OnKeyUp(GetParam().up, 0);
  EXPECT_EQ(button.WaitClick(0), GetParam().clicks);
  EXPECT_EQ(button.WaitClick(0), 0u);
  EXPECT_FALSE(button.GetState() & (CLayerControlButton::kPressed | CLayerControlButton::kChecked));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest,
                         ::testing::Values(KeyCase{"Enter", true, VK_RETURN, VK_RETURN, 1},
                                           KeyCase{"Space", true, VK_SPACE, VK_SPACE, 1},
                                           KeyCase{"ReleaseWithoutPress", true, 0, VK_RETURN, 0},
                                           KeyCase{"NotHot", false, VK_RETURN, VK_RETURN, 0},
                                           KeyCase{"OtherKey", true, 'A', 'A', 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A choice opens with its buttons enabled and then set to the normal look; an
// Enter that went down on the lit button in between must not leave it held.
TEST_F(ButtonTest, AKeyPressWhoseLookWasResetEndsWithoutAClickAndTheButtonLightsAgain) {
  CLayerControlButton button;
  Make(button, root, SquareButton(), kAt);
  button.OnMouseMove(0, Client(25, 15));
  button.OnKeyDown(VK_RETURN, 0);
  // Clears the hot and pressed bits between key down and key up. The release then finds no press
  // to complete, so no click is counted.
  button.SetState(0, 1, 1, 1);
  button.OnKeyUp(VK_RETURN, 0);
  EXPECT_EQ(button.WaitClick(0), 0u);
  button.OnMouseMove(0, Client(26, 15));
  // Compared for equality and not by mask, so a pressed or checked bit left over from the broken
  // key press would fail here too.
  EXPECT_EQ(button.GetState(), CLayerControlButton::kHot);
}

TEST_F(ButtonTest, AClippingBaseShapeReactsOnlyInsideTheShape) {
  CLayerControlButton button;
  Make(button, root, TriangleButton(), kAt);
  // The document has four layers, but the clipping base only lends its shape and is not a part.
  ASSERT_EQ(button.GetPartLayerCount(), 3);
  ASSERT_NE(button.GetHitRegion(), nullptr);
  // The region is in the button's own coordinates, starting at (0, 0), while the mouse messages
  // below need kAt added to reach the same pixel.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(PtInRegion(button.GetHitRegion(), x, y) != 0, x <= y) << x << "," << y;

  button.OnMouseMove(0, Client(kAt.x + 6, kAt.y + 1));  // inside the box, outside the shape
  EXPECT_FALSE(button.GetState() & CLayerControlButton::kHot);
  Click(button, kAt.x + 6, kAt.y + 1);
  EXPECT_EQ(button.WaitClick(0), 0u);
  button.OnMouseMove(0, Client(kAt.x + 1, kAt.y + 6));
  EXPECT_TRUE(button.GetState() & CLayerControlButton::kHot);
  Click(button, kAt.x + 1, kAt.y + 6);
  EXPECT_EQ(button.WaitClick(0), 1u);
}

TEST_F(ButtonTest, APictureThatDoesNotLoadLeavesAShapelessButtonThatNeverReacts) {
  CLayerControlButton button;
  Make(button, root, SquareButton(), kAt);
  const psdwriter::Bytes& document = SquareButton();
  // Half of the bytes make the load fail. The button already had a picture, so the checks after
  // this also show that a failed load removes the old shape and parts.
  EXPECT_EQ(button.LoadPSD(document.data(), document.size() / 2, 0, CLayerControlCompositor::kAutomaticCount), 0);
  EXPECT_EQ(button.GetHitRegion(), nullptr);
  EXPECT_EQ(button.GetPartLayerCount(), 0);
  EXPECT_FALSE(button.IsVisible());
  // Shown again on purpose: with the button visible, the missing shape is what keeps it from
  // reacting, not its being hidden.
  button.Show(1, 0, 0, 0);
  button.OnMouseMove(0, Client(25, 15));
  Click(button, 25, 15);
  EXPECT_EQ(button.GetState(), 0);
  EXPECT_EQ(button.WaitClick(0), 0u);
}

TEST_F(ButtonTest, StatesShowThePartLayersOfTheirMasks) {
  CLayerControlButton button;
  Make(button, root, SquareButton(), kAt);
  // In the state number 1 is hot, 2 pressed, 4 checked and 8 disabled. With the default masks
  // checked picks part 2, otherwise hot picks part 1, otherwise part 0 shows. So 3 (hot and
  // pressed) gives part 1, and 14 (disabled, checked and pressed) gives part 2.
  const struct {
    int state;
    int visiblePart;
  } defaults[] = {{0, 0}, {1, 1}, {3, 1}, {5, 2}, {8, 0}, {14, 2}};
  for (const auto& d : defaults) {
    button.SetState(d.state, 1, 1, 1);
    EXPECT_EQ(button.GetState(), d.state);
    for (int part = 0; part < 3; ++part) EXPECT_EQ(button.IsChildVisible(part) != 0, part == d.visiblePart) << d.state;
  }
}

// The stage gives its choice buttons "nothing when normal" without recomposing
// and shows them later: the first frame must not show the looks as loaded.
TEST_F(ButtonTest, LooksChangedWithoutRecompositionShowWhenTheButtonIsNextDrawn) {
  CLayerControl ground;  // black, under the button
  ground.CreateImage(80, 60, 24);
  ground.Show(1, 0, 0, 0);
  root.AddLayer(&ground);
  CLayerControlButton button;  // made as the stage makes it: looks set before it joins the tree
  ASSERT_EQ(button.LoadPSD(SquareButton().data(), SquareButton().size(), 0, CLayerControlCompositor::kAutomaticCount), 1);
  // The masks come in the order normal, hot, pressed, checked, disabled, and bit n of a mask shows
  // part n. Normal 0 shows no part, hot 2 shows part 1 (green), pressed and checked 4 show part 2
  // (blue).
  button.SetStateMasks(0, 2, 4, 4, 0, 0, 0, 0);
  button.Move(kAt.x, kAt.y, 0, 0, 0);
  root.AddLayer(&button);
  button.SetState(0, 1, 1, 1);  // no part changes: nothing recomposed here
  button.Show(1, 1, 1, 1);
  // Draws the whole tree. The button's own picture was composed with its looks as loaded, so it
  // has to be brought up to date here, or the red normal look would appear.
  root.Recompose(nullptr, 0, 0);
  const BYTE* pixel = root.GetImage()->GetPixelAddress(kAt.x + 5, kAt.y + 5);
  EXPECT_EQ(pixel[0] | pixel[1] | pixel[2], 0) << "the normal look is nothing: the root's black shows";
  button.SetHot(1, 1, 1, 1);
  pixel = root.GetImage()->GetPixelAddress(kAt.x + 5, kAt.y + 5);
  EXPECT_EQ(pixel[1], 200) << "the hot look";
}

// A radio row: checking one button unchecks the one before, and the picture
// the buttons lie in must show both changes, not only the clicked one.
TEST_F(ButtonTest, CheckingARadioButtonShowsTheOldOneUncheckedInTheParentPicture) {
  CLayerControlButton first, second;
  // Both buttons go through the same setup and end in group 1, which lets checking one uncheck the
  // other.
  for (CLayerControlButton* button : {&first, &second}) {
    Make(*button, root, SquareButton(), button == &first ? kAt : POINT{40, 10}, kToggle | kRadio);
    button->SetGroup(1);
    button->SetStateMasks(1, 2, 2, 4, 0, 0, 0, 0);  // normal red, hot green, checked blue
  }
  // Puts both buttons into the root's picture once, unchecked, so the later checks see changes
  // made by SetChecked and not a first drawing.
  root.Recompose(nullptr, 0, 0);
  first.SetChecked(1, 1, 1, 1);
  EXPECT_EQ(root.GetImage()->GetPixelAddress(kAt.x + 5, kAt.y + 5)[0], 200) << "checked: blue";
  second.SetChecked(1, 1, 1, 1);
  EXPECT_EQ(first.GetState() & CLayerControlButton::kChecked, 0);
  // Still the first button's middle, not the second's: the test is whether the button that nobody
  // touched was redrawn in the root.
  const BYTE* pixel = root.GetImage()->GetPixelAddress(kAt.x + 5, kAt.y + 5);
  EXPECT_EQ(pixel[2], 200) << "the old one shows its normal red again";
  EXPECT_EQ(pixel[0], 0);
}

TEST_F(ButtonTest, StateMasksOfPushAndToggleButtons) {
  // normal 1, hot 2, pressed 4, checked 8, disabled 16
  const DWORD push[16] = {1, 2, 4, 4, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16};
  // Disabled wins in both tables. They part at states 4 to 7: a push button shows checked for all
  // four, while a toggle button lets hot and pressed go before it. State 5 (checked and hot) gives
  // 8 for push and 2 for toggle.
  const DWORD toggle[16] = {1, 2, 4, 4, 8, 2, 4, 4, 16, 16, 16, 16, 16, 16, 16, 16};
  for (const int behaviour : {0, kToggle}) {
    CLayerControlButton button;
    button.ChangeFlags(behaviour, 0);
    button.SetStateMasks(1, 2, 4, 8, 16, 0, 0, 0);
    for (int state = 0; state < 16; ++state)
      EXPECT_EQ(button.GetStateMask(state), behaviour ? toggle[state] : push[state]) << behaviour << " " << state;
    // ResetClicks also restores the default state masks. State 5 gave 8 or 2 with the masks set
    // above, so the 4 expected next can only come from the defaults.
    button.ResetClicks();
    EXPECT_EQ(button.GetStateMask(5), 4u) << "the defaults are back";
  }
}

}  // namespace

namespace testing_support {
namespace {

enum class Input { kPress, kMove, kRelease };

// Stands for "the thread has not answered yet"; it must be a value that no real click count
// reaches.
constexpr DWORD kNoAnswer = 0xFFFFFFFF;

struct InputStep {
  Input input;
  int x;
  int y;
};

// A series of inputs in the view's coordinates and the clicks that must be waiting after the last
// one. The button covers x 20 to 29 and y 10 to 19, so (50, 40) and (5, 5) are outside.
struct PressCase {
  const char* name;
  std::vector<InputStep> steps;
  DWORD clicks;
};

// A push button at (20, 10) of a root surface that fills the view, driven by the window's own input.
class ButtonWindowTest : public TwoWindowsTest {
 protected:
  ButtonWindowTest() {
    FillTables();
    root.CreateImage(640, 480, 24);
    view.AddHandler(&root);
    Make(button, root, SquareButton(), kAt);
  }

  void Inject(Input input, int x, int y) {
    if (input == Input::kMove)
      Display().InjectPointer(InView(x, y));
    else
      Display().InjectButton(backend::Button::Left, input == Input::kPress, InView(x, y));
    // Handles the messages before returning, so the button's state can be read right after each
    // step and the next input meets the updated state.
    PumpPending();
  }

  // Declared before the button, so it is destroyed after it.
  CLayerControl root;
  CLayerControlButton button;
};

class ButtonInputTest : public ButtonWindowTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonInputTest, ClickOnlyWhenPressedAndReleasedInside) {
  for (const InputStep& step : GetParam().steps) Inject(step.input, step.x, step.y);
  EXPECT_EQ(button.WaitClick(0), GetParam().clicks);
  EXPECT_FALSE(button.GetState() & (CLayerControlButton::kPressed | CLayerControlButton::kChecked));
}

INSTANTIATE_TEST_SUITE_P(
    PressMoveRelease, ButtonInputTest,
    ::testing::Values(
        PressCase{"Inside", {{Input::kMove, 25, 15}, {Input::kPress, 25, 15}, {Input::kRelease, 27, 16}}, 1},
        PressCase{"OutAndBackIn",
                  {{Input::kPress, 25, 15}, {Input::kMove, 50, 40}, {Input::kMove, 26, 14}, {Input::kRelease, 26, 14}},
                  1},
        PressCase{"PressInsideReleaseOutside",
                  {{Input::kPress, 25, 15}, {Input::kMove, 50, 40}, {Input::kRelease, 50, 40}},
                  0},
        PressCase{"PressOutsideReleaseInside",
                  {{Input::kPress, 5, 5}, {Input::kMove, 25, 15}, {Input::kRelease, 25, 15}},
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// On a push button the checked bit stands for the held look while the mouse button is down. It
// follows the pointer out and in again, and the click is decided by where the release happens.
TEST_F(ButtonWindowTest, AButtonHeldAndDraggedOutLosesItsHeldLookUntilItComesBack) {
  Inject(Input::kPress, 25, 15);
  EXPECT_TRUE(button.GetState() & CLayerControlButton::kChecked);
  Inject(Input::kMove, 50, 40);
  EXPECT_FALSE(button.GetState() & CLayerControlButton::kChecked);
  Inject(Input::kMove, 24, 16);
  EXPECT_TRUE(button.GetState() & CLayerControlButton::kChecked);
  Inject(Input::kRelease, 24, 16);
  EXPECT_EQ(button.WaitClick(0), 1u);
}

TEST_F(ButtonWindowTest, AScenarioThreadWaitingForAClickCollectsIt) {
  std::atomic<DWORD> clicks{kNoAnswer};
  // Waits on a thread of its own because the test thread must deliver the input. If the click
  // comes before the wait starts, it stays counted until collected, so either order gives 1.
  std::thread scenario([&] { clicks = button.WaitClick(5000); });
  Inject(Input::kPress, 25, 15);
  Inject(Input::kRelease, 25, 15);
  // EXPECT and not ASSERT: leaving the test here would destroy a thread that was not joined, which
  // ends the whole program.
  EXPECT_TRUE(PumpUntil([&] { return clicks != kNoAnswer; }));
  scenario.join();
  EXPECT_EQ(clicks, 1u);
}

TEST_F(ButtonWindowTest, StateChangesFromAScenarioThreadRunOnTheWindowThread) {
  CLayerControlButton sibling;
  Make(sibling, root, SquareButton(), {40, 10});
  // Lit first so that there is something to clear: the other button's SetHot has to take this bit
  // away, as both are in the same group.
  sibling.SetHot(1, 1, 1, 1);
  std::atomic<bool> done{false};
  std::thread scenario([&] {
    button.SetHot(1, 1, 1, 1);
    button.SetChecked(1, 1, 1, 1);
    done = true;
  });
  // The message loop has to keep running while the thread makes its calls; a join at this point
  // would stop it.
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
  scenario.join();
  EXPECT_EQ(button.GetState(), CLayerControlButton::kHot | CLayerControlButton::kChecked);
  EXPECT_TRUE(button.IsChildVisible(2));
  EXPECT_FALSE(button.IsChildVisible(0));
  EXPECT_EQ(sibling.GetState(), 0) << "the group rule ran too";
}

}  // namespace
}  // namespace testing_support
}  // namespace VRN
