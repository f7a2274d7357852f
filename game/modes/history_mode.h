// The history screen: the messages of the log as rows over the stage, the
// newest at the bottom, scrolled by the wheel, the keys and a scroll bar whose
// thumb the mouse drags; a voiced message carries a mark that plays its voice
// again. Wheel down past the newest row, a cancel input or Backspace closes it
// and the stage is as it was.
#pragma once

#include <windows.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/layers/layer_control_button.h"
#include "engine/layers/layer_control_text.h"
#include "engine/threads/thread.h"
#include "engine/window/message_poller.h"
#include "game/runtime/base_scenario.h"
#include "game/runtime/message_history.h"

// One row of the screen: a speaker's plate, a line of a message, or the gap
// between two messages.
struct HistoryRow {
  enum Kind { kPlate, kLine, kGap };
  Kind kind = kGap;
  std::size_t entry = 0;  // the log's index of the message
  std::string text;       // CP932, without line breaks or escape sequences
};

// The rows of the log's messages in order: each message its plate row (when it
// has a plate), then its lines, each cut to at most `columns` bytes at a
// character; a gap row between messages.
std::vector<HistoryRow> MakeHistoryRows(const MessageHistory& history, std::size_t columns);

// The input the stage's poller does not watch, seen while the screen is open:
// the wheel's direction, Backspace and the left button's presses, moves and
// releases with their places in the view.
class CHistoryInput : public VRN::CWindowHandlerMessagePoller {
 public:
  struct Pointer {
    enum Kind { kDown, kMove, kUp };
    Kind kind;
    int x, y;
    bool held;  // the left button is down
  };

  CHistoryInput();
  ~CHistoryInput() override;

  // Into the view's handler tree, and the wheel's watches into the frame's:
  // the wheel goes to the window with the keyboard focus, the frame, which
  // passes keys on to the view but not the wheel.
  void Attach(VRN::CWindowHandler* view, VRN::CWindowHandler* frame);
  void DetachAll();

  // A notch up (-1) or down (+1) arrived since the last look; 0 when none.
  int TakeWheel();
  bool TakeBack();
  std::vector<Pointer> TakePointer();

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  VRN::CEventHolder wheelUpEvent_, wheelDownEvent_, backEvent_;
  VRN::CMessageWatch wheelUp_, wheelDown_, back_;
  VRN::CWindowHandlerMessagePoller frame_;
  VRN::CMessageWatch frameWheelUp_, frameWheelDown_;
  std::mutex lock_;
  std::vector<Pointer> pointer_;
};

class CHistoryMode : public CBaseScenario {
 public:
  static constexpr int kMaxRows = 24;   // rows a text area may show
  static constexpr int kWheelRows = 3;  // rows one notch of the wheel scrolls
  static constexpr int kFontHeight = 20;

  explicit CHistoryMode(VRN::CScenario* parent) : CBaseScenario(parent) {}
  ~CHistoryMode() override { Stop(); }

  void SetUp() override;
  int Body() override;
  void Finish() override;

  // The first row shown, the rows there are and how many show at once.
  int TopRow() const { return top_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  int VisibleRows() const { return visibleRows_; }
  int LastTopRow() const;

 protected:
  void MakeControls();
  // Shows the rows from `top` (clamped) on: the text, the voice marks and the thumb.
  void ScrollTo(int top);
  void DrawRows();
  void PlaceVoiceMarks();
  void PlaceThumb();
  // The pointer's presses, moves and releases on the scroll bar.
  void FollowPointer();
  // The top row that puts the thumb's top at `y` of the view.
  int TopForThumbAt(int y) const;

  VRN::CLayerControlCompositor screen_;
  VRN::CLayerControlText plates_;
  VRN::CLayerControlText lines_;
  VRN::CLayerControl track_;
  VRN::CLayerControl thumb_;
  VRN::CLayerControlButton voiceMarks_[kMaxRows];
  VRN::CLayerControlButton back_;
  CHistoryInput input_;

  std::vector<HistoryRow> rows_;
  std::vector<HistoryEntry> entries_;  // the log as it was when the screen opened
  int voiceEntries_[kMaxRows] = {};    // the message of voice mark k, or -1 while it is hidden
  int top_ = 0;
  int visibleRows_ = 0;
  int lineHeight_ = 1;
  POINT origin_{};     // the screen's place in the view
  POINT voiceMark_{};  // voice mark 0's place in the screen
  RECT trackRect_{};   // in the view
  int thumbHeight_ = 0;
  bool dragging_ = false;
  int grab_ = 0;  // from the thumb's top to where the pointer holds it
};

// The history over the story, run nested on the opener's thread.
void RunMessageHistory(CBaseScenario& opener);
