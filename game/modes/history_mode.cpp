/*
 * Shows the message log as a scrolling list of rows. SetUp copies the log, cuts it into rows and
 * opens at the newest; from then on the view depends on top_, which ScrollTo changes before it
 * redraws the text, the voice marks and the thumb together. CHistoryInput collects window messages
 * into events and a locked pointer list, and Body takes them out once a turn. The input is
 * attached in Body and detached first thing in Finish.
 */
#include "game/modes/history_mode.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/files/cp932.h"
#include "game/modes/screen.h"
#include "game/runtime/saved_path.h"
#include "game/runtime/stage.h"

namespace {

constexpr StateMasks kPushMasks{1, 2, 2, 4, 0};
constexpr int kRowPitch = 26;
constexpr char kEscape = 27;

// The direction is the sign of the high word of wParam, whose low word holds key flags, so a
// callback tests it where comparing wParam with a fixed value could not.
int IsWheelUp(HWND, UINT message, WPARAM wParam, LPARAM) {
  return message == WM_MOUSEWHEEL && GET_WHEEL_DELTA_WPARAM(wParam) > 0;
}
int IsWheelDown(HWND, UINT message, WPARAM wParam, LPARAM) {
  return message == WM_MOUSEWHEEL && GET_WHEEL_DELTA_WPARAM(wParam) < 0;
}

// Looks without waiting and resets the event by hand. Several notches between two looks leave the
// event set just once, so they count as one.
bool Collect(const VRN::CEventHolder& event) {
  if (WaitForSingleObject(event.Get(), 0) != WAIT_OBJECT_0) return false;
  ResetEvent(event.Get());
  return true;
}

// The text's lines as the message window showed them: a page break is a line
// break too, escape sequences (pauses) are left out, and a line longer than
// the row is cut into rows at characters.
void AddLines(std::vector<HistoryRow>& rows, std::size_t entry, std::string_view text, std::size_t columns) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\f')) text.remove_suffix(1);
  // Trailing breaks are gone by now, so a text made of breaks alone adds no row.
  if (text.empty()) return;
  std::string line;
  // The index runs one past the last byte so that the final line is pushed as well: "ab\ncd"
  // pushes "ab" at 2 and "cd" at 5. Two breaks in a row push an empty row between the lines.
  for (std::size_t i = 0; i <= text.size();) {
    if (i == text.size() || text[i] == '\n' || text[i] == '\f') {
      rows.push_back({HistoryRow::kLine, entry, std::exchange(line, {})});
      ++i;
      continue;
    }
    if (text[i] == kEscape) {
      // A sequence runs from one escape character to the next. Without a closing one the rest of
      // the text is left out, and the line so far is still pushed at the end.
      const std::size_t close = text.find(kEscape, i + 1);
      i = close == std::string_view::npos ? text.size() : close + 1;
      continue;
    }
    // A lead byte at the very end is a character of its own.
    const std::size_t length = VRN::IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    // The cut comes before the character is added. With 5 columns and three two-byte characters,
    // the third would make 6 bytes, so a row of 4 is pushed and the third starts the next.
    if (line.size() + length > columns) rows.push_back({HistoryRow::kLine, entry, std::exchange(line, {})});
    line.append(text.substr(i, length));
    i += length;
  }
}

}  // namespace

std::vector<HistoryRow> MakeHistoryRows(const MessageHistory& history, std::size_t columns) {
  std::vector<HistoryRow> rows;
  // Two bytes is the least that holds any character. SetUp passes 0 when the text area has no cell
  // width.
  columns = std::max<std::size_t>(columns, 2);
  for (std::size_t e = 0; e < history.Size(); ++e) {
    const HistoryEntry entry = history.At(e);
    // The gap carries the index of the message after it. A plate and two lines, then a message
    // with one line and no plate, give plate, line, line, gap, line.
    if (e > 0) rows.push_back({HistoryRow::kGap, e, {}});
    if (!entry.plate.empty()) {
      std::string plate;
      for (std::size_t i = 0; i < entry.plate.size();) {
        const std::size_t length = VRN::Cp932CharLength(entry.plate.c_str() + i);
        // A plate keeps to one row: what does not fit is dropped, not carried over.
        if (plate.size() + length > columns) break;
        plate.append(entry.plate, i, length);
        i += length;
      }
      rows.push_back({HistoryRow::kPlate, e, std::move(plate)});
    }
    AddLines(rows, e, entry.text, columns);
  }
  return rows;
}

