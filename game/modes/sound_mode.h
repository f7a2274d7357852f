#pragma once

#include <string_view>

#include "engine/layers/layer_control_button.h"
#include "game/modes/screen.h"
#include "game/runtime/base_scenario.h"

// The sound room: any of the 22 music tracks, the playing one checked.
class CSoundMode : public CBaseScenario {
 public:
  static constexpr int kTracks = 22;

  explicit CSoundMode(VRN::CScenario* parent) : CBaseScenario(parent) {}
  ~CSoundMode() override { Stop(); }

  void SetUp() override;
  int Body() override;
  void Finish() override;

  // The track (1..22) a music file names: its digits once every "M" is gone.
  static int TrackOfFile(std::string_view file);

  // Whether a track was played: the room plays without recording, so the music
  // record still names what played before the room.
  bool PlayedTrack() const { return playedTrack_; }

 protected:
  VRN::CLayerControlCompositor screen_;
  VRN::CLayerControlButton back_;
  COptionButton tracks_[kTracks];
  bool playedTrack_ = false;
};
