/*
 * Checks that a fact marked @needs has been established by @sets on all paths the scene graph
 * allows from the first scene. Run numbers the facts and the flags that can influence the result,
 * works out which flags are still read later, and then works through a queue of entries, each a
 * scene together with its live flags. Walk carries the possible states through a routine and
 * reports unmet needs; Arrive merges the outcome into the next scene's entry and queues it again
 * if facts were lost. The order is fixed, because the bit sets are sized by the finished indexes.
 */
#include "tools/storyc/continuity.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/story/scene_graph.h"

namespace storyc {
namespace {

constexpr std::string_view kFirstScene = "pro01";

// A set of small numbers: story flag bits or facts, by index.
class Bits {
 public:
  // Rounds up to whole 64-bit words, so 65 bits take two. Sets that are combined or compared must
  // be made with the same count, since the loops below run over this set's words and index the
  // other's.
  explicit Bits(std::size_t count = 0) : words_((count + 63) / 64) {}
  bool Has(std::size_t i) const { return (words_[i / 64] >> (i % 64)) & 1; }
  void Add(std::size_t i) { words_[i / 64] |= std::uint64_t{1} << (i % 64); }
  void Remove(std::size_t i) { words_[i / 64] &= ~(std::uint64_t{1} << (i % 64)); }
  void KeepOnly(const Bits& mask) {
    for (std::size_t i = 0; i < words_.size(); ++i) words_[i] &= mask.words_[i];
  }
  void AddAll(const Bits& other) {
    for (std::size_t i = 0; i < words_.size(); ++i) words_[i] |= other.words_[i];
  }
  bool operator==(const Bits&) const = default;
  // An ordering with no meaning of its own, needed because Bits is part of a map key.
  bool operator<(const Bits& other) const { return words_ < other.words_; }

 private:
  std::vector<std::uint64_t> words_;
};

// One possible situation inside a routine; Walk holds a list of them where flags or facts may
// differ.
struct State {
  Bits flags;
  Bits facts;
  bool operator==(const State&) const = default;
};

// A scene entered with these story flags. Facts never steer a path, so the
// facts every path into it established are enough: a fact missing there is
// missing on some path, and `missingFrom` keeps the scene it came through.
struct Entry {
  int node;
  Bits flags;
  Bits facts;                    // established on every path so far
  std::vector<int> missingFrom;  // by fact, when missing: the entry before it (-1: the start)
  // Set while the entry waits in the queue, so that it is never there twice.
  bool queued = false;
};

// Gathers the names of one kind, @needs or @sets, from both sides of each branch.
void CollectFacts(const std::vector<Node>& body, bool needs, std::set<std::string>& names) {
  for (const Node& node : body) {
    if (node.fact && node.fact->needs == needs) names.insert(node.fact->name);
    if (node.branch) {
      CollectFacts(node.branch->then, needs, names);
      CollectFacts(node.branch->otherwise, needs, names);
    }
  }
}

class Checker {
 public:
  Checker(const RoutinesByLabel& routines, Diagnostics& diagnostics) : routines_(routines), diagnostics_(diagnostics) {}

  ContinuityFigures Run();

 private:
  using FlagKey = std::pair<std::uint32_t, std::uint32_t>;  // word, bit

  const PlayedRoutine* RoutineOf(std::string_view label) const {
    const auto found = routines_.find(label);
    return found == routines_.end() ? nullptr : &found->second;
  }
  bool FindFacts();
  bool Matters(const std::vector<Node>& body) const;
  bool CollectFlags(const std::vector<Node>& body);
  void CollectTests(const std::vector<Node>& body, Bits& tested) const;
  void ComputeLiveFlags();
  void Walk(const std::vector<Node>& body, std::vector<State>& states, const PlayedRoutine& played, int entry,
            std::string_view extra);
  // A flag without an index is ignored here and reads as clear in FlagSet. That does not change
  // the result: an @if on such a flag holds no fact and sets no tracked flag, so both sides leave
  // the state alike.
  void SetFlag(Bits& flags, std::uint32_t word, std::uint32_t bit) const {
    const auto found = flagIndex_.find({word, bit});
    if (found != flagIndex_.end()) flags.Add(found->second);
  }
  bool FlagSet(const Bits& flags, std::uint32_t word, std::uint32_t bit) const {
    const auto found = flagIndex_.find({word, bit});
    return found != flagIndex_.end() && flags.Has(found->second);
  }
  std::string Path(int entry, std::size_t fact, std::string_view extra) const;
  void Arrive(int node, State state, int from);