// ---- Input ------------------------------------------------------------------

CHistoryInput::CHistoryInput() {
  const std::pair<VRN::CMessageWatch*, VRN::CEventHolder*> watches[] = {
      {&wheelUp_, &wheelUpEvent_}, {&wheelDown_, &wheelDownEvent_}, {&back_, &backEvent_}};
  // The events stay set until Collect resets them, so input that arrives between two looks is
  // kept.
  for (const auto& [watch, event] : watches) watch->event = event->Create(TRUE, FALSE);
  wheelUp_.callback = IsWheelUp;
  wheelDown_.callback = IsWheelDown;
  back_.mask = VRN::CMessageWatch::kMessage | VRN::CMessageWatch::kWParam;
  back_.message = WM_KEYDOWN;
  back_.wParam = VK_BACK;
  for (VRN::CMessageWatch* watch : {&wheelUp_, &wheelDown_, &back_}) AddWatch(watch);
  // The same events: a notch seen by both trees is one notch.
  frameWheelUp_ = wheelUp_;
  frameWheelDown_ = wheelDown_;
  for (VRN::CMessageWatch* watch : {&frameWheelUp_, &frameWheelDown_}) {
    // The copies were taken after the originals joined this handler's list, so they carry its
    // links. These must be cleared before the copies join another list.
    watch->previous = watch->next = nullptr;
    watch->list = nullptr;
    frame_.AddWatch(watch);
  }
}

CHistoryInput::~CHistoryInput() {
  // No message reaches the watches while they go.
  Release();
  frame_.Release();
  // The lists refer to watches that are members of this object, so each is taken out before the
  // members are destroyed.
  for (VRN::CMessageWatch* watch : {&wheelUp_, &wheelDown_, &back_}) RemoveWatch(watch);
  for (VRN::CMessageWatch* watch : {&frameWheelUp_, &frameWheelDown_}) frame_.RemoveWatch(watch);
}

void CHistoryInput::Attach(VRN::CWindowHandler* view, VRN::CWindowHandler* frame) {
  if (view) view->AddHandler(this);
  // When both are the same handler, this object already sees the wheel there and the second poller
  // stays out.
  if (frame && frame != view) frame->AddHandler(&frame_);
}

void CHistoryInput::DetachAll() {
  Detach();
  frame_.Detach();
}

int CHistoryInput::TakeWheel() {
  // Both ways in one look cancel out, but each is collected.
  const bool up = Collect(wheelUpEvent_);
  const bool down = Collect(wheelDownEvent_);
  return (down ? 1 : 0) - (up ? 1 : 0);
}

bool CHistoryInput::TakeBack() { return Collect(backEvent_); }

std::vector<CHistoryInput::Pointer> CHistoryInput::TakePointer() {
  std::lock_guard guard(lock_);
  // The list is swapped for an empty one under the lock, so the caller can work through it without
  // holding up the message handler.
  return std::exchange(pointer_, {});
}

LRESULT CHistoryInput::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const Pointer::Kind kind = message == WM_LBUTTONDOWN ? Pointer::kDown
                             : message == WM_LBUTTONUP ? Pointer::kUp
                                                       : Pointer::kMove;
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE) {
    // The words are read as signed, since a place left of or above the view is negative: 0xFFFB
    // becomes -5, not 65531.
    const Pointer pointer{kind, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)),
                          (wParam & MK_LBUTTON) != 0};
    std::lock_guard guard(lock_);
    // Only the last of a run of moves matters; a screen that is slow to look keeps a short list.
    if (kind == Pointer::kMove && !pointer_.empty() && pointer_.back().kind == Pointer::kMove)
      pointer_.back() = pointer;
    else
      pointer_.push_back(pointer);
  }
  // The message goes on to the base class in every case, because the watches are served there.
  return VRN::CWindowHandlerMessagePoller::HandleMessage(message, wParam, lParam);
}

// ---- The screen -----------------------------------------------------------------

