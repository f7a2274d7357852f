/*
 * Lists the voiced lines of all routines as tab-separated rows. A line's number is its speaker's
 * running count on the path played, so one number can mean different lines on different paths.
 * PathWalker therefore plays the routine once for each starting state of the flags it tests and
 * gathers the statements met at each slot and count. VoiceManifest turns each such meeting into
 * one row per label of the routine.
 */
#include "tools/storyc/voices.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "demo/story/speakers.h"
#include "tools/storyc/cp932.h"

namespace storyc {
namespace {

// Flag bits a routine tests are followed both ways; past this many, the rest
// count as clear (2^16 paths are already far more than any scene has).
constexpr int kMaxFollowedBits = 16;

using FlagKey = std::tuple<bool, std::uint32_t, std::uint32_t>;

// Leaves out negated, so a test and its opposite share one bit.
FlagKey KeyOf(const FlagTest& t) { return {t.lasting, t.word, t.bit}; }

// Tabs and line breaks would break the manifest's rows; the voice needs neither.
std::string OneField(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\t' && c != '\n' && c != '\r' && c != '\f') out += c;
  return out;
}

// The runtime's rule: the speaker table's first prefix that begins the text
// names the speaker; only a voiced one counts.
const demo::Speaker* VoicedSpeaker(const std::string& text) {
  const demo::Speaker* speaker = demo::FindSpeaker(text);
  return speaker && speaker->voiceSlot >= 0 ? speaker : nullptr;
}

// The words as the voice says them: without the speaker, the opening and the closing quote.
std::string Spoken(const std::string& text, const demo::Speaker& speaker) {
  // VoicedSpeaker has matched this prefix at the start of the text, so the cut stays in range.
  std::string words = text.substr(std::string_view(speaker.prefix).size());
  const std::string close = "」";
  if (words.ends_with(close)) words.resize(words.size() - close.size());
  return OneField(Cp932ToUtf8(words));
}

// Walk must get the routine given to the constructor: IsSet looks bits up with at(), which throws
// for a test that was not collected.
class PathWalker {
 public:
  explicit PathWalker(const Routine& routine) { CollectTests(routine.body); }

  // Every voiced line at every counter value some path gives it.
  std::map<std::pair<int, std::uint32_t>, std::vector<const Statement*>> Walk(const Routine& routine) {
    const int followed = std::min<int>(static_cast<int>(bits_.size()), kMaxFollowedBits);
    // Three tested bits give starts 0 to 7; a routine without tests is walked once. Mask and
    // counters start afresh each time, while hits_ gathers over all walks.
    for (std::uint32_t start = 0; start < (1u << followed); ++start) {
      mask_ = start;
      counters_.clear();
      Walk(routine.body);
    }
    return hits_;
  }

 private:
  void CollectTests(const std::vector<Node>& nodes) {
    for (const Node& node : nodes) {
      if (!node.branch) continue;
      // A bit gets the next free index at its first test and keeps it at later ones.
      bits_.try_emplace(KeyOf(node.branch->test), static_cast<int>(bits_.size()));
      CollectTests(node.branch->then);
      CollectTests(node.branch->otherwise);
    }
  }

  bool IsSet(const FlagTest& t) const {
    const int index = bits_.at(KeyOf(t));
    // The index test comes first, so a bit past the limit reads as clear and the shift stays
    // within the mask.
    return index < kMaxFollowedBits && (mask_ >> index) & 1;
  }

  void Walk(const std::vector<Node>& nodes) {
    for (const Node& node : nodes) {
      if (node.branch) {
        // The then body is played when the bit is set and the test plain, or clear and the test
        // negated.
        Walk(IsSet(node.branch->test) != node.branch->test.negated ? node.branch->then : node.branch->otherwise);
        continue;
      }
      if (!node.statement) continue;
      const Statement& s = *node.statement;
      if (s.op == Op::kSetFlag) {
        const auto bit = bits_.find(KeyOf(s.flag));
        // Changes the later tests of this walk alone. A bit that no branch tests has no index and
        // is skipped.
        if (bit != bits_.end() && bit->second < kMaxFollowedBits) mask_ |= 1u << bit->second;
      } else if (s.op == Op::kMessage) {
        const demo::Speaker* speaker = VoicedSpeaker(s.text);
        if (!speaker) continue;
        const int slot = speaker->voiceSlot;
        // Counts start at 0 for each slot, and unvoiced lines do not move them.
        std::vector<const Statement*>& lines = hits_[{slot, counters_[slot]++}];
        // Many starting states reach the same statement at the same count; it is kept once.
        if (std::find(lines.begin(), lines.end(), &s) == lines.end()) lines.push_back(&s);
      }
    }
  }

  std::map<FlagKey, int> bits_;
  std::uint32_t mask_ = 0;
  std::map<int, std::uint32_t> counters_;  // by voice slot
  std::map<std::pair<int, std::uint32_t>, std::vector<const Statement*>> hits_;
};

}  // namespace

// ASCII letters are raised and underscores become hyphens: sea_gate2 gives SEA-GATE2.
std::string SceneVoiceName(const std::string& label) {
  std::string name = label;
  for (char& c : name) c = c == '_' ? '-' : (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  return name;
}

std::string VoiceManifest(const std::vector<std::pair<Routine, std::string>>& routines) {
  std::map<std::tuple<std::string, std::string, std::uint32_t>, std::string> rows;
  for (const auto& [routine, source] : routines) {
    std::vector<std::string> labels{routine.label};
    for (const AlsoLabel& also : routine.alsoLabels) labels.push_back(also.label);
    for (const auto& [at, lines] : PathWalker(routine).Walk(routine)) {
      const std::uint32_t counter = at.second;
      std::string where, reading, text;
      bool agree = true;
      std::vector<const Statement*> inOrder = lines;
      // The walk finds lines in the order of its starting states, so they are sorted to list
      // places by source line.
      std::sort(inOrder.begin(), inOrder.end(), [](const Statement* a, const Statement* b) { return a->line < b->line; });
      for (const Statement* s : inOrder) {
        where += (where.empty() ? "" : " ") + source + ":" + std::to_string(s->line);
        agree = agree && s->text == lines.front()->text && s->reading == lines.front()->reading;
      }
      // Not null, since Walk records voiced lines only.
      const demo::Speaker& speaker = *VoicedSpeaker(lines.front()->text);
      if (agree) {
        reading = OneField(lines.front()->reading);
        text = Spoken(lines.front()->text, speaker);
      }
      char number[16];
      // Count 0 is written 001; from 1000 on the number simply grows wider.
      std::snprintf(number, sizeof number, "%03u", counter + 1);
      for (const std::string& label : labels)
        rows[{speaker.voice, SceneVoiceName(label), counter + 1}] =
            std::string(speaker.voice) + "\t" + SceneVoiceName(label) + "\t" + number + "\t" + where +
            "\t" + reading + "\t" + text + "\n";
    }
  }
  std::string out;
  for (const auto& [key, row] : rows) out += row;
  return out;
}

}  // namespace storyc