  const RoutinesByLabel& routines_;
  Diagnostics& diagnostics_;
  std::map<std::string, std::size_t, std::less<>> factIndex_;
  // Only flags that can influence the check get an index; it is complete before the first Bits of
  // flags is made.
  std::map<FlagKey, std::size_t> flagIndex_;
  std::unordered_map<std::string_view, int> nodeIndex_;
  std::vector<Bits> live_;  // by node: the flag bits some test from there on reads
  std::vector<Entry> entries_;
  // From a scene and its live flags to the place in entries_; paths that agree in both share one
  // entry.
  std::map<std::pair<int, Bits>, int> entryIndex_;
  std::deque<int> queue_;
  std::set<std::pair<std::string, int>> reported_;  // @needs lines, each reported once
  std::size_t walks_ = 0;
};

// Numbers the facts that are set somewhere. Returns false when nothing is needed, and Run then
// skips the whole check.
bool Checker::FindFacts() {
  std::set<std::string> set, needed;
  for (const auto& [label, played] : routines_) {
    CollectFacts(played.routine->body, false, set);
    CollectFacts(played.routine->body, true, needed);
  }
  if (needed.empty()) return false;
  // The size before insertion is the next free number, so the names get 0, 1, 2 in alphabetical
  // order.
  for (const std::string& name : set) factIndex_.emplace(name, factIndex_.size());
  // A fact no scene sets is a misspelt name, reported where it is needed.
  for (const auto& [label, played] : routines_) {
    // A list of bodies still to visit takes the place of recursion. A routine may be reached
    // through several labels, and reported_ keeps its lines from being reported again.
    std::vector<const std::vector<Node>*> bodies{&played.routine->body};
    while (!bodies.empty()) {
      const std::vector<Node>& body = *bodies.back();
      bodies.pop_back();
      for (const Node& node : body) {
        if (node.fact && node.fact->needs && !set.contains(node.fact->name) &&
            reported_.insert({played.file, node.fact->line}).second)
          diagnostics_.Report(played.file, node.fact->line,
                              "no scene sets the fact '" + node.fact->name + "' (@sets " + node.fact->name + ")");
        if (node.branch) bodies.push_back(&node.branch->then), bodies.push_back(&node.branch->otherwise);
      }
    }
  }
  return true;
}

// Whether a body holds a fact or sets a flag that matters: only then does the
// side an @if takes matter to the check.
bool Checker::Matters(const std::vector<Node>& body) const {
  for (const Node& node : body) {
    if (node.fact) return true;
    // Depends on the flags indexed so far, so the answer can turn from false to true as
    // CollectFlags adds more.
    if (node.statement && node.statement->op == Op::kSetFlag && !node.statement->flag.lasting &&
        flagIndex_.contains({node.statement->flag.word, node.statement->flag.bit}))
      return true;
    if (node.branch && (Matters(node.branch->then) || Matters(node.branch->otherwise))) return true;
  }
  return false;
}

// Adds the flags whose @if guards something that matters and tells whether any were new. Run
// repeats it until none are: if an @if on A sets B and a later @if on B holds a fact, the first
// pass adds B and the second adds A.
bool Checker::CollectFlags(const std::vector<Node>& body) {
  bool grew = false;
  for (const Node& node : body) {
    if (!node.branch) continue;
    const FlagTest& test = node.branch->test;
    if (!test.lasting && !flagIndex_.contains({test.word, test.bit}) &&
        (Matters(node.branch->then) || Matters(node.branch->otherwise))) {
      flagIndex_.emplace(FlagKey{test.word, test.bit}, flagIndex_.size());
      grew = true;
    }
    // The call stands before `|| grew` so that it runs even when something was added already.
    grew = CollectFlags(node.branch->then) || grew;
    grew = CollectFlags(node.branch->otherwise) || grew;
  }
  return grew;
}

void Checker::CollectTests(const std::vector<Node>& body, Bits& tested) const {
  for (const Node& node : body) {
    if (!node.branch) continue;
    if (const auto found = flagIndex_.find({node.branch->test.word, node.branch->test.bit});
        !node.branch->test.lasting && found != flagIndex_.end())
      tested.Add(found->second);
    CollectTests(node.branch->then, tested);
    CollectTests(node.branch->otherwise, tested);
  }
}

// Works out for each scene which flags can still be read from there on. It starts with the scene's
// own tests, including those of the staff roll where a step plays it, and then adds what the
// following scenes read.
void Checker::ComputeLiveFlags() {
  const auto graph = SceneGraph();
  Bits staff(flagIndex_.size());
  if (const PlayedRoutine* played = RoutineOf(kStaffRollLabel)) CollectTests(played->routine->body, staff);
  live_.assign(graph.size(), Bits(flagIndex_.size()));
  for (std::size_t i = 0; i < graph.size(); ++i) {
    if (const PlayedRoutine* played = RoutineOf(graph[i].label)) CollectTests(played->routine->body, live_[i]);
    for (const SceneStep& step : graph[i].steps)
      if (step.kind == SceneStep::kStaffRoll) live_[i].AddAll(staff);
    for (const SceneTarget& target : graph[i].next)
      if (target.test.bit != 0)
        live_[i].Add(flagIndex_.at({static_cast<std::uint32_t>(target.test.word), target.test.bit}));
  }
  // A bit no later test reads is dropped on entry, so paths differing in it merge.
  for (bool changed = true; changed;) {
    // Passes repeat until nothing grows, because scenes may lead back to earlier ones. Sets only
    // gain bits, so this ends.
    changed = false;
    for (std::size_t i = 0; i < graph.size(); ++i) {
      Bits grown = live_[i];
      // Both possible followers count, whichever way the test goes; either label may be null.
      for (const SceneTarget& target : graph[i].next)
        for (const char* label : {target.label, target.whenSet})
          if (const auto next = label ? nodeIndex_.find(label) : nodeIndex_.end(); next != nodeIndex_.end())
            grown.AddAll(live_[next->second]);
      if (!(grown == live_[i])) live_[i] = grown, changed = true;
    }
  }
}

std::string Checker::Path(int entry, std::size_t fact, std::string_view extra) const {
  std::vector<std::string_view> labels;
  // Goes back from entry to entry along the links for this fact until -1, the start. A link is
  // recorded only from an entry that already lacked the fact, so the chain cannot run in a circle.
  // The labels come out last scene first and are turned round below.
  for (int e = entry; e >= 0; e = entries_[e].missingFrom[fact]) labels.push_back(SceneGraph()[entries_[e].node].label);
  std::string out;
  for (auto it = labels.rbegin(); it != labels.rend(); ++it) out += (out.empty() ? "" : " ") + std::string(*it);
  if (!extra.empty()) out += " " + std::string(extra);
  return out;
}

// Runs all states through the body in order and leaves in `states` those possible at its end.
// `entry` and `extra` serve only the path shown in a message.
void Checker::Walk(const std::vector<Node>& body, std::vector<State>& states, const PlayedRoutine& played, int entry,
                   std::string_view extra) {
  for (const Node& node : body) {
    if (node.fact) {
      const auto found = factIndex_.find(node.fact->name);
      if (found == factIndex_.end()) continue;  // needed but never set: reported already
      for (State& state : states) {
        if (!node.fact->needs) {
          // From here on the fact holds in this state; nothing in a routine takes it away again.
          state.facts.Add(found->second);
        } else if (!state.facts.Has(found->second) && reported_.insert({played.file, node.fact->line}).second) {
          // Missing here, it was missing on entry: the entry knows a path without it.
          diagnostics_.Report(played.file, node.fact->line,
                              "the fact '" + node.fact->name + "' is needed but not established on the path " +
                                  Path(entry, found->second, extra));
        }
      }
    } else if (node.statement && node.statement->op == Op::kSetFlag && !node.statement->flag.lasting) {
      for (State& state : states) SetFlag(state.flags, node.statement->flag.word, node.statement->flag.bit);
    } else if (node.branch) {
      // The side is chosen separately for each state, so the list may split here.
      const FlagTest& test = node.branch->test;
      std::vector<State> then, otherwise;
      for (State& state : states) {
        // A lasting flag outlives the story: either side may be played.
        const bool set = FlagSet(state.flags, test.word, test.bit) != test.negated;
        if (test.lasting || set) then.push_back(state);
        if (test.lasting || !set) otherwise.push_back(state);
      }
      Walk(node.branch->then, then, played, entry, extra);
      Walk(node.branch->otherwise, otherwise, played, entry, extra);
      // Both sides are joined again and equal states kept once. Without that, three @ifs on
      // lasting flags in a row would turn one state into eight even if they changed nothing.
      states.clear();
      for (std::vector<State>* side : {&then, &otherwise})
        for (State& state : *side)
          if (std::find(states.begin(), states.end(), state) == states.end()) states.push_back(std::move(state));
    }
  }
}

void Checker::Arrive(int node, State state, int from) {
  // Dropped before the lookup, since the remaining flags are part of the key.
  state.flags.KeepOnly(live_[node]);
  // The number of entries so far is the new one's index; it goes unused when the key exists.
  const auto [at, added] = entryIndex_.try_emplace({node, state.flags}, static_cast<int>(entries_.size()));
  bool changed = added;
  if (added) {
    entries_.push_back({node, state.flags, state.facts, std::vector<int>(factIndex_.size(), -1)});
    // For a new entry, all facts lacking now are traced to the scene just left.
    for (std::size_t f = 0; f < factIndex_.size(); ++f)
      if (!state.facts.Has(f)) entries_.back().missingFrom[f] = from;
  } else {
    Entry& entry = entries_[at->second];
    for (std::size_t f = 0; f < factIndex_.size(); ++f) {
      // An entry keeps only the facts common to all arrivals. A fact is removed once and never
      // returns, which limits how often the entry can change.
      if (entry.facts.Has(f) && !state.facts.Has(f)) {
        entry.facts.Remove(f);
        entry.missingFrom[f] = from;
        changed = true;
      }
    }
  }
  // Looked up afresh, because adding an entry may have moved the others in memory.
  Entry& entry = entries_[at->second];
  // An entry that is already waiting needs no second place: Run reads its facts when it takes it
  // out, with the losses included.
  if (changed && !entry.queued) {
    entry.queued = true;
    queue_.push_back(at->second);
  }
}

ContinuityFigures Checker::Run() {
  if (!FindFacts()) return {};
  const auto graph = SceneGraph();
  for (std::size_t i = 0; i < graph.size(); ++i) nodeIndex_.emplace(graph[i].label, static_cast<int>(i));
  for (const SceneNode& node : graph)
    for (const SceneTarget& target : node.next)
      if (target.test.bit != 0)
        flagIndex_.try_emplace({static_cast<std::uint32_t>(target.test.word), target.test.bit}, flagIndex_.size());
  // A flag matters where the graph tests it, or where an @if on it holds a fact
  // or sets a flag that matters.
  for (bool grew = true; grew;) {
    // Repeats until a whole pass adds nothing, as a flag found in one routine can make an @if in
    // another matter.
    grew = false;
    for (const auto& [label, played] : routines_) grew = CollectFlags(played.routine->body) || grew;
  }
  ComputeLiveFlags();

  const auto first = nodeIndex_.find(kFirstScene);
  if (first == nodeIndex_.end()) return {};
  // The story starts with no flags set and no facts established; -1 marks that no scene came
  // before.
  Arrive(first->second, State{Bits(flagIndex_.size()), Bits(factIndex_.size())}, -1);
  const PlayedRoutine* staff = RoutineOf(kStaffRollLabel);
  // An entry is walked again whenever a new path into it lacks a fact the
  // others had, so each is walked at most once more than there are facts.
  while (!queue_.empty()) {
    const int at = queue_.front();
    queue_.pop_front();
    // Cleared before the walk, so a scene that leads back to itself can be queued again.
    entries_[at].queued = false;
    ++walks_;
    const SceneNode& node = graph[entries_[at].node];
    const PlayedRoutine* played = RoutineOf(node.label);
    // Copied out of the entry, because Arrive changes entries_ further down.
    std::vector<State> states{State{entries_[at].flags, entries_[at].facts}};
    if (played) Walk(played->routine->body, states, *played, at, "");
    // The graph's own steps follow the routine, in their order: a bit set by one step is seen by a
    // staff roll after it.
    for (const SceneStep& step : node.steps) {
      if (step.kind == SceneStep::kSetStoryBit)
        for (State& state : states) SetFlag(state.flags, static_cast<std::uint32_t>(step.word), step.bit);
      if (step.kind == SceneStep::kStaffRoll && staff) Walk(staff->routine->body, states, *staff, at, kStaffRollLabel);
    }
    // A routine without a choice goes on by result 0; a label without a routine may end any way.
    const int results = !played                   ? SceneNode::kOther + 1
                        : played->routine->choice ? static_cast<int>(played->routine->choice->answers.size())
                                                  : 1;
    for (const State& state : states) {
      for (int result = 0; result < results; ++result) {
        // Results beyond the last slot share it, so a choice may have more answers than the graph
        // has targets.
        const SceneTarget& target = node.next[std::min(result, SceneNode::kOther)];
        const bool whenSet =
            target.test.bit != 0 && FlagSet(state.flags, static_cast<std::uint32_t>(target.test.word), target.test.bit);
        const char* label = whenSet ? target.whenSet : target.label;
        if (!label) continue;  // the story ends
        // A label that is not in the graph ends the path here.
        if (const auto next = nodeIndex_.find(label); next != nodeIndex_.end()) Arrive(next->second, state, at);
      }
    }
  }
  // A scene can have several entries with different flags, so scenes are counted apart from
  // entries.
  std::set<int> reached;
  for (const Entry& entry : entries_) reached.insert(entry.node);
  return {reached.size(), entries_.size(), walks_};
}

}  // namespace

ContinuityFigures CheckContinuity(const RoutinesByLabel& routines, Diagnostics& diagnostics) {
  return Checker(routines, diagnostics).Run();
}

}  // namespace storyc