void CHistoryMode::SetUp() {
  DiscardScreenInput();
  if (screen_.GetPartLayerCount() > 0) return;
  const MessageHistory& history = GetMessageHistory();
  entries_.clear();
  // Rows refer to messages by index, so this copy must follow the same order as the log the rows
  // are made from.
  for (std::size_t e = 0; e < history.Size(); ++e) entries_.push_back(history.At(e));
  MakeControls();
  std::size_t columns = 0;
  if (const VRN::CDIBitmap* image = lines_.GetImage(); lines_.GetCellWidth() > 0)
    columns = static_cast<std::size_t>(std::max(image->GetWidth() / lines_.GetCellWidth() - 2, 0));
  rows_ = MakeHistoryRows(history, columns);
  screen_.ChangeFlags(VRN::CLayerControl::kComposes, 0);
  screen_.Recompose(nullptr, 1, 0);
  // No clamped row equals -1, so the ScrollTo below cannot return early and the first rows are
  // drawn.
  top_ = -1;
  ScrollTo(LastTopRow());
  screen_.Show(VRN::kHidden, VRN::kLater);
  GetStage().viewport.AddLayer(&screen_);
}

void CHistoryMode::MakeControls() {
  const ScreenPicture picture("HISTORY", "SYSTEM");
  if (!picture) return;
  const auto size = static_cast<std::size_t>(picture.size);
  screen_.LoadPSD(picture.psd, size, 0, 1);
  // Nothing is drawn until every control is in place.
  screen_.ChangeFlags(0, VRN::CLayerControl::kComposes);
  for (auto [text, layer] : {std::pair{&plates_, "履歴名前"}, std::pair{&lines_, "履歴本文"}}) {
    if (!text->LoadPSD(picture.psd, size, VRN::PsdSelector(layer), VRN::CLayerControlCompositor::kAutomaticCount))
      continue;
    text->SetFont(MessageFont(kFontHeight));
    text->SetCellSize(0, kRowPitch);
    PlaceOnScreen(*text, screen_);
    text->Show(VRN::kShown, VRN::kLater);
    screen_.AddLayer(text);
  }
  // The fallback keeps the height above zero, as the row count below is divided by it.
  lineHeight_ = lines_.GetLineHeight() > 0 ? lines_.GetLineHeight() : kRowPitch;
  // Only whole rows count: a height of 400 with lines of 26 gives 15. The upper limit is the size
  // of the voice mark arrays.
  if (const VRN::CDIBitmap* image = lines_.GetImage(); lines_.GetPartLayerCount() > 0)
    visibleRows_ = std::clamp(image->GetHeight() / lineHeight_, 0, kMaxRows);
  for (auto [layer, name] : {std::pair{&track_, "スクロールバー"}, std::pair{&thumb_, "つまみ"}}) {
    if (!layer->LoadLayer(picture.psd, size, VRN::PsdSelector(name))) continue;
    PlaceOnScreen(*layer, screen_);
    layer->Show(VRN::kShown, VRN::kLater);
    screen_.AddLayer(layer);
  }
  // The viewport fills the view: a place in the screen is that much from the view's corner.
  origin_ = screen_.GetPosition();
  const POINT track = track_.GetPosition();
  const VRN::CDIBitmap* trackImage = track_.GetImage();
  // Without a track image the rectangle stays empty, which makes PlaceThumb return and keeps
  // presses from hitting the track.
  if (trackImage->GetWidth() > 0)
    trackRect_ = {origin_.x + track.x, origin_.y + track.y, origin_.x + track.x + trackImage->GetWidth(),
                  origin_.y + track.y + trackImage->GetHeight()};
  thumbHeight_ = thumb_.GetImage()->GetHeight();
  for (int k = 0; k < visibleRows_; ++k) {
    VRN::CLayerControlButton& mark = voiceMarks_[k];
    if (!MakeScreenButton(mark, screen_, picture, "ボイス", kPushMasks)) break;
    if (k == 0) voiceMark_ = mark.GetPosition();
    // Every mark is loaded from the same layer, so its place comes from mark 0: with a line height
    // of 26, mark 3 sits 78 lower.
    mark.Move(voiceMark_.x, voiceMark_.y + k * lineHeight_, VRN::kLater, VRN::kLater, VRN::kLater);
    mark.Show(VRN::kHidden, VRN::kLater);
    mark.Disable();
    voiceEntries_[k] = -1;
  }
  MakeScreenButton(back_, screen_, picture, "戻る", kPushMasks);
}

// With 40 rows and 15 in view the last top row is 25; when all rows fit it is 0.
int CHistoryMode::LastTopRow() const { return std::max(RowCount() - visibleRows_, 0); }

