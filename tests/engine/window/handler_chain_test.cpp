// The handler tree: dispatch order, disabled handlers, requests across threads,
// the close protocol, pre-translation, creation and class registration.
#include "engine/window/window_handler.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/window/window.h"

namespace VRN {
namespace {

// Tests send this message straight to the window, so no pointer has to move. Handlers catch it in
// OnMouseMove and must hand on the same message number through PassOn.
constexpr UINT kProbe = WM_MOUSEMOVE;

// Records the handlers a message passes, by name, and whether they were told to
// enable or disable.
struct Trail {
  std::vector<std::string> entries;
};

class NamedHandler : public CWindowHandler {
 public:
  NamedHandler(CWindowHandler* parent, Trail& trail, std::string name)
      : CWindowHandler(parent), trail_(trail), name_(std::move(name)) {}
  // Detaching calls OnDisable, which appends name_ to the trail. Releasing here, and not in the
  // base destructor, means this class's override still answers and its members still exist.
  ~NamedHandler() override { Release(); }

  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam) override {
    trail_.entries.push_back(name_);
    // Returning without PassOn ends the journey, and the 7 becomes the sender's result. Otherwise
    // the result is whatever the rest of the chain answers.
    return stop ? 7 : PassOn(kProbe, wParam, lParam);
  }
  void OnEnable() override { trail_.entries.push_back("+" + name_); }
  void OnDisable() override { trail_.entries.push_back("-" + name_); }
  int CanClose() override { return canClose; }
  int KeepRunning() override { return keepRunning; }
  // Only WM_USER + 9 can be consumed, so setting the field does not affect other messages that a
  // pump offers to the tree.
  int PreTranslateMessage(MSG* message) override { return message->message == WM_USER + 9 ? consume : 0; }

  bool stop = false;
  int canClose = 1;
  int keepRunning = 1;
  int consume = 0;

 private:
  Trail& trail_;
  std::string name_;
};

class RecordingWindow : public CWindow {
 public:
  explicit RecordingWindow(Trail& trail) : trail_(trail) {}
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam) override {
    trail_.entries.push_back("window");
    return PassOn(kProbe, wParam, lParam);
  }
  LRESULT DefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The entry is added before the call to the base, which still does the real default
    // processing. For a subclassed window that includes the class's earlier procedure.
    if (message == kProbe) trail_.entries.push_back("default");
    return CWindow::DefaultWindowProc(message, wParam, lParam);
  }
  int KeepRunning() override { return keepRunning; }
  int keepRunning = 1;

 private:
  Trail& trail_;
};

