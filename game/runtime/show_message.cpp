#include <string>
#include <string_view>

#include "demo/story/speakers.h"
#include "engine/files/cp932.h"
#include "game/runtime/base_scenario.h"
#include "game/runtime/click_completes.h"
#include "game/runtime/game_state.h"
#include "game/runtime/message_history.h"
#include "game/runtime/message_text.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/stage.h"

namespace {

constexpr std::string_view kClosingQuote = "」";
constexpr DWORD kNormalSpeed = 5;

// The prefix goes, also where it is repeated at the start; one closing quote at the end goes.
void RemoveSpeaker(std::string& text, const demo::Speaker& speaker) {
  const std::string_view prefix = speaker.prefix;
  for (std::size_t at = text.find(prefix); at != std::string::npos && at < prefix.size(); at = text.find(prefix))
    text.replace(at, prefix.size(), speaker.replacement);
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < text.size(); i += VRN::Cp932CharLength(text.c_str() + i)) last = i;
  if (last != std::string::npos && std::string_view(text).substr(last) == kClosingQuote) text.erase(last);
}

// The characters of a page as the reader reads them: line breaks do not count.
std::size_t CountCharacters(const char* begin, const char* end) {
  std::size_t count = 0;
  for (const char* c = begin; c < end; c += VRN::Cp932CharLength(c))
    if (*c != '\n') ++count;
  return count;
}

// A message the reader waits at, as the reader sees it, for the history: the
// plate, the broken lines, and the voice file PresentSpeaker asked for.
void RecordInHistory(const demo::Speaker* speaker, const std::string& text) {
  HistoryEntry entry{.plate = speaker ? speaker->plate : "", .text = text};
  if (speaker && speaker->voiceSlot >= 0) {
    const StoryState& story = GetGameState().story;
    entry.voiceCharacter = speaker->voice;
    entry.voiceFolder = std::string(SavedText(story.voiceName));
    entry.voiceNumber = story.voiceCounters[speaker->voiceSlot];
    entry.voiced = true;
  }
  GetMessageHistory().Add(std::move(entry));
}

bool IsOnStage(const demo::Speaker& speaker) {
  const std::string_view key = speaker.stageKey;
  return !key.empty() && SavedText(GetGameState().story.planes[1].file).starts_with(key);
}

}  // namespace

// The speaker's plate, window style and voice; answers the speaker, or null.
const demo::Speaker* CBaseScenario::PresentSpeaker(std::string& text) {
  const demo::Speaker* speaker = demo::FindSpeaker(text);
  if (!speaker) {
    SetNamePlateVisible(VRN::kHidden, VRN::kNow, VRN::kNow, VRN::kNow);
    ShowMessageWindow(VRN::kShown, 0, VRN::kNow, VRN::kNow, VRN::kNow);
    return nullptr;
  }
  RemoveSpeaker(text, *speaker);
  if (*speaker->plate)
    ShowNamePlate(speaker->plate, VRN::kNow, VRN::kNow, VRN::kLater);
  else
    SetNamePlateVisible(VRN::kHidden, VRN::kNow, VRN::kNow, VRN::kNow);
  ShowMessageWindow(VRN::kShown, IsOnStage(*speaker), VRN::kNow, VRN::kNow, VRN::kNow);
  if (speaker->voiceSlot < 0) {
    PlayVoice(nullptr, nullptr, 0, 0, 1);
    return speaker;
  }
  GameState& state = GetGameState();
  if (!state.skipMode && !IsSkipRequested())
    PlayVoice(speaker->voice, std::string(SavedText(state.story.voiceName)).c_str(),
              state.story.voiceCounters[speaker->voiceSlot], 1, 1);
  return speaker;
}

void CBaseScenario::ShowMessage(const char* text, int waitClick, int speed, int raw, int fontSize) {
  std::string work = text ? text : "";
  PlaySound(1, 0, 1, nullptr, nullptr, nullptr, 0);
  const demo::Speaker* voiced = nullptr;
  if (!raw) {
    const demo::Speaker* speaker = PresentSpeaker(work);
    if (speaker && speaker->voiceSlot >= 0) voiced = speaker;
    message_text::CleanUp(work);
    message_text::BreakLines(work);
    if (waitClick) RecordInHistory(speaker, work);
  } else if (waitClick) {
    RecordInHistory(nullptr, work);
  }
  Stage& stage = GetStage();
  VRN::CLayerControlText& layer = stage.texts[Stage::kMessageText];
  if (layer.GetLogFont().lfHeight != fontSize) {
    layer.SetFont(MessageFont(fontSize));
    if (fontSize == 24) layer.SetCellSize(12, 36);
  }
  layer.ClearText(1, 1);
  GameState& state = GetGameState();
  for (const char* rest = work.c_str(); *rest;) {
    if (Wait(0)) Exit(0);
    WaitForPlayer(0);
    int delay = state.skipMode ? 0 : speed;
    if (delay < 0) delay = state.system.messageSpeed ? 0 : kNormalSpeed;
    // The reader's keys count from the page on: one pressed before (in a screen, say) acts on nothing.
    stage.readerKeys.Discard();
    const DWORD kept = layer.charDelay;
    layer.charDelay = static_cast<DWORD>(delay);
    const char* next;
    {
      const ClickCompletes clicks;
      next = layer.DrawText(rest, 1, 1);
    }
    layer.charDelay = kept;
    if (!state.skipMode && waitClick) {
      WaitAtPage(CountCharacters(rest, next));
      layer.ClearText(1, 1);
    }
    // A layer that cannot take a single character would never get through the text.
    if (next == rest) break;
    rest = next;
  }
  if (voiced) ++state.story.voiceCounters[voiced->voiceSlot];
}
