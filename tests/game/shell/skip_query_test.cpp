// The main scenario's skip queries: Ctrl cuts waits short, Shift+Ctrl or both
// mouse buttons skip outright, only with the program's focus; skip mode always.
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "game/runtime/game_state.h"
#include "game/shell/main_scenario.h"
#include "platform/win32/user/input_state.h"

namespace {

// The two answers differ in strength: requested is true as soon as waits are cut short, input is 1
// only when the story is skipped outright. Ctrl alone gives true and 0.
struct SkipCase {
  const char* name;
  std::vector<int> held;
  bool focus;
  bool skipMode;
  bool requested;
  int input;
};

// Found by GoogleTest through the argument's type, so a failure prints the case's name and not its
// raw bytes.
void PrintTo(const SkipCase& c, std::ostream* out) { *out << c.name; }

// Answers the queries from its body, on its own thread with its input attached.
class TSkipQueries : public CMainScenario {
 public:
  // Holds the case by reference, which is enough because the test's parameter outlives the
  // scenario.
  explicit TSkipQueries(const SkipCase& c) : CMainScenario(nullptr), case_(c) {}
  void SetUp() override {}
  int Body() override {
    // Key and focus states are set for a thread, so this has to happen on the thread that runs the
    // body and asks the queries.
    const DWORD self = GetCurrentThreadId();
    win32::input::SetFocusWindow(self, case_.focus ? reinterpret_cast<HWND>(0x10) : nullptr);
    for (int key : case_.held) win32::input::SetKeyDown(self, key, true);
    GetGameState().skipMode = case_.skipMode;
    requested = IsSkipRequested();
    input = IsSkipInput();
    // The answers are already stored, so the shared skip mode, the keys and the focus can be put
    // back before the next case starts.
    GetGameState().skipMode = false;
    win32::input::ReleaseAllKeys();
    win32::input::SetFocusWindow(self, nullptr);
    return 0;
  }
  void Finish() override {}

  bool requested = false;
  // Neither 0 nor 1, so a body that never ran can't pass for an answer.
  int input = -1;

 private:
  const SkipCase& case_;
};

class SkipQueryTest : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipQueryTest, AnswersByKeysButtonsFocusAndSkipMode) {
  TSkipQueries scenario(GetParam());
  // The results are read right after this call, so it must not return before Body has ended.
  scenario.Start(0, false, true);
  EXPECT_EQ(scenario.requested, GetParam().requested);
  EXPECT_EQ(scenario.input, GetParam().input);
}

// SkipModeWithoutFocus holds no key and has no focus yet expects true and 1, while NoFocusNoKeys
// holds Shift+Ctrl and expects nothing: focus matters to the keys, not to skip mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkipQueryTest,
    ::testing::Values(SkipCase{"Nothing", {}, true, false, false, 0},
                      SkipCase{"CtrlCutsWaits", {VK_CONTROL}, true, false, true, 0},
                      SkipCase{"ShiftAlone", {VK_SHIFT}, true, false, false, 0},
                      SkipCase{"ShiftCtrlSkips", {VK_SHIFT, VK_CONTROL}, true, false, true, 1},
                      SkipCase{"BothButtonsSkip", {VK_LBUTTON, VK_RBUTTON}, true, false, true, 1},
                      SkipCase{"OneButton", {VK_LBUTTON}, true, false, false, 0},
                      SkipCase{"NoFocusNoKeys", {VK_SHIFT, VK_CONTROL}, false, false, false, 0},
                      SkipCase{"SkipModeWithoutFocus", {}, false, true, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