void CHistoryMode::ScrollTo(int top) {
  // Callers pass values beyond either end, such as a page past the last row, and rely on this
  // clamp.
  top = std::clamp(top, 0, LastTopRow());
  if (top == top_) return;
  top_ = top;
  DrawRows();
  PlaceVoiceMarks();
  PlaceThumb();
}

// Builds one string per text layer with the same line breaks in both, so that row k has the same
// height in each. A plate row leaves an empty line in the message text, and the other way round.
void CHistoryMode::DrawRows() {
  std::string plates;
  std::string lines;
  for (int k = 0; k < visibleRows_; ++k) {
    if (k > 0) {
      plates += '\n';
      lines += '\n';
    }
    const std::size_t r = static_cast<std::size_t>(top_ + k);
    if (r >= rows_.size()) continue;
    (rows_[r].kind == HistoryRow::kPlate ? plates : lines) += rows_[r].text;
  }
  for (auto [layer, text] : {std::pair{&plates_, &plates}, std::pair{&lines_, &lines}}) {
    if (layer->GetPartLayerCount() == 0) continue;
    if (Wait(0)) Exit(0);
    layer->ClearText(1, 0);
    layer->DrawText(text->c_str(), 1, 1);
  }
}

// A voiced message shows its mark on its first row in view.
void CHistoryMode::PlaceVoiceMarks() {
  // This value matches no message, so the first voiced one in view gets its mark. When its plate
  // has scrolled out, the mark moves to the first of its lines still showing.
  std::size_t marked = static_cast<std::size_t>(-1);
  for (int k = 0; k < visibleRows_; ++k) {
    VRN::CLayerControlButton& mark = voiceMarks_[k];
    const std::size_t r = static_cast<std::size_t>(top_ + k);
    int entry = -1;
    if (r < rows_.size() && rows_[r].kind != HistoryRow::kGap && rows_[r].entry != marked &&
        rows_[r].entry < entries_.size() && entries_[rows_[r].entry].voiced) {
      marked = rows_[r].entry;
      entry = static_cast<int>(marked);
    }
    voiceEntries_[k] = entry;
    if (mark.GetPartLayerCount() == 0) continue;
    if (entry < 0) {
      mark.Disable();
      mark.SetState(0, VRN::kLater, VRN::kLater, VRN::kLater);
      mark.Show(VRN::kHidden, VRN::kNow);
    } else {
      mark.Show(VRN::kShown, VRN::kNow);
      mark.Enable();
    }
    // A click made before the scroll belonged to the message that was here then, so it is dropped.
    mark.WaitClick(0);
  }
}

void CHistoryMode::PlaceThumb() {
  const int width = thumb_.GetImage()->GetWidth();
  if (width == 0 || IsRectEmpty(&trackRect_)) return;
  const int travel = std::max(static_cast<int>(trackRect_.bottom - trackRect_.top) - thumbHeight_, 0);
  const int last = LastTopRow();
  // The thumb's share of its travel equals the top row's share of the last one: travel 300, top 10
  // and last 25 give 120. When there is nothing to scroll, it rests at the bottom.
  const int offset = last > 0 ? travel * top_ / last : travel;
  const POINT at = thumb_.GetPosition();
  // The track is kept in view coordinates and the thumb moves in those of the screen, so the
  // origin is taken off.
  const int y = trackRect_.top - origin_.y + offset;
  if (y == at.y) return;
  // A move recomposes only the viewport: the screen's own picture is redrawn over both places.
  thumb_.Move(at.x, y, VRN::kLater, VRN::kLater, VRN::kLater);
  const RECT before{at.x, at.y, at.x + width, at.y + thumbHeight_};
  const RECT after{at.x, y, at.x + width, y + thumbHeight_};
  RECT both{};
  UnionRect(&both, &before, &after);
  screen_.Recompose(&both, VRN::kNow, VRN::kNow);
}

int CHistoryMode::TopForThumbAt(int y) const {
  const int travel = static_cast<int>(trackRect_.bottom - trackRect_.top) - thumbHeight_;
  // A thumb as tall as its track has nowhere to go; leaving here also avoids dividing by zero.
  if (travel <= 0) return top_;
  const int offset = std::clamp(y - static_cast<int>(trackRect_.top), 0, travel);
  // The reverse of PlaceThumb, with half the travel added to round to the nearest row: with travel
  // 300 and last row 25, offset 130 gives (3250 + 150) / 300 = 11.
  return (offset * LastTopRow() + travel / 2) / travel;
}