void PumpPending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Pre-translation comes first because a consumed message must be neither translated nor
    // dispatched.
    if (CWindowHandler::PreTranslate(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class HandlerChainTest : public ::testing::Test {
 protected:
  HandlerChainTest() {
    // The members are built before this body runs, so the window is created with A, B and C
    // already attached. Creation notifies them, and the clear below removes those entries so that
    // each test starts with an empty trail.
    EXPECT_TRUE(window.Create());
    trail.entries.clear();
  }
  std::vector<std::string> Probe() {
    trail.entries.clear();
    SendMessageA(window.GetHandle(), kProbe, 0, 0);
    return trail.entries;
  }

  // The order of these members matters. The trail comes first because the window and handlers keep
  // references to it, and the handlers come after the window so that they are destroyed, and
  // detached, before it. Building A, B, C in turn also makes C the newest.
  Trail trail;
  RecordingWindow window{trail};
  NamedHandler a{&window, trail, "A"};
  NamedHandler b{&window, trail, "B"};
  NamedHandler c{&window, trail, "C"};
};

using Names = std::vector<std::string>;

TEST_F(HandlerChainTest, AMessageTravelsFromTheNewestHandlerToTheDefaultProcedure) {
  EXPECT_EQ(Probe(), (Names{"C", "B", "A", "window", "default"}));
  b.stop = true;
  // This send adds C and B to the trail as well. Probe clears the trail before its own send, so
  // the next check sees one pass and not two.
  EXPECT_EQ(SendMessageA(window.GetHandle(), kProbe, 0, 0), 7);
  EXPECT_EQ(Probe(), (Names{"C", "B"}));
}

TEST_F(HandlerChainTest, AttachedHandlersHearBeforeTheirHandler) {
  NamedHandler layer1{&b, trail, "B.1"};
  NamedHandler layer2{&b, trail, "B.2"};
  EXPECT_EQ(Probe(), (Names{"C", "B.2", "B.1", "B", "A", "window", "default"}));
}

TEST_F(HandlerChainTest, DisabledHandlersAreSkippedButStillHearRequests) {
  EXPECT_EQ(c.Disable(), 0);
  EXPECT_EQ(Probe(), (Names{"B", "A", "window", "default"}));
  // C is disabled at this point and still answers, so requests do not go by the enabled state as
  // ordinary messages do.
  const auto answer = SendMessageA(window.GetHandle(), WM_HANDLER_REQUEST, kRequestObject, 0);
  EXPECT_EQ(reinterpret_cast<CWindowHandler*>(answer), &c) << "the newest handler answers the object query";
  EXPECT_EQ(c.Enable(), 1);
  EXPECT_EQ(Probe(), (Names{"C", "B", "A", "window", "default"}));
}

TEST_F(HandlerChainTest, EnablingNotifiesTheSubtreeBeforeTheHandler) {
  NamedHandler layer{&b, trail, "B.1"};
  trail.entries.clear();
  b.Disable();
  b.Enable();
  // Both directions report the attached layer first and B second, so B hears of a change only
  // after its subtree has taken it in.
  EXPECT_EQ(trail.entries, (Names{"-B.1", "-B", "+B.1", "+B"}));
}

TEST_F(HandlerChainTest, DetachingTheOldestKeepsTheOthersInOrder) {
  trail.entries.clear();
  a.Detach();
  EXPECT_EQ(trail.entries, (Names{"-A"}));
  EXPECT_EQ(a.GetHandle(), nullptr);
  EXPECT_EQ(Probe(), (Names{"C", "B", "window", "default"}));
  // Attaching again counts as new: A was the oldest handler, but added as a sibling of B it goes
  // ahead of C.
  b.AddSibling(&a);
  EXPECT_EQ(a.GetHandle(), window.GetHandle());
  EXPECT_EQ(Probe(), (Names{"A", "C", "B", "window", "default"}));
}

TEST_F(HandlerChainTest, ReleaseDetachesTheSubtreeBottomUp) {
  NamedHandler layer{&b, trail, "B.1"};
  trail.entries.clear();
  b.Release();
  // Release reports B before its layer, the opposite of the order that Disable gives. The layer
  // has left B's list afterwards, and so B.1 would no longer hear a probe.
  EXPECT_EQ(trail.entries, (Names{"-B", "-B.1"}));
  EXPECT_TRUE(b.GetHandlers().empty());
  EXPECT_EQ(Probe(), (Names{"C", "A", "window", "default"}));
}

TEST_F(HandlerChainTest, TreeOperationsFromAnotherThreadRunOnTheWindowThread) {
  NamedHandler late{nullptr, trail, "late"};
  std::atomic<bool> done{false};
  std::atomic<bool> attachedOnReturn{false};
  std::thread scenario([&] {
    window.AddHandler(&late);
    // Reading the parent straight after the call checks that AddHandler returns only once the
    // window thread has attached the handler.
    attachedOnReturn = late.GetParent() == &window;
    late.Disable();
    done = true;
  });
  // This thread owns the window, so it has to keep handling messages while the other one works.
  // Joining at once would leave the tree operations waiting for a thread that is itself waiting.
  while (!done) {
    PumpPending();
    Sleep(1);
  }
  scenario.join();
  EXPECT_TRUE(attachedOnReturn);
  EXPECT_FALSE(late.IsEnabled());
  // "late" is attached but was disabled by the other thread, so the probe passes it by.
  EXPECT_EQ(Probe(), (Names{"C", "B", "A", "window", "default"}));
}

TEST_F(HandlerChainTest, ARequestWhoseTargetLeftTheTreeIsDropped) {
  NamedHandler gone{nullptr, trail, "gone"};
  // This handler was built without a parent and is not in the window's tree. The request is
  // answered with 0 and the handler stays enabled.
  CHandlerRequest request{&gone, nullptr};
  EXPECT_EQ(SendMessageA(window.GetHandle(), WM_HANDLER_REQUEST, kRequestDisable, reinterpret_cast<LPARAM>(&request)),
            0);
  EXPECT_TRUE(gone.IsEnabled());
}

TEST_F(HandlerChainTest, ARefusedCloseLeavesEverythingInPlace) {
  ShowWindow(window.GetHandle(), SW_SHOW);
  // One refusal anywhere in the tree is enough: A and C still agree to close. WM_CLOSE answers 0
  // when refused and 1 when carried out.
  b.canClose = 0;
  EXPECT_EQ(SendMessageA(window.GetHandle(), WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(IsWindowVisible(window.GetHandle()));
  EXPECT_EQ(a.GetHandle(), window.GetHandle());
  b.canClose = 1;
  // The handle is copied because the window object forgets it on closing, and IsWindow needs the
  // old value.
  const HWND handle = window.GetHandle();
  EXPECT_EQ(SendMessageA(handle, WM_CLOSE, 0, 0), 1);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(window.GetHandle(), nullptr);
  EXPECT_EQ(a.GetHandle(), nullptr) << "handlers are cut off the closed window";
}

TEST_F(HandlerChainTest, OnlyAWindowThatStopsRunningEndsTheLoop) {
  window.Close();
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  ASSERT_TRUE(window.Create());
  // A single handler answering 0 is enough to have WM_QUIT posted, even though the window itself
  // still answers 1. The peek below removes that message, so it cannot end a loop in a later test.
  b.keepRunning = 0;
  window.Close();
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(HandlerChainTest, PreTranslationAsksTheTreeNewestFirst) {
  // C and B are asked first and answer 0, so the question has to travel on to A, the oldest, to be
  // consumed.
  a.consume = 1;
  MSG msg{window.GetHandle(), WM_USER + 9, 0, 0, 0, {}};
  EXPECT_TRUE(CWindowHandler::PreTranslate(&msg));
  msg.hwnd = nullptr;
  EXPECT_FALSE(CWindowHandler::PreTranslate(&msg)) << "thread messages are not offered";
}

TEST_F(HandlerChainTest, CreationTellsEveryEnabledHandlerOnce) {
  window.Close();
  trail.entries.clear();
  b.Disable();
  // The second clear drops anything that disabling B added, leaving just what creation reports.
  trail.entries.clear();
  ASSERT_TRUE(window.Create());
  EXPECT_EQ(trail.entries, (Names{"+C", "+A"}));
  EXPECT_EQ(b.GetHandle(), window.GetHandle()) << "a disabled handler still learns the window";
}

// A class of the test's own, which the engine subclasses when named.
int foreignMessages = 0;
// The 99 and the counter make this procedure recognisable: a test can tell that a message came
// through here and how many times.
LRESULT CALLBACK ForeignProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 3) {
    ++foreignMessages;
    return 99;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(WindowCreation, ANamedClassIsSubclassedAndItsProcedureIsTheDefault) {
  foreignMessages = 0;  // the count outlives a repeated run
  WNDCLASSEXA description{};
  description.cbSize = sizeof description;
  description.lpfnWndProc = &ForeignProcedure;
  description.hInstance = GetModuleHandleA(nullptr);
  description.lpszClassName = "Orvane.Test.Foreign";
  ASSERT_TRUE(RegisterClassExA(&description));
  {
    // The inner scope destroys the window before the class is checked. UnregisterClassA can then
    // fail only if the class is already gone.
    Trail trail;
    RecordingWindow window{trail};
    ASSERT_TRUE(window.Create("Orvane.Test.Foreign"));
    EXPECT_EQ(window.GetPreviousWindowProc(), &ForeignProcedure);
    // No handler takes this message, so it runs through DefaultWindowProc to the foreign
    // procedure. The 99 must come back unchanged, and the count of 1 rules out a second delivery.
    EXPECT_EQ(SendMessageA(window.GetHandle(), WM_USER + 3, 0, 0), 99);
    EXPECT_EQ(foreignMessages, 1);
    SendMessageA(window.GetHandle(), kProbe, 0, 0);
    EXPECT_EQ(trail.entries, (Names{"window", "default"}));
  }
  EXPECT_FALSE(UnregisterClassA("Orvane.Test.Foreign", GetModuleHandleA(nullptr)))
      << "closing the window unregistered its class";
}

class BlackWindow : public CWindow {
 public:
  HBRUSH GetBackgroundBrush() override { return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)); }
};

TEST(WindowCreation, AnIncompatibleClassOfTheSameNameGetsADerivedName) {
  CWindow plain;
  BlackWindow black;
  ASSERT_TRUE(plain.Create());
  // BlackWindow differs from the plain window only in its brush. It would use the same class name,
  // which is already registered with another brush, so a distinct name is needed.
  ASSERT_TRUE(black.Create());
  char plainName[512], blackName[512];
  GetClassNameA(plain.GetHandle(), plainName, sizeof plainName);
  GetClassNameA(black.GetHandle(), blackName, sizeof blackName);
  EXPECT_STREQ(plainName, "VRN::CWindow");
  char expected[512];
  // The expected name is built at run time because handle values vary. After the base name come
  // hexadecimal fields that include the module, cursor, brush and icon; a module at 0x400000 would
  // give a name starting "VRN::CWindow:400000:0:".
  std::snprintf(expected, sizeof expected, "VRN::CWindow:%lx:0:%lx:%lx:%lx:0",
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(GetModuleHandleA(nullptr))),
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(LoadCursorA(nullptr, IDC_ARROW))),
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(GetStockObject(BLACK_BRUSH))),
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(LoadIconA(nullptr, IDI_APPLICATION))));
  EXPECT_STREQ(blackName, expected);
  CWindow second;
  EXPECT_TRUE(second.Create()) << "an equal class is shared";
}

}  // namespace
}  // namespace VRN
