// The window system's own message box, for desktops where the backend has none:
// a popup of the dialog class, centred on its owner, drawn with GDI into a DIB
// section (the text with the program's Gothic face), answered by keys or the
// mouse in a modal loop on the calling thread. Text and caption are CP932.
#include "platform/win32/user/drawn_message_box.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr char kClassName[] = "#32770";  // the system's dialog class
// "ＭＳ ゴシック" in CP932; fontconfig gives its free substitute.
constexpr char kFace[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";

constexpr int kCellHeight = 16;
constexpr int kCellWidth = 8;  // of a single-byte character; a double-byte one takes two
constexpr int kLineHeight = 20;
constexpr int kMargin = 16;
constexpr int kCaptionHeight = 24;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 10;
// Counted in single-byte cells, so a full line holds 72 ASCII or 36 double-byte characters.
constexpr int kMaxColumns = 72;
constexpr int kMinWidth = 240;

constexpr COLORREF kFrameColor = RGB(64, 64, 64);
constexpr COLORREF kBodyColor = RGB(212, 208, 200);
constexpr COLORREF kCaptionColor = RGB(10, 36, 106);
constexpr COLORREF kCaptionTextColor = RGB(255, 255, 255);
constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr COLORREF kButtonColor = RGB(244, 244, 244);
constexpr COLORREF kLitButtonColor = RGB(49, 106, 197);
constexpr COLORREF kLitTextColor = RGB(255, 255, 255);

// The two ranges of CP932 lead bytes. The gap between them holds the half-width katakana, which
// are single bytes.
bool IsLeadByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Breaks after the last space that fits, else before the character that does
// not; a double-byte character is never split.
void WrapParagraph(std::string rest, std::size_t columns, std::vector<std::string>& lines) {
  while (rest.size() > columns) {
    std::size_t fit = 0;
    std::size_t space = std::string::npos;
    // Steps over whole characters. fit ends as the number of bytes that fit and space as the last
    // space among them: "hello world" in 8 columns gives fit 8 and space 5, hence the lines
    // "hello" and "world".
    for (std::size_t i = 0; i < rest.size();) {
      // A lead byte at the very end has no partner and counts as one byte, so the scan stays
      // inside the string.
      const std::size_t length = IsLeadByte(rest[i]) && i + 1 < rest.size() ? 2 : 1;
      if (i + length > columns) break;
      if (rest[i] == ' ') space = i;
      i += length;
      fit = i;
    }
    // A space just past the last column is a break too: "12345678 9" in 8 columns keeps all eight
    // digits on the first line. The index is valid because rest is longer than columns, and fit is
    // not.
    if (rest[fit] == ' ') space = fit;
    // A space at position 0 is not used, since breaking there would produce an empty line.
    if (space != std::string::npos && space > 0) {
      lines.push_back(rest.substr(0, space));
      rest.erase(0, space + 1);
    } else {
      // At least one byte is taken each time, so the loop ends even when not one character fits.
      fit = std::max<std::size_t>(fit, 1);
      lines.push_back(rest.substr(0, fit));
      rest.erase(0, fit);
    }
  }
  // An empty paragraph is pushed as well, which keeps blank lines between paragraphs.
  lines.push_back(rest);
}

// Control bytes are never the second byte of a CP932 character, so the text
// splits at its line breaks byte by byte.
std::vector<std::string> WrapText(const std::string& text, std::size_t columns) {
  std::vector<std::string> lines;
  std::string paragraph;
  // Runs one step past the end, so that the last paragraph is wrapped without needing a line break
  // after it.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      WrapParagraph(paragraph, columns, lines);
      paragraph.clear();
    } else if (text[i] != '\r') {
      paragraph += text[i] == '\t' ? ' ' : text[i];
    }
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Bytes equal cells here, because a double-byte character fills two cells: three of them are 6
// bytes and 48 pixels.
int TextWidth(const std::string& text) { return static_cast<int>(text.size()) * kCellWidth; }

// The button rectangles are in window coordinates and stand in the same order as the request's
// buttons.
struct Layout {
  int width = 0;
  int height = 0;
  std::vector<std::string> lines;
  std::vector<RECT> buttons;
};

// As wide as its longest line, caption or row of buttons, within the work area;
// lines that do not fit the work area's height are left out.
Layout Arrange(const backend::MessageBoxRequest& request, std::size_t buttonCount, const RECT& work) {
  const int workWidth = std::max<int>(work.right - work.left, kMinWidth);
  const int workHeight = work.bottom - work.top;
  const int count = static_cast<int>(buttonCount);
  // Gaps lie only between buttons: three of them take 3 * 88 + 2 * 10 = 284 pixels.
  const int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  Layout layout;
  // A work area 1920 wide would allow (1920 - 32) / 8 = 236 columns, which the clamp cuts to 72.
  const int columns = std::clamp((workWidth - 2 * kMargin) / kCellWidth, 8, kMaxColumns);
  layout.lines = WrapText(request.text, static_cast<std::size_t>(columns));
  // The three margins lie above the text, between text and buttons, and below the buttons; with
  // caption and button this makes 24 + 48 + 26 = 98 pixels.
  const int fixedHeight = kCaptionHeight + 3 * kMargin + kButtonHeight;
  // A work area 600 high leaves room for (600 - 98) / 20 = 25 lines. At least one line is kept
  // however low the area is.
  const std::size_t fitting = static_cast<std::size_t>(std::max(1, (workHeight - fixedHeight) / kLineHeight));
  if (layout.lines.size() > fitting) layout.lines.resize(fitting);
  int widest = std::max(kMinWidth, buttonsWidth + 2 * kMargin);
  widest = std::max(widest, TextWidth(request.caption) + 2 * kMargin);
  for (const std::string& line : layout.lines) widest = std::max(widest, TextWidth(line) + 2 * kMargin);
  layout.width = std::min(widest, workWidth);
  layout.height = fixedHeight + static_cast<int>(layout.lines.size()) * kLineHeight;
  const int top = layout.height - kMargin - kButtonHeight;
  for (int i = 0; i < count; ++i) {
    // The row is centred as a whole: two buttons, 186 wide, in a box of 240 start at 27 and 125.
    const int left = (layout.width - buttonsWidth) / 2 + i * (kButtonWidth + kButtonGap);
    layout.buttons.push_back(RECT{left, top, left + kButtonWidth, top + kButtonHeight});
  }
  return layout;
}

// Declared ahead because the registration below needs its address, while its body needs the
// complete Box.
LRESULT CALLBACK BoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// call_once makes this work from several threads. The outcome is remembered, so a failed
// registration is not tried again.
bool RegisterBoxClass() {
  static std::once_flag once;
  static bool registered = false;
  std::call_once(once, [] {
    WNDCLASSEXA description{};
    description.cbSize = sizeof description;
    description.lpfnWndProc = BoxProcedure;
    description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    description.lpszClassName = kClassName;
    registered = RegisterClassExA(&description) != 0;
  });
  return registered;
}

// One message box from layout to answer. The window holds a plain pointer to this object, so the
// object must outlive the window and stay in place; copying is ruled out for that reason and
// because the GDI handles have one owner.
class Box {
 public:
  explicit Box(const backend::MessageBoxRequest& request)
      : request_(request), buttons_(backend::ButtonsOf(request.type)), lit_(backend::DefaultButton(request.type)) {}

  ~Box() {
    if (canvas_) {
      // The original objects go back first, since GDI does not delete a bitmap or font while it is
      // selected into a device context.
      SelectObject(canvas_, oldBitmap_);
      if (oldFont_) SelectObject(canvas_, oldFont_);
      DeleteDC(canvas_);
    }
    if (bitmap_) DeleteObject(bitmap_);
    if (font_) DeleteObject(font_);
  }
  Box(const Box&) = delete;
  Box& operator=(const Box&) = delete;

  // Returns the chosen button's answer, or 0 when the box could not be made or its loop ended
  // without a choice.
  int Run() {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    layout_ = Arrange(request_, buttons_.size(), work);
    if (!RegisterBoxClass() || !MakeCanvas()) return 0;
    // The picture is finished before the window exists, so the first WM_PAINT already has
    // something to copy.
    Draw();
    const POINT at = Placement(work);
    window_ = CreateWindowExA(0, kClassName, request_.caption.c_str(), WS_POPUP, at.x, at.y, layout_.width,
                              layout_.height, request_.owner, nullptr, nullptr, this);
    if (!window_) return 0;
    const HWND owner = IsWindow(request_.owner) ? request_.owner : nullptr;
    const HWND focus = GetFocus();
    // An owner that was already disabled is left alone, and so is not enabled by mistake
    // afterwards.
    const bool disablesOwner = owner && IsWindowEnabled(owner);
    if (disablesOwner) EnableWindow(owner, FALSE);
    ShowWindow(window_, SW_SHOW);
    MSG msg;
    while (!answer_) {
      // No window filter: the thread's other windows keep getting their messages while the box is
      // open.
      const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
      if (got == -1) break;
      if (got == 0) {  // the quit is the thread's loop's to see
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // The owner is enabled before the box is destroyed; a disabled owner could not take the
    // activation, which might then pass to another window.
    if (disablesOwner) EnableWindow(owner, TRUE);
    if (owner && IsWindowVisible(owner)) SetActiveWindow(owner);
    DestroyWindow(window_);
    if (focus && IsWindow(focus)) SetFocus(focus);
    return answer_;
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        // Painting only copies the canvas; changes are drawn there by Draw beforehand.
        BitBlt(dc, 0, 0, layout_.width, layout_.height, canvas_, 0, 0, SRCCOPY);
        EndPaint(window_, &paint);
        return 0;
      }
      // Claims the background as erased, since WM_PAINT covers the whole window; erasing first
      // would only flicker.
      case WM_ERASEBKGND: return 1;
      case WM_KEYDOWN: Key(static_cast<int>(wParam)); return 0;
      case WM_LBUTTONDOWN:
        // The casts to short keep the sign: with the mouse captured, a point left of the window
        // arrives as 0xFFFF and must read as -1.
        pressed_ = ButtonAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (pressed_ >= 0) {
          // With the capture, the release reaches this window even when the pointer has left it.
          SetCapture(window_);
          Light(static_cast<std::size_t>(pressed_));
        }
        return 0;
      case WM_LBUTTONUP:
        if (pressed_ >= 0) {
          ReleaseCapture();
          const int released = ButtonAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
          // Releasing anywhere but on the pressed button chooses nothing, so a press can be taken
          // back by dragging away.
          if (released == pressed_) Answer(buttons_[static_cast<std::size_t>(released)].answer);
          pressed_ = -1;
        }
        return 0;
      case WM_CLOSE: Answer(backend::PassiveAnswer(request_.type)); return 0;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
  }

  void Attach(HWND window) { window_ = window; }

 private:
  bool MakeCanvas() {
    BITMAPINFO info{};
    // The negative height puts the top row first in memory, which is what lets Fill find row y at
    // stride_ * y.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), layout_.width, -layout_.height, 1, 24, BI_RGB,
                                      0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    canvas_ = bitmap_ ? CreateCompatibleDC(nullptr) : nullptr;
    // A bitmap made before a failure here is freed by the destructor.
    if (!canvas_) return false;
    pixels_ = static_cast<BYTE*>(bits);
    // DIB rows are padded to four bytes: a width of 241 is 723 bytes of pixels and a stride of
    // 724.
    stride_ = (static_cast<std::size_t>(layout_.width) * 3 + 3) / 4 * 4;
    oldBitmap_ = SelectObject(canvas_, bitmap_);
    LOGFONTA face{};
    face.lfHeight = kCellHeight;
    // Width and height match the cell constants, on which the wrapping and centring rely.
    face.lfWidth = kCellWidth;
    face.lfCharSet = SHIFTJIS_CHARSET;
    face.lfQuality = ANTIALIASED_QUALITY;
    face.lfPitchAndFamily = FIXED_PITCH;
    // Copies one byte less than the field holds; the zeroed structure supplies the terminator.
    std::strncpy(face.lfFaceName, kFace, LF_FACESIZE - 1);
    font_ = CreateFontIndirectA(&face);  // none: the DC's stock font
    if (font_) oldFont_ = SelectObject(canvas_, font_);
    SetBkMode(canvas_, TRANSPARENT);
    return true;
  }

  // Centred on the owner, else on the work area, and kept inside the work area.
  POINT Placement(const RECT& work) const {
    RECT around = work;
    if (IsWindow(request_.owner)) GetWindowRect(request_.owner, &around);
    int x = (around.left + around.right - layout_.width) / 2;
    int y = (around.top + around.bottom - layout_.height) / 2;
    // The right edge is applied first and the left edge last, so a box larger than the work area
    // starts at its top left corner. In an area from 0 to 800, a box 240 wide meant for 700 moves
    // to 560.
    x = std::max<int>(work.left, std::min<int>(x, work.right - layout_.width));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - layout_.height));
    return POINT{x, y};
  }

  // Writes straight into the bitmap's memory, past GDI's own clipping, so the area is first cut to
  // the canvas. A rectangle left empty by that writes nothing.
  void Fill(RECT area, COLORREF color) {
    area.left = std::max<LONG>(area.left, 0);
    area.top = std::max<LONG>(area.top, 0);
    area.right = std::min<LONG>(area.right, layout_.width);
    area.bottom = std::min<LONG>(area.bottom, layout_.height);
    for (int y = area.top; y < area.bottom; ++y) {
      BYTE* pixel = pixels_ + stride_ * static_cast<std::size_t>(y) + static_cast<std::size_t>(area.left) * 3;
      for (int x = area.left; x < area.right; ++x, pixel += 3) {
        // A 24-bit DIB stores blue first, then green and red.
        pixel[0] = GetBValue(color);
        pixel[1] = GetGValue(color);
        pixel[2] = GetRValue(color);
      }
    }
  }

  void Text(int x, int y, const std::string& text, COLORREF color) {
    SetTextColor(canvas_, color);
    TextOutA(canvas_, x, y, text.data(), static_cast<int>(text.size()));
  }

  void Draw() {
    const int width = layout_.width, height = layout_.height;
    // Painted back to front: the body, inset by one pixel, leaves the frame colour showing as a
    // border.
    Fill(RECT{0, 0, width, height}, kFrameColor);
    Fill(RECT{1, 1, width - 1, height - 1}, kBodyColor);
    Fill(RECT{1, 1, width - 1, kCaptionHeight}, kCaptionColor);
    // The caption is centred in its bar: (24 - 16) / 2 puts it 4 pixels down.
    Text(kMargin / 2, (kCaptionHeight - kCellHeight) / 2, request_.caption, kCaptionTextColor);
    for (std::size_t i = 0; i < layout_.lines.size(); ++i)
      Text(kMargin, kCaptionHeight + kMargin + static_cast<int>(i) * kLineHeight + (kLineHeight - kCellHeight) / 2,
           layout_.lines[i], kTextColor);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      const RECT& r = layout_.buttons[i];
      const bool lit = i == lit_;
      Fill(r, lit ? kCaptionColor : kFrameColor);
      Fill(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, lit ? kLitButtonColor : kButtonColor);
      const std::string label = buttons_[i].label;
      Text(r.left + (kButtonWidth - TextWidth(label)) / 2, r.top + (kButtonHeight - kCellHeight) / 2, label,
           lit ? kLitTextColor : kTextColor);
    }
  }

  // Gives the index of the button under the point, or -1 between and outside them.
  int ButtonAt(int x, int y) const {
    const POINT point{x, y};
    for (std::size_t i = 0; i < layout_.buttons.size(); ++i)
      if (PtInRect(&layout_.buttons[i], point)) return static_cast<int>(i);
    return -1;
  }

  // Redraws the whole canvas and then asks for a repaint without erasing; the window changes when
  // WM_PAINT comes.
  void Light(std::size_t button) {
    if (button == lit_) return;
    lit_ = button;
    Draw();
    InvalidateRect(window_, nullptr, FALSE);
  }

  // Enter and Space take the lit button, Escape the passive answer, the arrows
  // and Tab move the light, a button's first letter takes that button.
  void Key(int key) {
    const std::size_t count = buttons_.size();
    const bool back = key == VK_LEFT || key == VK_UP || (key == VK_TAB && GetKeyState(VK_SHIFT) < 0);
    switch (key) {
      case VK_RETURN:
      case VK_SPACE: Answer(buttons_[lit_].answer); return;
      case VK_ESCAPE: Answer(backend::PassiveAnswer(request_.type)); return;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
      // Wraps at both ends. Adding count before subtracting keeps the unsigned index from going
      // below zero: back from 0 of 3 gives (0 + 3 - 1) % 3 = 2.
      case VK_TAB: Light(back ? (lit_ + count - 1) % count : (lit_ + 1) % count); return;
    }
    // The virtual key code of a letter is its upper-case ASCII code, so this finds labels that
    // begin with a capital; the first match is taken.
    for (const backend::BoxButton& button : buttons_)
      if (key >= 'A' && key <= 'Z' && button.label[0] == key) {
        Answer(button.answer);
        return;
      }
  }

  // The loop sees the answer when GetMessageA returns, which this post makes sure of.
  void Answer(int answer) {
    answer_ = answer;
    PostMessageA(window_, WM_NULL, 0, 0);
  }

  backend::MessageBoxRequest request_;
  std::vector<backend::BoxButton> buttons_;
  // Indexes both buttons_ and layout_.buttons.
  std::size_t lit_;
  // The button the mouse went down on, or -1 when no press is under way.
  int pressed_ = -1;
  // Zero means undecided and keeps the loop in Run going, so a button's answer must not be zero.
  int answer_ = 0;
  Layout layout_;
  HWND window_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HDC canvas_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
  // Points into the memory of bitmap_ and is valid only as long as that bitmap.
  BYTE* pixels_ = nullptr;
  std::size_t stride_ = 0;
};

// Links the window to its Box. Messages that come before the pointer is stored get the default
// handling.
LRESULT CALLBACK BoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* box = static_cast<Box*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(box));
    // CreateWindowExA has not returned yet, so window_ must be set here for Handle to work during
    // creation.
    if (box) box->Attach(window);
  }
  auto* box = reinterpret_cast<Box*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  return box ? box->Handle(message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

namespace win32::user {

// Blocks the calling thread until the box is answered or its loop ends; the Box lives on this
// stack frame for that time.
int ShowDrawnMessageBox(const backend::MessageBoxRequest& request) {
  Box box(request);
  return box.Run();
}

}  // namespace win32::user
