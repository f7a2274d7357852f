#include "playthrough.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "game/modes/adventure_mode.h"
#include "game/runtime/game_state.h"
#include "game/runtime/save_files.h"
#include "game/runtime/stage.h"
#include "game/shell/main_scenario.h"
#include "platform/backend/headless/headless.h"
#include "platform/win32/user/input_state.h"
#include "random_input.h"
#include "support/program_harness.h"
#include "support/temp_directory.h"
#ifdef ORVANE_STORY
#include "scene_routines.h"
#endif

namespace playthrough {
namespace {

using Clock = std::chrono::steady_clock;

// The choice on the stage, as the story's thread sees it.
struct ChoiceState {
  int index = -1;  // choices opened so far, less one
  bool open = false;
  int hot = -1;                                   // the lit button, or -1
  std::array<POINT, Stage::kChoiceButtons> at{};  // each button's middle in the stage
  bool operator==(const ChoiceState& other) const {
    return index == other.index && open == other.open && hot == other.hot;
  }
};

// What the story's thread tells the player's thread.
struct Progress {
  bool done = false;
  ChoiceState choice;
};

class Board {
 public:
  template <class Change>
  void Update(Change change) {
    {
      std::lock_guard guard(lock_);
      change(progress_);
    }
    changed_.notify_all();
  }
  // Waits until `ready` holds or the deadline passes; the progress then.
  template <class Ready>
  Progress WaitUntil(Ready ready, Clock::time_point deadline) {
    std::unique_lock guard(lock_);
    changed_.wait_until(guard, deadline, [&] { return ready(progress_); });
    return progress_;
  }
  void Reset() {
    std::lock_guard guard(lock_);
    progress_ = Progress{};
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  Progress progress_;
};

Board board;
Route* route = nullptr;            // written by the story's thread while a run lasts
const Options* playing = nullptr;  // the options of that run

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The adventure mode as the program runs it, noting each routine it plays.
class TRecordingAdventure : public CAdventureMode {
 public:
  using CAdventureMode::CAdventureMode;

 protected:
  int PlayScene(std::string_view label) override {
    route->labels.emplace_back(label);
#ifdef ORVANE_STORY
    for (const SceneRoutine& scene : kSceneRoutines)
      if (label == scene.label) route->statements += scene.statements;
#endif
    return CAdventureMode::PlayScene(label);
  }

  // The scene routines run on this scenario: each of their timed waits is held
  // to the time it asked. One ended early by a skip or the player is on time.
  int Wait(DWORD milliseconds) override {
    if (milliseconds == 0 || milliseconds == INFINITE) return CAdventureMode::Wait(milliseconds);
    const Clock::time_point start = Clock::now();
    const int ended = CAdventureMode::Wait(milliseconds);
    const double took = MillisecondsSince(start);
    ++route->timedWaits;
    if (took > milliseconds + playing->waitSlackMs)
      route->lateWaits.push_back(LateWait{route->labels.empty() ? "" : route->labels.back(), milliseconds, took});
    return ended;
  }
};

// The main scenario with one story as its body instead of the mode loop. Its
// skip queries, asked by every wait of the story, watch the choice buttons.
class TPlaythrough : public CMainScenario {
 public:
  using CMainScenario::CMainScenario;

  int Body() override {
    VRN::CLayerControlViewport& viewport = GetStage().viewport;
    viewport.ChangeFlags(VRN::CLayerControl::kComposes, 0);
    viewport.Recompose(nullptr, 1, 1);
    storyThread_ = GetCurrentThreadId();
    test::ProgramHarness::Stood(*this);
    std::memset(&GetGameState().story, 0, sizeof(StoryState));
    if (!playing->skip) GetGameState().system.messageSpeed = 1;
    {
      TRecordingAdventure adventure(this);
      adventure.Start(0, false, true);
    }
    route->finished = Wait(0) == 0;
    board.Update([](Progress& p) { p.done = true; });
    test::ProgramHarness::Ended();
    return 0;
  }
  bool IsSkipRequested() override {
    Watch();
    return CMainScenario::IsSkipRequested();
  }
  int IsSkipInput() override {
    Watch();
    return CMainScenario::IsSkipInput();
  }

