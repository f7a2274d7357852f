// Message boxes: every one is a line on standard error; where the backend shows
// none, the window system draws its own, which keys and the mouse answer. The
// boxes are asked for on threads of their own, as the program's scenarios ask.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/win32/user/input_state.h"

namespace {

using backend::headless::SurfaceRecord;

backend::headless::HeadlessBackend& Display() { return backend::headless::Instance(); }

constexpr DWORD kPatience = 10000;  // ms for a box to come up or a thread to answer

// Standard error, sent to a file while the capture lives.
class StandardErrorCapture {
 public:
  // Standard error's old descriptor is duplicated before dup2 replaces it, since Restore() needs
  // that copy. The flush comes first so that text already buffered goes to the old place and not
  // into the file.
  StandardErrorCapture() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~StandardErrorCapture() { Restore(); }
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  // Ends the capture before reading: restoring flushes what is still buffered into the file, and
  // the rewind goes back over what was written through the shared file offset.
  std::string Take() {
    Restore();
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  // The flush has to run while descriptor 2 still leads to the file, or the last text would go to
  // the real standard error. A saved_ of -1 marks the work as done, so the destructor does nothing
  // after Take().
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  FILE* file_;
  int saved_;
};

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// A null caption and an empty one are different cases: null is reported as "Error", while an empty
// one leaves the caption and its colon out of the line.
struct LineCase {
  const char* caption;
  std::string text;
  std::string line;
};

TEST(MessageBoxReport, EveryBoxIsALineOnStandardError) {
  // Line breaks and tabs in the text must come out as single spaces and trailing ones vanish:
  // "\r\n" gives one space, and "a\tb\n\n" gives "a b".
  const LineCase cases[] = {
      {"Orvane", "The file cannot be read.\r\n\"C:\\DATA\\A.PSD\"", "orvane: Orvane: The file cannot be read. \"C:\\DATA\\A.PSD\""},
      {nullptr, "a\tb\n\n", "orvane: Error: a b"},
      {"", "no caption", "orvane: no caption"},
      {"読めません", "ファイル", Utf8(u8"orvane: 読めません: ファイル")},  // CP932 becomes UTF-8
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    Display().ScriptMessageBoxAnswers({IDOK});
    StandardErrorCapture capture;
    EXPECT_EQ(MessageBoxA(nullptr, c.text.c_str(), c.caption, MB_OK), IDOK);
    EXPECT_EQ(capture.Take(), c.line + "\n");
    // A count of 1 in each pass also shows that the list of shown boxes was emptied by the pass
    // before.
    EXPECT_EQ(Display().TakeShownMessageBoxes().size(), 1u);
  }
}

// What a drawn box shows, read from its last frame.
class BoxPicture {
 public:
  explicit BoxPicture(SurfaceRecord record) : record_(std::move(record)) {}

  // Rows lie one after another, width pixels each. Nothing is checked here, so callers keep x and
  // y inside the picture.
  std::uint32_t At(int x, int y) const { return record_.pixels[static_cast<std::size_t>(y) * record_.width + x]; }
  // One pixel near the lower left corner stands for the background; Runs() treats whatever differs
  // from it as drawn.
  std::uint32_t Body() const { return At(4, record_.height - 4); }

  // The buttons, left to right: runs of other colours than the body's on the
  // row through the middle of the lowest band that has them.
  std::vector<RECT> Buttons() const {
    // The scan goes upwards: the first row with runs is the band's last, and the next row without
    // any ends it. With runs on rows 100 to 122, bottom is 122, top is 100 and row 111 is read for
    // the buttons. A band with no empty row above it leaves top at -1, and the result is empty.
    int bottom = -1, top = -1;
    for (int y = record_.height - 3; y > 0; --y) {
      const bool has = !Runs(y).empty();
      if (has && bottom < 0) bottom = y;
      if (!has && bottom >= 0) {
        top = y + 1;
        break;
      }
    }
    std::vector<RECT> buttons;
    if (bottom < 0 || top < 0) return buttons;
    // Runs() gives an exclusive right edge, and bottom + 1 makes the lower edge exclusive too, as
    // RECT has it.
    for (auto [left, right] : Runs((top + bottom) / 2)) buttons.push_back(RECT{left, top, right, bottom + 1});
    return buttons;
  }

  // The one button whose face differs from the others'; -1 when none does.
  int Lit() const {
    const std::vector<RECT> buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      int same = 0;
      // A button is compared with itself as well, so a count of 1 means that no other has its
      // face. Faces A, B, A count 2, 1, 2 and give index 1.
      for (const RECT& other : buttons) same += Face(other) == Face(buttons[i]);
      if (same == 1 && buttons.size() > 1) return static_cast<int>(i);
    }
    return -1;
  }

