// The base of every game scenario: constructed with its parent, it works on the
// process-wide stage and carries the script primitives.
#pragma once

#include <cstdint>

#include "engine/layers/layer_control.h"
#include "engine/threads/scenario.h"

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

  // 0 hides the wait dialog; otherwise shows it with the picture of that index
  // (above 5: 0; negative: one of 1..5 at random). Answers 1.
  int ShowWaitDialog(int show, int picture);

 protected:
  // Clears skip mode and hides the wait dialog it showed.
  void EndSkipMode();
  // Transitions, fades and quakes are instant: effects off, skip mode or skip input.
  bool IsSkippingEffects();
  // Raises the layer's opacity from 0 to 255 in steps of 100 ms.
  void FadeIn(VRN::CLayerControl& layer, DWORD duration);
};
