// The log of the messages the reader has seen: narration and speech as they
// were shown, the newest last, and the voice each spoken line played, so that
// the history screen can show them again and replay a voice. The story's
// thread adds; a screen reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

// One message (CP932): the speaker's plate ("" for narration) and the text
// with '\n' where its lines broke; a voiced line names its voice file the way
// PlayVoice does.
struct HistoryEntry {
  std::string plate;
  std::string text;
  std::string voiceCharacter;
  std::string voiceFolder;
  std::uint32_t voiceNumber = 0;
  bool voiced = false;

  bool operator==(const HistoryEntry&) const = default;
};

class MessageHistory {
 public:
  static constexpr std::size_t kCapacity = 200;

  // The oldest entry goes when the log is full.
  void Add(HistoryEntry entry);
  void Clear();
  std::size_t Size() const;
  // A copy: 0 is the oldest; an index past the end answers an empty entry.
  HistoryEntry At(std::size_t index) const;

  // The log as bytes to keep beside a save slot, and back. The bytes may come
  // from anywhere: on any fault Deserialize answers false and the log stays as it was.
  std::string Serialize() const;
  bool Deserialize(std::string_view bytes);

 private:
  mutable std::mutex lock_;
  std::deque<HistoryEntry> entries_;
};

// The one log of the process.
MessageHistory& GetMessageHistory();