  // Dark pixels between the caption and the buttons: the text.
  int TextInk() const {
    const std::vector<RECT> buttons = Buttons();
    const int bottom = buttons.empty() ? record_.height : buttons.front().top;
    int ink = 0;
    for (int y = CaptionBottom(); y < bottom; ++y)
      for (int x = 2; x < record_.width - 2; ++x) {
        const std::uint32_t p = At(x, y);
        // The three colour channels are summed, up to 765, and a pixel whose sum is below 200 adds
        // one.
        ink += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 200;
      }
    return ink;
  }

  // Light pixels on the caption's strip: its text.
  int CaptionInk() const {
    int ink = 0;
    // The mask keeps the top two bits of each channel, so a pixel counts when red, green and blue
    // are all at least 192.
    for (int y = 1; y < CaptionBottom(); ++y)
      for (int x = 2; x < record_.width - 2; ++x) ink += (At(x, y) & 0xC0C0C0) == 0xC0C0C0;
    return ink;
  }

 private:
  std::uint32_t Face(const RECT& button) const { return At(button.left + 3, button.top + 3); }

  int CaptionBottom() const {
    // The strip's colour is read near the right edge, and that column is followed down until the
    // colour changes. The result is the first row below the strip.
    const std::uint32_t strip = At(record_.width - 3, 2);
    int y = 2;
    while (y < record_.height && At(record_.width - 3, y) == strip) ++y;
    return y;
  }

  // Gives half-open spans [start, x) that differ from the body, leaving out two pixels at either
  // side. Spans under 40 pixels are dropped, which keeps the strokes of the text from passing for
  // buttons: 39 is ignored, 40 is kept.
  std::vector<std::pair<int, int>> Runs(int y) const {
    std::vector<std::pair<int, int>> runs;
    const std::uint32_t body = Body();
    for (int x = 2; x < record_.width - 2;) {
      if (At(x, y) == body) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < record_.width - 2 && At(x, y) != body) ++x;
      if (x - start >= 40) runs.emplace_back(start, x);
    }
    return runs;
  }

  SurfaceRecord record_;
};

// A box asked for on a thread of its own.
class BoxOnThread {
 public:
  // The thread holds its own copies of text and caption, so the pointers given to MessageBoxA stay
  // valid for as long as the box is up.
  BoxOnThread(std::string text, std::string caption, UINT type, HWND owner = nullptr)
      : caption_(caption),
        thread_([this, text, caption, type, owner] { answer_ = MessageBoxA(owner, text.c_str(), caption.c_str(), type); }) {}
  // Destroying a joinable std::thread ends the whole program, and join() waits until MessageBoxA
  // returns, so a box still open has to be answered first. After Answer() the thread is no longer
  // joinable and no key is sent.
  ~BoxOnThread() {
    if (!thread_.joinable()) return;
    Display().InjectKey(VK_ESCAPE, true);  // a failed test leaves no box behind
    Display().InjectKey(VK_ESCAPE, false);
    thread_.join();
  }
  BoxOnThread(const BoxOnThread&) = delete;
  BoxOnThread& operator=(const BoxOnThread&) = delete;

  // The box's surface once it has shown `frames` frames; 0 when it did not.
  backend::SurfaceId Await(int frames = 1) {
    return Display().AwaitSurface(
        [&](const SurfaceRecord& r) {
          // The box is found by its title, so boxes of one test need different captions.
          return r.title == caption_ && r.state == backend::SurfaceState::Shown && r.presents >= frames;
        },
        kPatience);
  }
  // The surface must still exist, as the record is dereferenced unchecked. The picture keeps its
  // own record, so a later frame does not change it.
  BoxPicture Picture(backend::SurfaceId surface) { return BoxPicture(*Display().Surface(surface)); }

  // Waits without a limit, so the answering input must have been injected before. The join also
  // makes the thread's write to answer_ visible here. Call it once.
  int Answer() {
    thread_.join();
    return answer_;
  }

 private:
  std::string caption_;
  int answer_ = 0;
  // Declared last so that it starts after caption_ and answer_ are initialised; otherwise the
  // initial 0 could overwrite an answer.
  std::thread thread_;
};

class DrawnMessageBox : public ::testing::Test {
 protected:
  // The backend is one instance shared by the tests, so the destructor turns its own message boxes
  // on again and lets go of keys that a failed test left down.
  DrawnMessageBox() {
    Display().ShowMessageBoxes(false);
    Display().SetScreen(SIZE{1024, 768}, RECT{0, 0, 1024, 740});
  }
  ~DrawnMessageBox() override {
    Display().ShowMessageBoxes(true);
    win32::input::ReleaseAllKeys();
  }

  static void Press(int key) {
    Display().InjectKey(key, true);
    Display().InjectKey(key, false);
  }
};

