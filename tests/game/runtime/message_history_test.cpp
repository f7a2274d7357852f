// The message log: its capacity, its bytes beside a save slot, and bytes from
// anywhere that must never change it or crash the program.
#include "game/runtime/message_history.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// No plate and no voice: every field but the text keeps its default.
HistoryEntry Narration(const std::string& text) {
  HistoryEntry entry;
  entry.text = text;
  return entry;
}

HistoryEntry Voiced(const std::string& character, const std::string& folder) {
  HistoryEntry entry;
  entry.voiceCharacter = character;
  entry.voiceFolder = folder;
  entry.voiced = true;
  return entry;
}

HistoryEntry Spoken(const std::string& plate, const std::string& text, std::uint32_t number) {
  HistoryEntry entry = Voiced("QUILBE", "PRO01");
  entry.plate = plate;
  entry.text = text;
  entry.voiceNumber = number;
  return entry;
}

// Copies the log out through its public reads, so that two logs can be compared entry by entry.
std::vector<HistoryEntry> Entries(const MessageHistory& history) {
  std::vector<HistoryEntry> entries;
  for (std::size_t i = 0; i < history.Size(); ++i) entries.push_back(history.At(i));
  return entries;
}

// 205 entries go in and the oldest five drop out, so index 0 holds "5" and index 199 holds "204".
// An index past the end gives a default entry and does not fail.
TEST(MessageHistory, KeepsTheNewest200InTheOrderShown) {
  MessageHistory history;
  for (int i = 0; i < 205; ++i) history.Add(Narration(std::to_string(i)));
  ASSERT_EQ(history.Size(), MessageHistory::kCapacity);
  EXPECT_EQ(history.At(0).text, "5");
  EXPECT_EQ(history.At(199).text, "204");
  EXPECT_EQ(history.At(200), HistoryEntry{}) << "past the end";
  history.Clear();
  EXPECT_EQ(history.Size(), 0u);
}

TEST(MessageHistory, BytesBringBackEveryFieldOfEveryEntry) {
  MessageHistory history;
  history.Add(Narration("浜辺に\n波の音。"));
  history.Add(Spoken("クイルベ", "おはよう！\n今日は早いね", 7));
  history.Add(HistoryEntry{});
  history.Add(Spoken("表", "\x95\x5C", 0xFFFFFFFFu));  // a trail byte that reads as "\"
  // The entry already in it must vanish: reading replaces the log and does not add to it.
  MessageHistory restored;
  restored.Add(Narration("replaced"));
  ASSERT_TRUE(restored.Deserialize(history.Serialize()));
  EXPECT_EQ(Entries(restored), Entries(history));

  // An empty log empties the one it is read into.
  ASSERT_TRUE(restored.Deserialize(MessageHistory().Serialize()));
  EXPECT_EQ(restored.Size(), 0u);
}

// The offsets of the bytes of one voiced entry with the plate "AB".
constexpr std::size_t kCount = 8, kFlags = 12, kPlateLength = 17, kPlate = 21, kTextLength = 23;

// Writes four bytes with the lowest first, so 201 becomes C9 00 00 00.
void PutNumber(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct Damage {
  const char* name;
  std::function<void(std::string&)> apply;
};

// Deserialize must be all or nothing: whatever is wrong with the bytes, it returns false and the
// log keeps its one entry.
TEST(MessageHistory, DamagedBytesAreRefusedAndTheLogStays) {
  MessageHistory source;
  source.Add(Spoken("AB", "line one\nline two", 3));
  source.Add(Narration("the end"));
  const std::string good = source.Serialize();
  // Makes sure that the offsets above still fit the format. If a field moved, the cases below
  // would damage other bytes than the ones they name.
  ASSERT_EQ(good.substr(kPlate, 2), "AB");

  // The source has two entries, so a count of 3 runs out of bytes, and 201 is one past the
  // capacity. With a plate length of 1, the "B" left over becomes the first byte of the text
  // length: 42 11 00 00 reads as 4418, far past the end.
  const Damage damages[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"other magic", [](std::string& b) { b[0] = 'X'; }},
      {"version 0", [](std::string& b) { PutNumber(b, 4, 0); }},
      {"version 2", [](std::string& b) { PutNumber(b, 4, 2); }},
      {"count one more than there is", [](std::string& b) { PutNumber(b, kCount, 3); }},
      {"count past the capacity", [](std::string& b) { PutNumber(b, kCount, 201); }},
      {"huge count", [](std::string& b) { PutNumber(b, kCount, 0xFFFFFFFFu); }},
      {"unknown flag", [](std::string& b) { b[kFlags] = 3; }},
      {"huge length", [](std::string& b) { PutNumber(b, kPlateLength, 0xFFFFFFFFu); }},
      {"length past the end", [](std::string& b) { PutNumber(b, kTextLength, static_cast<std::uint32_t>(b.size())); }},
      {"length one short", [](std::string& b) { PutNumber(b, kPlateLength, 1); }},
      {"zero byte in a field", [](std::string& b) { b[kPlate] = '\0'; }},
      {"a byte after the end", [](std::string& b) { b.push_back('\0'); }},
  };
  for (const Damage& damage : damages) {
    // Each case starts from a fresh copy, so damage never adds up.
    std::string bytes = good;
    damage.apply(bytes);
    MessageHistory history;
    history.Add(Narration("kept"));
    EXPECT_FALSE(history.Deserialize(bytes)) << damage.name;
    EXPECT_EQ(Entries(history), std::vector<HistoryEntry>{Narration("kept")}) << damage.name;
  }
}

