#include "game/runtime/message_history.h"

#include <utility>

#include "game/runtime/saved_path.h"

namespace {

// "OVHL", a version, the count, then per entry: flags (bit 0 voiced), the voice
// number and four strings (plate, text, voice character, voice folder), each a
// length and its bytes. Numbers are little-endian, four bytes.
constexpr std::string_view kMagic = "OVHL";
constexpr std::uint32_t kVersion = 1;
constexpr std::uint8_t kVoicedFlag = 1;
// Far beyond any message; a longer field is a damaged file.
constexpr std::uint32_t kLongestField = 64 * 1024;

void PutNumber(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutText(std::string& out, const std::string& text) {
  PutNumber(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}

// Takes from the front of the bytes; every take fails once they run short.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  bool Take(std::string_view& part, std::size_t length) {
    if (length > rest_.size()) return false;
    part = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return true;
  }
  bool Byte(std::uint8_t& value) {
    std::string_view part;
    if (!Take(part, 1)) return false;
    value = static_cast<std::uint8_t>(part[0]);
    return true;
  }
  bool Number(std::uint32_t& value) {
    std::string_view part;
    if (!Take(part, 4)) return false;
    value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(part[static_cast<std::size_t>(i)]);
    return true;
  }
  // No zero byte inside: the screen hands these on as C strings.
  bool Text(std::string& text) {
    std::uint32_t length = 0;
    std::string_view part;
    if (!Number(length) || length > kLongestField || !Take(part, length)) return false;
    if (part.find('\0') != std::string_view::npos) return false;
    text.assign(part);
    return true;
  }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

bool ReadEntry(Reader& in, HistoryEntry& entry) {
  std::uint8_t flags = 0;
  if (!in.Byte(flags) || (flags & ~kVoicedFlag) != 0) return false;
  if (!in.Number(entry.voiceNumber)) return false;
  if (!in.Text(entry.plate) || !in.Text(entry.text) || !in.Text(entry.voiceCharacter) || !in.Text(entry.voiceFolder))
    return false;
  entry.voiced = (flags & kVoicedFlag) != 0;
  // A voice is a file under the title's voice folder, never a path out of it.
  return !entry.voiced || (IsInsideDataFolders(entry.voiceCharacter) && IsInsideDataFolders(entry.voiceFolder));
}

}  // namespace

void MessageHistory::Add(HistoryEntry entry) {
  std::lock_guard guard(lock_);
  if (entries_.size() >= kCapacity) entries_.pop_front();
  entries_.push_back(std::move(entry));
}

void MessageHistory::Clear() {
  std::lock_guard guard(lock_);
  entries_.clear();
}

std::size_t MessageHistory::Size() const {
  std::lock_guard guard(lock_);
  return entries_.size();
}

HistoryEntry MessageHistory::At(std::size_t index) const {
  std::lock_guard guard(lock_);
  return index < entries_.size() ? entries_[index] : HistoryEntry{};
}

std::string MessageHistory::Serialize() const {
  std::lock_guard guard(lock_);
  std::string out(kMagic);
  PutNumber(out, kVersion);
  PutNumber(out, static_cast<std::uint32_t>(entries_.size()));
  for (const HistoryEntry& entry : entries_) {
    out.push_back(static_cast<char>(entry.voiced ? kVoicedFlag : 0));
    PutNumber(out, entry.voiceNumber);
    PutText(out, entry.plate);
    PutText(out, entry.text);
    PutText(out, entry.voiceCharacter);
    PutText(out, entry.voiceFolder);
  }
  return out;
}

bool MessageHistory::Deserialize(std::string_view bytes) {
  Reader in(bytes);
  std::string_view magic;
  std::uint32_t version = 0;
  std::uint32_t count = 0;
  if (!in.Take(magic, kMagic.size()) || magic != kMagic) return false;
  if (!in.Number(version) || version != kVersion) return false;
  if (!in.Number(count) || count > kCapacity) return false;
  std::deque<HistoryEntry> entries;
  for (std::uint32_t i = 0; i < count; ++i) {
    HistoryEntry entry;
    if (!ReadEntry(in, entry)) return false;
    entries.push_back(std::move(entry));
  }
  if (!in.AtEnd()) return false;
  std::lock_guard guard(lock_);
  entries_ = std::move(entries);
  return true;
}

MessageHistory& GetMessageHistory() {
  // Never torn down: the story's thread may still add while the process ends.
  static MessageHistory* const history = new MessageHistory;
  return *history;
}
