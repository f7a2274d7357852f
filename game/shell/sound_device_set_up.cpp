/*
 * Opens the sound device, hands it to the stage and starts a looping primary buffer. Each failed
 * creation returns early and leaves the stage with what it has so far.
 */
#include "game/shell/sound_device_set_up.h"

#include "engine/devices/device_creation.h"

void OpenSoundDevice(Stage& stage, HWND frame) {
  LPDIRECTSOUND device = nullptr;
  if (FAILED(VRN::CreateDirectSound(nullptr, &device, nullptr)) || !device) return;
  stage.sound.Attach(device);
  stage.sound.SetCooperativeLevel(frame, DSSCL_PRIORITY);
  DSBUFFERDESC description{};
  description.dwSize = DSBUFFERDESC_SIZE;
  description.dwFlags = DSBCAPS_PRIMARYBUFFER;
  LPDIRECTSOUNDBUFFER primary = nullptr;
  if (FAILED(stage.sound.CreateSoundBuffer(&description, &primary, nullptr)) || !primary) return;
  stage.primaryBuffer.Attach(primary);
  // The fields must agree: 2 channels of 16 bits make a 4-byte block, and 44100 blocks a second
  // make 176400 bytes.
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = 44100;
  format.nAvgBytesPerSec = 176400;
  format.nBlockAlign = 4;
  format.wBitsPerSample = 16;
  stage.primaryBuffer.SetFormat(&format);
  stage.primaryBuffer.Play(0, 0, DSBPLAY_LOOPING);
}
