// The base of every game scenario: constructed with its parent, it works on the
// process-wide stage and carries the script primitives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/layers/layer_control.h"
#include "engine/threads/scenario.h"

namespace demo {
struct Speaker;
}

class CBaseScenario : public VRN::CScenario {
 public:
  class CWaitDialog;

  explicit CBaseScenario(VRN::CScenario* parent) : VRN::CScenario(parent) {}

  // The statement gate, passed before every statement of a scene routine: it
  // records the position, keeps the scene's read mark and ends skip mode at
  // unread text. Non-zero while a loaded story fast-forwards: skip the statement.
  int Gate(std::uint32_t statement);
  // The gate of a scene routine (null is the empty label); non-zero: skip the scene.
  int EnterScene(const char* label);
  // The position of the label in the scene table, without regard to case; -1 when absent.
  static int SceneIndex(const char* label);
  // A scene routine that ran to its end: skip mode passes through all of it from now on.
  static void MarkSceneRead(const char* label);
  // Skip mode starts only where the story has been before; 1 when it started.
  static int StartSkipMode();

  // Puts a layer of a PSD picture into plane 0..31 with a transition (0 instant,
  // 1 fade in, 2 fade out, 3 reveal by rows, 4 by columns); an empty file
  // clears the plane. With `record` the plane's record keeps what it shows, for
  // a resume. 1 when the plane changed.
  int ShowPicture(int plane, int skipIfSame, int record, const char* directory, const char* file, const char* layer,
                  int transition);
  int ShowBackground(const char* file, const char* layer, int transition, int skipIfSame, int record);
  int ShowCharacter(const char* file, const char* layer, int transition, int skipIfSame, int record);
  // The event picture replaces the character and clears the background.
  int ShowEvent(const char* file, const char* layer, int transition, int skipIfSame, int record);
  // The calendar card of a date "MMDD" between two fades to black; the music stops.
  int ShowCalendar(const char* date);
  // Fades the whole stage to one colour over `duration` ms.
  int FadeToColor(COLORREF color, DWORD duration);
  // Shakes the stage vertically, a step every `interval` ms; 0 when effects are skipped.
  int Quake(DWORD interval);
  // Marks the gallery entries that the picture shows as seen; 1 when one matched.
  static int UnlockPicture(const char* file, const char* layer);

  // Plays a ".WMA" file of `directory` on channel 0..31 (loop non-zero: endlessly);
  // an empty file stops the channel. The old sound fades out first, new music
  // fades in. `name` takes part only in the same-sound test and the record.
  // True once the new sound plays.
  bool PlaySound(int channel, int sameTest, int record, const char* directory, const char* file, const char* name,
                 int loop);
  bool PlayMusic(const char* file, int loop, int sameTest, int record);
  // Voice file `number` + 1 of the character's folder; an empty part stops the voice.
  bool PlayVoice(const char* character, const char* folder, std::uint32_t number, int sameTest, int record);
  bool PlaySoundEffect(const char* file, int loop, int sameTest, int record);

  // Types a message into the message window page by page: the speaker before
  // "「" picks the name plate, the window's style and the voice (unless raw);
  // speed is ms per byte, negative for the player's setting. With waitClick,
  // each page waits for the player and is cleared.
  void ShowMessage(const char* text, int waitClick, int speed, int raw, int fontSize);
  // The plain or the balloon frame with the message text, or neither. Answers 1.
  int ShowMessageWindow(int show, int balloon, int recompose, int mark, int flush);
  int ShowNamePlate(const char* name, int recompose, int mark, int flush);
  int SetNamePlateVisible(int show, int recompose, int mark, int flush);
  // 1 when the player confirmed; 0 on a skip or after `timeout` ms (INFINITE: none).
  // A cancel opens the in-game menu and the wait goes on.
  int WaitForPlayer(DWORD timeout);
  // Auto mode on or off (it ends skip mode); the mark on the message window shows it.
  void SetAutoMode(bool on);
  // The stage without the message window and its plate until a confirm, a cancel,
  // H or the middle button.
  void HideMessageWindow();
  // Up to three answers on the choice buttons; the index of the one picked.
  int Choose(const char* answer0, const char* answer1, const char* answer2);

  // After a load: the stage rebuilt from the story state, the planes' pictures
  // shown again and the looping sounds started again. Answers 1.
  int RestoreStage();

  // 0 hides the wait dialog; otherwise shows it with the picture of that index
  // (above 5: 0; negative: one of 1..5 at random). Answers 1.
  int ShowWaitDialog(int show, int picture);

 protected:
  // Clears skip mode and hides the wait dialog it showed.
  void EndSkipMode();
  // The in-game menu, opened by a cancel input while a primitive waits for the
  // player; the adventure mode runs it, elsewhere a cancel is ignored.
  virtual void RunMenu() {}
  // The message history, opened from a typed page by wheel up, Page Up or Up;
  // the adventure mode runs it, elsewhere nothing opens.
  virtual void RunHistory() {}
  // Transitions, fades and quakes are instant: effects off, skip mode or skip input.
  bool IsSkippingEffects();
  // Raises the layer's opacity from 0 to 255 in steps of 100 ms.
  void FadeIn(VRN::CLayerControl& layer, DWORD duration);
  // The message font: "ＭＳ ゴシック", half as wide as high.
  static LOGFONTA MessageFont(int height);

 private:
  // Runs the menu with the choice buttons disabled, then enables them as they were.
  void OpenMenu();
  // A typed page waits for the reader (see reader_wait.cpp); 1 to go on, 0 on a skip.
  int WaitAtPage(std::size_t characters);
  // The reader's keys at a typed page other than those that go on.
  void TakeReaderKeys();
  void QuickSave();
  void QuickLoad();
  void HoldCard();
  const demo::Speaker* PresentSpeaker(std::string& text);
};