void CHistoryMode::FollowPointer() {
  for (const CHistoryInput::Pointer& p : input_.TakePointer()) {
    // Read again for each event, because an earlier one in the same list may have scrolled and
    // moved the thumb.
    const POINT thumb = thumb_.GetPosition();
    const int thumbLeft = origin_.x + thumb.x;
    const int thumbTop = origin_.y + thumb.y;
    const bool onThumb = p.x >= thumbLeft && p.x < thumbLeft + thumb_.GetImage()->GetWidth() && p.y >= thumbTop &&
                         p.y < thumbTop + thumbHeight_;
    const bool onTrack =
        p.x >= trackRect_.left && p.x < trackRect_.right && p.y >= trackRect_.top && p.y < trackRect_.bottom;
    switch (p.kind) {
      case CHistoryInput::Pointer::kDown:
        // The thumb is tested before the track, since a place on it can lie within the track's
        // rectangle too.
        if (onThumb) {
          dragging_ = true;
          grab_ = p.y - thumbTop;
        } else if (onTrack) {
          // The track above or below the thumb turns a page.
          ScrollTo(top_ + (p.y < thumbTop ? -visibleRows_ : visibleRows_));
        }
        break;
      case CHistoryInput::Pointer::kMove:
        if (!dragging_) break;
        if (!p.held) {
          dragging_ = false;  // released where the view did not see it
          break;
        }
        ScrollTo(TopForThumbAt(p.y - grab_));
        break;
      case CHistoryInput::Pointer::kUp:
        if (dragging_) ScrollTo(TopForThumbAt(p.y - grab_));
        dragging_ = false;
        break;
    }
  }
}

int CHistoryMode::Body() {
  input_.Attach(GetStage().inputPoller.GetParent(), FindFrameHandler());
  // These three calls drop what arrived before the screen is shown.
  input_.TakeWheel();
  input_.TakeBack();
  input_.TakePointer();
  screen_.Show(VRN::kShown, VRN::kNow);
  if (Wait(kWaitSlice)) return 0;
  while (!TakeCancel() && !input_.TakeBack()) {
    if (back_.WaitClick(0)) break;
    if (const int wheel = input_.TakeWheel(); wheel != 0) {
      // Down at the newest row leaves, as a reader scrolls on into the story.
      if (wheel > 0 && top_ >= LastTopRow()) break;
      // One notch down adds kWheelRows to the top row and one up takes them off; ScrollTo stops at
      // either end.
      ScrollTo(top_ + wheel * kWheelRows);
    }
    switch (TakeNavigation()) {
      case VK_UP:
      case VK_NUMPAD8:
        ScrollTo(top_ - 1);
        break;
      case VK_DOWN:
      case VK_NUMPAD2:
        ScrollTo(top_ + 1);
        break;
      case VK_PRIOR:
        ScrollTo(top_ - visibleRows_);
        break;
      case VK_NEXT:
        ScrollTo(top_ + visibleRows_);
        break;
      case VK_HOME:
        ScrollTo(0);
        break;
      case VK_END:
        ScrollTo(LastTopRow());
        break;
      default:
        break;
    }
    FollowPointer();
    for (int k = 0; k < visibleRows_; ++k) {
      // The click is taken before the entry is checked, so it does not stay pending on a mark
      // without a message.
      if (!voiceMarks_[k].WaitClick(0) || voiceEntries_[k] < 0) continue;
      const HistoryEntry& entry = entries_[static_cast<std::size_t>(voiceEntries_[k])];
      // Played without a record: the story's sounds stay as they were.
      if (IsInsideDataFolders(entry.voiceCharacter) && IsInsideDataFolders(entry.voiceFolder))
        PlayVoice(entry.voiceCharacter.c_str(), entry.voiceFolder.c_str(), entry.voiceNumber, 0, 0);
    }
    if (Wait(kWaitSlice)) return 0;
  }
  return 0;
}

void CHistoryMode::Finish() {
  // The handlers leave the window first, so no new input is collected while the screen closes.
  input_.DetachAll();
  screen_.Show(VRN::kHidden, VRN::kNow);
  screen_.DetachLayer();
  DiscardScreenInput();
}

void RunMessageHistory(CBaseScenario& opener) {
  CHistoryMode history(&opener);
  history.Start(0, false, true);
}