TEST(MessageHistory, EveryTruncationIsRefusedAndTheLogStays) {
  MessageHistory source;
  source.Add(Spoken("クイルベ", "一行目\n二行目", 12));
  source.Add(Narration("地の文"));
  const std::string good = source.Serialize();
  // Runs from no bytes at all to one byte short of the whole, so the cut falls once at every
  // place: in the header, inside numbers and inside text.
  for (std::size_t length = 0; length < good.size(); ++length) {
    MessageHistory history;
    history.Add(Narration("kept"));
    EXPECT_FALSE(history.Deserialize(std::string_view(good).substr(0, length))) << length << " bytes";
    EXPECT_EQ(history.Size(), 1u) << length << " bytes";
  }
}

// A voice is replayed from a file path made of these names: a file from
// anywhere must not name one outside the title's voice folder.
TEST(MessageHistory, AVoiceNamedOutsideTheDataFoldersIsRefused) {
  // One case for each way out of the folder: a parent name as the character, parent steps inside
  // the folder name, a drive path and a rooted path. Add takes them as they are, so the refusal
  // has to come from reading.
  const HistoryEntry cases[] = {
      Voiced("..", "PRO01"),
      Voiced("QUILBE", "..\\..\\x"),
      Voiced("C:\\WINDOWS", "PRO01"),
      Voiced("/etc", "PRO01"),
  };
  for (const HistoryEntry& entry : cases) {
    MessageHistory source;
    source.Add(entry);
    MessageHistory history;
    EXPECT_FALSE(history.Deserialize(source.Serialize())) << entry.voiceCharacter << " " << entry.voiceFolder;
  }
}

// The story's thread adds while a screen reads: every read sees whole entries
// and never more than the capacity.
TEST(MessageHistory, ReadsWhileTheStoryAddsSeeWholeEntries) {
  // With 2000 entries going through a log of 200, old ones are dropped while the other thread
  // reads, not only new ones added.
  MessageHistory history;
  std::atomic<bool> done{false};
  std::thread story([&] {
    // The plate repeats the voice number, so an entry mixed from two different ones gives itself
    // away in the check below.
    for (int i = 0; i < 2000; ++i) history.Add(Spoken("P" + std::to_string(i), std::string(40, 'x'), i));
    done = true;
  });
  MessageHistory copy;
  while (!done) {
    const std::size_t size = history.Size();
    ASSERT_LE(size, MessageHistory::kCapacity);
    if (size > 0) {
      // The log may move on between Size and At, but it never shrinks here, so the index stays
      // valid. The entry may be a newer one than size suggested; only its wholeness is checked.
      const HistoryEntry last = history.At(size - 1);
      ASSERT_EQ(last.plate, "P" + std::to_string(last.voiceNumber));
    }
    // The bytes must come from a single moment: a count that did not fit the entries after it
    // would be refused.
    ASSERT_TRUE(copy.Deserialize(history.Serialize()));
  }
  // After the join nothing adds any more, and the last of the numbers 0 to 1999 must be at the
  // newest index, 199.
  story.join();
  EXPECT_EQ(history.At(199).voiceNumber, 1999u);
}

}  // namespace