// The mark lies above the low byte, so key & 0xFF gives VK_TAB back: 0x1009 becomes 0x09.
constexpr int kShiftTab = 0x1000 | VK_TAB;

struct KeyCase {
  const char* name;
  UINT type;
  std::vector<int> keys;
  int answer;
};

TEST_F(DrawnMessageBox, KeysAnswerAsTheButtonsSay) {
  const UINT report = MB_ABORTRETRYIGNORE | MB_ICONWARNING | MB_DEFBUTTON2;
  // With `report` the light starts on Retry, index 1 of Abort, Retry, Ignore. Down, Up, Up takes
  // it to 2, 1, 0, so Enter answers Abort. From index 0, Left goes round to 2, Ignore.
  const KeyCase cases[] = {
      {"Enter takes the default", report, {VK_RETURN}, IDRETRY},
      {"Escape takes the passive answer", report, {VK_ESCAPE}, IDIGNORE},
      {"Right moves the light", report, {VK_RIGHT, VK_RETURN}, IDIGNORE},
      {"Left from the first wraps", MB_ABORTRETRYIGNORE, {VK_LEFT, VK_SPACE}, IDIGNORE},
      {"Down and Up", report, {VK_DOWN, VK_UP, VK_UP, VK_RETURN}, IDABORT},
      {"Tab moves on", MB_YESNOCANCEL, {VK_TAB, VK_RETURN}, IDNO},
      {"Shift+Tab moves back", MB_YESNOCANCEL | MB_DEFBUTTON3, {kShiftTab, VK_RETURN}, IDNO},
      {"a button's letter", report, {'A'}, IDABORT},
      {"a letter of no button does nothing", MB_YESNO, {'Q', VK_RETURN}, IDYES},
      {"OK alone", MB_OK, {VK_ESCAPE}, IDOK},
      {"Escape says No", MB_YESNO, {VK_ESCAPE}, IDNO},
      {"Escape cancels", MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
      {"Retry or Cancel", MB_RETRYCANCEL, {VK_RETURN}, IDRETRY},
      {"a default past the buttons is the first", MB_YESNO | MB_DEFBUTTON3, {VK_RETURN}, IDYES},
  };
  int number = 0;
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A number in the caption keeps Await() from taking an earlier case's box for this one.
    const std::string caption = "Keys " + std::to_string(++number);
    BoxOnThread box("Which answer?", caption, c.type);
    ASSERT_NE(box.Await(), 0u) << "no box came";
    for (int key : c.keys) {
      if (key == kShiftTab) Display().InjectKey(VK_SHIFT, true);
      Press(key & 0xFF);
      if (key == kShiftTab) Display().InjectKey(VK_SHIFT, false);
    }
    EXPECT_EQ(box.Answer(), c.answer);
  }
}

TEST_F(DrawnMessageBox, ShowsItsTextAndCaptionAndLightsTheDefaultButton) {
  StandardErrorCapture capture;
  BoxOnThread box("The file cannot be read.\r\n\"C:\\DATA\\ORVANE.ARC\"", "Lit", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2);
  const backend::SurfaceId surface = box.Await();
  ASSERT_NE(surface, 0u);
  const BoxPicture first = box.Picture(surface);
  EXPECT_EQ(first.Buttons().size(), 3u);
  EXPECT_EQ(first.Lit(), 1) << "Retry, the default";
  EXPECT_GT(first.TextInk(), 100);
  EXPECT_GT(first.CaptionInk(), 10);
  // The count is read before the key is pressed, so waiting for one more frame makes the next
  // picture show the moved light and not the old one.
  const int presents = Display().Surface(surface)->presents;
  Press(VK_RIGHT);
  ASSERT_NE(box.Await(presents + 1), 0u);
  EXPECT_EQ(box.Picture(surface).Lit(), 2) << "Ignore, lit by the arrow";
  Press(VK_RETURN);
  EXPECT_EQ(box.Answer(), IDIGNORE);
  EXPECT_FALSE(Display().Surface(surface)) << "the box is gone";
  EXPECT_EQ(capture.Take(), "orvane: Lit: The file cannot be read. \"C:\\DATA\\ORVANE.ARC\"\n")
      << "shown or not, the report is on standard error";
}

