#include <cstdio>
#include <string_view>

#include "engine/files/cp932.h"
#include "engine/files/path.h"
#include "engine/files/resource.h"
#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/stage.h"

namespace {

constexpr int kMusicChannel = 0;
constexpr int kVoiceChannel = 1;
constexpr int kEffectChannel = 2;
constexpr int kSilent = -10000;
constexpr int kSettingChannels = 3;

std::string_view Text(const char* text) { return text ? text : ""; }

// Only the three channels that sounds are started on have a setting; the others play at full volume.
int ChannelVolume(int channel) { return channel < kSettingChannels ? GetGameState().system.volumes[channel] : 0; }

DWORD FadeOutSpan(int channel, bool replaced) {
  if (channel != kMusicChannel) return 500;
  return replaced ? 2000 : 3000;
}

// Fades out and closes what the channel plays; true when something played. A
// story that skips cuts it off at once: its fades would hold the story up.
bool StopChannel(int channel, VRN::CWMAudioPlayer& player, bool replaced, bool skipping) {
  if (!player.IsPlaying()) return false;
  if (!skipping) {
    player.WaitFade(INFINITE);
    if (player.GetLinearVolume() > kSilent) player.FadeTo(kSilent, FadeOutSpan(channel, replaced), TRUE);
  }
  player.StopPlayback();
  player.CloseFile();
  return true;
}

// Appends a part and the backslash after it, unless the part already ends in one.
void AppendPart(char* path, const char* part) {
  char joined[VRN::kPathSize];
  VRN::JoinPath(joined, path, part, VRN::Cp932LastChar(part) == '\\' ? "" : "\\");
  std::snprintf(path, VRN::kPathSize, "%s", joined);
}

}  // namespace

bool CBaseScenario::PlaySound(int channel, int sameTest, int record, const char* directory, const char* file,
                              const char* name, int loop) {
  if (channel < 0 || channel >= kChannelCount) return false;
  StoryState& story = GetGameState().story;
  SoundRecord& sound = story.sounds[channel];
  if (sameTest && SavedText(sound.file) == Text(file) && SavedText(sound.secondName) == Text(name)) return false;
  if (record) {
    StoreText(sound.directory, Text(directory));
    StoreText(sound.file, Text(file));
    StoreText(sound.secondName, Text(name));
    story.soundLoops[channel] = static_cast<std::uint32_t>(loop);
  }
  Stage& stage = GetStage();
  VRN::CWMAudioPlayer& player = stage.channels[channel];
  const bool replaced = !Text(file).empty();
  const bool stopped = StopChannel(channel, player, replaced, IsSkipRequested());
  if (!replaced) return false;
  const int volume = ChannelVolume(channel);
  if (volume <= kSilent) return false;

  char path[VRN::kPathSize];
  VRN::ResolveResourcePath(path, file, directory ? directory : "", ".WMA");
  player.OpenFile(path, &stage.sound);
  const int passes = loop ? -1 : 1;
  // New music after old: it starts silent and fades in while the story goes on.
  if (channel == kMusicChannel && stopped) {
    player.SetLinearVolume(kSilent);
    const bool playing = player.PlayFile(true, passes);
    player.FadeTo(volume, 3000, FALSE);
    return playing;
  }
  player.SetLinearVolume(volume);
  return player.PlayFile(true, passes);
}

bool CBaseScenario::PlayMusic(const char* file, int loop, int sameTest, int record) {
  return PlaySound(kMusicChannel, sameTest, record, "BGM", file, nullptr, loop);
}

bool CBaseScenario::PlaySoundEffect(const char* file, int loop, int sameTest, int record) {
  return PlaySound(kEffectChannel, sameTest, record, "SE", file, nullptr, loop);
}

// The voice file is character\folder\NNN, NNN counting from 001.
bool CBaseScenario::PlayVoice(const char* character, const char* folder, std::uint32_t number, int sameTest,
                              int record) {
  if (Text(character).empty() || Text(folder).empty())
    return PlaySound(kVoiceChannel, sameTest, record, nullptr, nullptr, nullptr, 0);
  char file[VRN::kPathSize] = "";
  AppendPart(file, character);
  AppendPart(file, folder);
  char count[16];
  std::snprintf(count, sizeof count, "%03u", number + 1);
  char joined[VRN::kPathSize];
  VRN::JoinPath(joined, file, count);
  return PlaySound(kVoiceChannel, sameTest, record, "VOICE", joined, nullptr, 0);
}