 private:
  void Watch() {
    if (GetCurrentThreadId() != storyThread_) return;
    ChoiceState now = seen_;
    now.open = false;
    now.hot = -1;
    for (int i = 0; i < Stage::kChoiceButtons; ++i) {
      VRN::CLayerControlButton& button = GetStage().choices[i];
      if (button.IsEnabled()) now.open = true;
      if (button.GetState() & VRN::CLayerControlButton::kHot) now.hot = i;
      now.at[i] = Middle(button);
    }
    if (now.open && !seen_.open) ++now.index;
    if (now == seen_) return;
    seen_ = now;
    board.Update([&](Progress& p) { p.choice = now; });
  }

  static POINT Middle(VRN::CLayerControlButton& button) {
    int x = 0;
    int y = 0;
    VRN::CLayerControl::GetOffset(&button, &GetStage().viewport, &x, &y);
    const VRN::CDIBitmap* image = button.GetImage();
    return image ? POINT{x + image->GetWidth() / 2, y + image->GetHeight() / 2} : POINT{x, y};
  }

  DWORD storyThread_ = 0;
  ChoiceState seen_;
};

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The pointer moves onto the answer's button, which lights up once it takes the
// pointer; a lit button is clicked. The pointer, not the arrow keys: a move the
// window system makes up when a control is enabled lights the button under the
// pointer, where it would put out one that the keys had lit. After the click the
// pointer leaves the buttons: the next choice would light the one under it as
// it opens, and the reader's Enter, sent until the player sees the choice open,
// would answer with it.
void Answer(const ChoiceState& choice, int answer) {
  using test::ProgramHarness;
  const POINT at = choice.at[answer];
  if (choice.hot != answer) {
    ProgramHarness::Move(POINT{at.x + (ProgramHarness::Pointer().x == at.x ? 1 : 0), at.y});
    return;
  }
  ProgramHarness::Click(at);
  ProgramHarness::Move(POINT{Stage::kWidth / 2, 8});
}

// The reader's Enter: it ends a page that waits for the player and is
// dropped by everything else; a choice takes only its buttons.
void Confirm() { test::ProgramHarness::Press(VK_RETURN); }

// Answers each choice with a click on its button, holding the skip keys or
// confirming each page; gives up on a story that outlasts the limit.
void AnswerChoices(const Options& options, Clock::time_point deadline) {
  if (options.skip) {
    test::ProgramHarness::KeyDown(VK_SHIFT);
    test::ProgramHarness::KeyDown(VK_CONTROL);
  }
  ChoiceState handled;
  int answered = -1;  // the last choice clicked
  Progress progress;
  for (;;) {
    // A button may not take the pointer yet: the pointer moves again until it lights up.
    const auto retry = std::min(deadline, Clock::now() + std::chrono::milliseconds(50));
    progress = board.WaitUntil([&](const Progress& p) { return p.done || p.choice != handled; }, retry);
    if (progress.done) break;
    if (progress.choice == handled && Clock::now() >= deadline) {
      route->closedAt = "choice " + std::to_string(handled.index) + (handled.open ? " open" : " closed") +
                        ", lit button " + std::to_string(handled.hot);
      break;
    }
    handled = progress.choice;
    if (!handled.open) {
      if (!options.skip) Confirm();
      continue;
    }
    const std::size_t index = static_cast<std::size_t>(handled.index);
    const int answer = index < options.answers.size() ? options.answers[index] : 0;
    // One click per choice: the pointer leaving the button after it puts the
    // light out before the story has the answer, and a second click would be
    // a double click.
    if (handled.index == answered) continue;
    Answer(handled, answer);
    if (handled.hot == answer) {
      answered = handled.index;
      route->choices = handled.index + 1;
    }
  }
  if (options.skip) {
    test::ProgramHarness::KeyUp(VK_CONTROL);
    test::ProgramHarness::KeyUp(VK_SHIFT);
  }
}

// Presses anything until the limit, whatever screen is open.
void PressAtRandom(const Options& options, Clock::time_point deadline) {
  RandomInput input(options.randomSeed);
  Progress progress;
  while (Clock::now() < deadline) {
    const auto pause = Clock::now() + std::chrono::milliseconds(input.Pause());
    progress = board.WaitUntil([](const Progress& p) { return p.done; }, pause);
    if (progress.done) break;
    input.Press();
  }
  input.Release();
  if (!progress.done) route->closedAt = "the random input's time was up";
}

// The player, on its own thread from the story's start; the harness closes the
// window when it is done. The limit counts from the story's start, however slow
// the program's own start.
void Player(const Options& options) {
  const double start = ProcessSeconds();
  const Clock::time_point clockStart = Clock::now();
  const auto deadline = clockStart + std::chrono::seconds(options.limitSeconds);
  if (options.randomSeed)
    PressAtRandom(options, deadline);
  else
    AnswerChoices(options, deadline);
  route->cpuSeconds = ProcessSeconds() - start;
  route->wallSeconds = MillisecondsSince(clockStart) / 1e3;
}

// The title's profile with this program's story as its entry.
std::string PlaythroughProfile(const std::filesystem::path& data) {
  std::ifstream file(data / "orvane.ini", std::ios::binary);
  std::string profile((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string entry = "ENTRY=PlaythroughProc\r\n";
  const std::size_t section = profile.find("[STARTUP]");
  const std::size_t lineEnd = section == std::string::npos ? section : profile.find('\n', section);
  if (lineEnd == std::string::npos) return profile + "\r\n[STARTUP]\r\n" + entry;
  return profile.insert(lineEnd + 1, entry);
}

}  // namespace

Route Play(const Options& options) {
  test::TempDirectory folder;
  test::TempDirectory home;
  test::CurrentDirectoryGuard currentDirectory;
  test::EnvironmentGuard runtime("XDG_RUNTIME_DIR", home.Host());
  test::EnvironmentGuard configuration("XDG_CONFIG_HOME", home.Host());
  for (const char* name : {"orvane.arc", "orvane.bmp", "BGM", "SE", "VOICE"})
    if (std::filesystem::exists(options.data / name))
      std::filesystem::create_symlink(std::filesystem::absolute(options.data / name), folder.Host(name));
  folder.Write(test::ProgramHarness::ProfileName(), PlaythroughProfile(options.data));
  std::filesystem::current_path(folder.Host());

  Route result;
  route = &result;
  playing = &options;
  board.Reset();
  backend::headless::Instance().TakeShownMessageBoxes();
  // The story's own main scenario tells the harness when it stands and ends;
  // the window is closed as soon as the player is done.
  test::RunOptions run;
  run.restPointer = false;
  run.afterUser = std::chrono::milliseconds(0);
  test::ProgramHarness::Run(nullptr, [&options] { Player(options); }, run);
  win32::input::ReleaseAllKeys();
  route = nullptr;
  playing = nullptr;

  for (const backend::MessageBoxRequest& box : backend::headless::Instance().TakeShownMessageBoxes())
    result.messages.push_back(box.caption + ": " + box.text);
  const SystemData& system = GetGameState().system;
  for (int i = 0; i < kGalleryEntryCount; ++i)
    if (system.gallerySeen[i]) result.gallerySeen.push_back(i);
  for (int slot = 0; slot < kSlotCount; ++slot) result.slotFiles += SlotExists(slot) ? 1 : 0;
  return result;
}

}  // namespace playthrough

extern "C" __attribute__((visibility("default"))) int PlaythroughProc(VRN::CScenario* parent) {
  playthrough::TPlaythrough main(parent);
  main.Start(parent->GetStartParam(), false, true);
  return 0;
}