TEST_F(DrawnMessageBox, AClickAnswersTheButtonItWasPressedAndReleasedOn) {
  BoxOnThread box("Click a button.", "Click", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2);
  const backend::SurfaceId surface = box.Await();
  ASSERT_NE(surface, 0u);
  // The buttons are located in the picture itself, so the test holds no copy of the box's layout.
  const std::vector<RECT> buttons = box.Picture(surface).Buttons();
  ASSERT_EQ(buttons.size(), 3u);
  const RECT bounds = Display().Surface(surface)->bounds;
  // Button rectangles count from the picture's corner but the pointer uses screen coordinates, so
  // the surface's origin is added. A button from 20 to 100 in a box at 300 is clicked at x = 360.
  auto centre = [&](const RECT& r) { return POINT{bounds.left + (r.left + r.right) / 2, bounds.top + (r.top + r.bottom) / 2}; };
  // Released over another button: no answer.
  const int presents = Display().Surface(surface)->presents;
  Display().InjectButton(backend::Button::Left, true, centre(buttons[2]));
  Display().InjectButton(backend::Button::Left, false, centre(buttons[1]));
  ASSERT_NE(box.Await(presents + 1), 0u) << "the pressed button lights";
  EXPECT_EQ(box.Picture(surface).Lit(), 2);
  // The box must still be open for this click to count. Had the mismatched release answered, the
  // result would not be IDABORT.
  Display().InjectButton(backend::Button::Left, true, centre(buttons[0]));
  Display().InjectButton(backend::Button::Left, false, centre(buttons[0]));
  EXPECT_EQ(box.Answer(), IDABORT);
}

TEST_F(DrawnMessageBox, LongTextIsWrappedInsideTheWorkArea) {
  BoxOnThread shortBox("One line.", "Short", MB_OK);
  const backend::SurfaceId one = shortBox.Await();
  ASSERT_NE(one, 0u);
  // The height of a box with one line is the measure for the long one, which must be at least 32
  // pixels taller.
  const RECT oneLine = Display().Surface(one)->bounds;
  Press(VK_RETURN);
  ASSERT_EQ(shortBox.Answer(), IDOK);

  std::string text;
  for (int i = 0; i < 40; ++i) text += "word ";
  for (int i = 0; i < 100; ++i) text += "あ";  // never split inside a character
  BoxOnThread longBox(text, "Long", MB_OK);
  const backend::SurfaceId surface = longBox.Await();
  ASSERT_NE(surface, 0u);
  const RECT bounds = Display().Surface(surface)->bounds;
  EXPECT_LE(bounds.right - bounds.left, 1024);
  EXPECT_GE(bounds.left, 0);
  EXPECT_GE(bounds.bottom - bounds.top, (oneLine.bottom - oneLine.top) + 2 * 16) << "several lines";
  EXPECT_GT(longBox.Picture(surface).TextInk(), 500);
  Press(VK_RETURN);
  EXPECT_EQ(longBox.Answer(), IDOK);
}

TEST_F(DrawnMessageBox, TheOwnerIsDisabledWhileTheBoxIsUpAndActiveAfter) {
  // The owner lives on a window thread with its own message loop, as the frame does.
  HWND owner = nullptr;
  DWORD ownerThread = 0;
  backend::SurfaceId ownerSurface = 0;
  std::thread windowThread([&] {
    // These variables are written before the window is shown, and the test reads them only after
    // it has waited for the window's surface.
    ownerThread = GetCurrentThreadId();
    owner = CreateWindowExA(0, "Static", "Owner", WS_OVERLAPPED, 300, 200, 400, 300, nullptr, nullptr, nullptr,
                            nullptr);
    ShowWindow(owner, SW_SHOW);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
    DestroyWindow(owner);
  });
  ownerSurface = Display().AwaitSurface(
      [](const SurfaceRecord& r) { return r.title == "Owner" && r.state == backend::SurfaceState::Shown; }, kPatience);
  ASSERT_NE(ownerSurface, 0u);
  {
    BoxOnThread box("Owned.", "Owned", MB_OKCANCEL, owner);
    const backend::SurfaceId surface = box.Await();
    ASSERT_NE(surface, 0u);
    EXPECT_FALSE(IsWindowEnabled(owner));
    const RECT bounds = Display().Surface(surface)->bounds;
    // The owner spans 300 to 700 across and 200 to 500 down, so its centre is (500, 350). One
    // pixel is allowed for halving odd sizes.
    EXPECT_NEAR((bounds.left + bounds.right) / 2, 500, 1) << "centred on the owner";
    EXPECT_NEAR((bounds.top + bounds.bottom) / 2, 350, 1);
    Press(VK_RETURN);
    EXPECT_EQ(box.Answer(), IDOK);
  }
  // Answer() has joined the box's thread, so the owner must be enabled and active by the time
  // MessageBoxA returns, with no further waiting.
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetForegroundWindow(), owner);
  // PostQuitMessage would reach only the calling thread's queue, so WM_QUIT is posted to the
  // owner's thread. Its loop then ends and it destroys the window itself, as DestroyWindow works
  // only on the thread that created it.
  PostThreadMessageA(ownerThread, WM_QUIT, 0, 0);
  windowThread.join();
}

}  // namespace
