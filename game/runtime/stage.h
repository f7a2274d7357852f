// The stage: the process-wide objects every game scenario works on, built by
// the main scenario's set-up (the wait dialog over it is a module of its own).
// Plane p is the row Layer[0][p] .. Layer[3][p] of animators; the message window
// lies over all planes, plane 31 over plane 0.
#pragma once

#include "engine/audio/wm_audio_player.h"
#include "engine/devices/direct_sound.h"
#include "engine/devices/direct_sound_buffer.h"
#include "engine/layers/layer_control_button.h"
#include "engine/layers/layer_control_text.h"
#include "engine/layers/layer_control_viewport.h"
#include "engine/window/user_input_poller.h"
#include "game/runtime/reader_keys.h"
#include "game/runtime/story_state.h"

struct Stage {
  static constexpr int kAnimatorsPerPlane = 4;
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  enum MessageWindowPicture {
    kPlainWindow,
    kBalloonWindow,
    kNamePlate,
    kDebugPanel,
    kAutoMark,
    kMessageWindowPictures
  };
  enum TextLayer { kMessageText, kNameText, kDebugText, kTextLayers };
  static constexpr int kChoiceButtons = 3;

  VRN::CWindowHandlerUserInputPoller inputPoller;
  CReaderKeys readerKeys;
  VRN::CLayerControlViewport viewport;
  VRN::CLayerControlAnimator planes[kPlaneCount][kAnimatorsPerPlane];  // [p][c] is Layer[c][p]
  VRN::CLayerControl messageWindow[kMessageWindowPictures];
  VRN::CLayerControlButton choices[kChoiceButtons];
  VRN::CLayerControlText texts[kTextLayers];
  VRN::CWMAudioPlayer channels[kChannelCount];
  VRN::CDirectSound sound;
  VRN::CDirectSoundBuffer primaryBuffer;
};

// Made on first use and kept for the process's life: its layers and scenarios
// are never torn down at exit while other threads may still reach them.
inline Stage& GetStage() {
  static Stage* const stage = new Stage;
  return *stage;
}
