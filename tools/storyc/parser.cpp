/*
 * Turns one routine's text, line by line, into a tree of statements, branches and facts. Line
 * sorts each line into beat, pin, command, message or answer, and the handlers append to the body
 * that the stack of open @ifs points at. A line that fails its checks is reported and adds no
 * node, so parsing goes on and can report later mistakes too. A beat waits in pending_ until a
 * statement takes it. Finish must run after the last line, because open branches, an unused beat
 * and a short choice can be known only then.
 */
#include "tools/storyc/parser.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "game/runtime/story_state.h"
#include "game/runtime/system_data.h"
#include "tools/storyc/demo_names.h"
#include "tools/storyc/source_lines.h"

namespace storyc {
namespace {

constexpr std::string_view kOpenQuote = "\xE3\x80\x8C";   // 「
constexpr std::string_view kCloseQuote = "\xE3\x80\x8D";  // 」
constexpr std::string_view kOpenReading = "\xE3\x80\x8A";   // 《
constexpr std::string_view kCloseReading = "\xE3\x80\x8B";  // 》

using Args = std::vector<std::string_view>;

// The whole word must be a number: from_chars stops at the first foreign character, so 12a fails
// the end test, and a bare 0x fails as empty. 0x10 gives 16. A value above max or too big for 32
// bits gives nullopt.
std::optional<std::uint32_t> ParseNumber(std::string_view s, std::uint32_t max) {
  int base = 10;
  if (s.starts_with("0x") || s.starts_with("0X")) base = 16, s.remove_prefix(2);
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  if (s.empty() || error != std::errc() || end != s.data() + s.size() || value > max) return std::nullopt;
  return value;
}

// Picture relies on the nullopt to tell a layer name from a transition word.
std::optional<int> Transition(std::string_view word) {
  if (word == "reveal") return 3;
  if (word == "fade") return 1;
  if (word == "cut") return 0;
  return std::nullopt;
}

const char* KindName(PictureKind kind) {
  switch (kind) {
    case PictureKind::kBackground: return "background";
    case PictureKind::kCharacter: return "character picture";
    case PictureKind::kEvent: return "event picture";
  }
  return "";
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

class Parser {
 public:
  Parser(const std::string& file, Cp932Encoder& encoder, Diagnostics& diagnostics, Routine& routine)
      : file_(file), encoder_(encoder), diagnostics_(diagnostics), routine_(routine) {}

  void Line(int line, std::string_view text);
  void Finish(int lastLine);

 private:
  // An @if still waiting for its @end. The Branch belongs to its node's unique_ptr, so this
  // pointer stays good when a growing body moves its nodes.
  struct Open {
    Branch* branch;
    bool inElse;
  };
  using Handler = void (Parser::*)(int line, const Args& args);
  struct Command {
    std::string_view name;
    Handler handler;
    bool numbered;  // a statement, which may carry a pin
  };
  static const Command kCommands[];

  void Error(int line, std::string message) { diagnostics_.Report(file_, line, std::move(message)); }
  std::optional<std::string> Encode(int line, std::string_view utf8);
  std::vector<Node>& Body();
  // The new statement, last of the open body; past the limit, a scratch one.
  Statement& Add(int line, Op op);
  void Beat(int line, std::string_view rest);
  void Pinned(int line, std::string_view rest);
  void Dispatch(int line, std::string_view text, bool pinned);
  void RunCommand(int line, std::string_view text, bool pinned);
  void Message(int line, std::string_view text, bool narration);
  void Answer(int line, std::string_view text);

  void Picture(int line, Args args, PictureKind kind, Op op);
  void Background(int line, const Args& args) { Picture(line, args, PictureKind::kBackground, Op::kBackground); }
  void Character(int line, const Args& args);
  void Event(int line, const Args& args) { Picture(line, args, PictureKind::kEvent, Op::kEvent); }
  void Music(int line, const Args& args);
  void SoundEffect(int line, const Args& args);
  void Fade(int line, const Args& args);
  void Quake(int line, const Args& args);
  void Calendar(int line, const Args& args);
  void WaitForPlayer(int line, const Args& args);
  void Window(int line, const Args& args);
  void NamePlate(int line, const Args& args);
  void Hold(int line, const Args& args);
  std::optional<FlagTest> Flag(int line, const Args& args, std::string_view usage);
  void If(int line, const Args& args);
  void Set(int line, const Args& args);
  void Else(int line, const Args& args);
  void End(int line, const Args& args);
  void ChoiceStart(int line, const Args& args);
  void Also(int line, const Args& args);
  void Sets(int line, const Args& args) { AddFact(line, args, false); }
  void Needs(int line, const Args& args) { AddFact(line, args, true); }
  void AddFact(int line, const Args& args, bool needs);
  bool NoArgs(int line, const Args& args, std::string_view usage);

  const std::string& file_;
  Cp932Encoder& encoder_;
  Diagnostics& diagnostics_;
  Routine& routine_;
  std::vector<Open> open_;
  // The beat read but not yet taken. Its pin stays unused, since Pinned writes pins straight to
  // the finished statement.
  Numbering pending_;
  int pendingLine_ = 0;
  std::size_t statements_ = 0;
  // Time of the latest @at in text order. Its starting 0 means nothing until routine_.timed is
  // set.
  std::uint32_t lastHold_ = 0;
  // Stands in for a statement past the limit, so handlers can fill in fields without a special
  // case; each new one replaces the last.
  std::optional<Statement> discarded_;
};

// A new command needs a row here, with true only if its handler calls Add. Otherwise a pin would
// be accepted and then find no statement to sit on.
const Parser::Command Parser::kCommands[] = {
    {"bg", &Parser::Background, true},       {"char", &Parser::Character, true},
    {"event", &Parser::Event, true},         {"music", &Parser::Music, true},
    {"se", &Parser::SoundEffect, true},      {"fade", &Parser::Fade, true},
    {"quake", &Parser::Quake, true},         {"calendar", &Parser::Calendar, true},
    {"wait", &Parser::WaitForPlayer, true},  {"window", &Parser::Window, true},
    {"nameplate", &Parser::NamePlate, true}, {"at", &Parser::Hold, true},
    {"set", &Parser::Set, true},
    {"if", &Parser::If, false},              {"else", &Parser::Else, false},
    {"end", &Parser::End, false},            {"choice", &Parser::ChoiceStart, false},
    {"also", &Parser::Also, false},          {"sets", &Parser::Sets, false},
    {"needs", &Parser::Needs, false},
};

// Reports its own failures, so a caller that gets nullopt just returns.
std::optional<std::string> Parser::Encode(int line, std::string_view utf8) {
  if (!IsUtf8(utf8)) {
    Error(line, "not UTF-8 text");
    return std::nullopt;
  }
  std::optional<std::string> bytes = encoder_.Encode(utf8);
  if (!bytes) Error(line, Quoted(utf8) + " cannot be encoded in CP932");
  return bytes;
}

// Worked out afresh at each call, because @if, @else and @end all move the place where nodes go.
std::vector<Node>& Parser::Body() {
  if (open_.empty()) return routine_.body;
  const Open& top = open_.back();
  return top.inElse ? top.branch->otherwise : top.branch->then;
}

// The reference points into the body's vector, so fill in the statement before anything else is
// appended.
Statement& Parser::Add(int line, Op op) {
  if (++statements_ > kMaxStatements) {
    // The count keeps rising past the limit, so this equality holds once and a huge source gives
    // one error, not thousands.
    if (statements_ == kMaxStatements + 1) Error(line, "more than " + std::to_string(kMaxStatements) + " statements");
    return discarded_.emplace(op, line);
  }
  Node node;
  node.statement.emplace(op, line);
  node.statement->numbering.beat = pending_.beat;
  // Cleared so that only the first statement after == carries the beat; the numbering pass counts
  // on from there.
  pending_ = {};
  Body().push_back(std::move(node));
  return *Body().back().statement;
}

void Parser::Line(int line, std::string_view raw) {
  if (raw.size() > kMaxLineBytes) return Error(line, "line longer than " + std::to_string(kMaxLineBytes) + " bytes");
  const std::string_view text = Trim(raw);
  // A message that has to begin with ; or == or # or @ can be written as narration: the leading
  // backslash hides the mark here and Dispatch strips it.
  if (text.empty() || text.starts_with(';')) return;
  // From @choice on, whatever is not blank or a comment goes to Answer, so a later command, beat
  // or pin is refused and a second @choice can never open.
  if (routine_.choice) return Answer(line, text);
  if (text.starts_with("==")) return Beat(line, text.substr(2));
  if (text.starts_with('#')) return Pinned(line, text.substr(1));
  Dispatch(line, text, false);
}

void Parser::Dispatch(int line, std::string_view text, bool pinned) {
  if (text.starts_with('@')) return RunCommand(line, text.substr(1), pinned);
  if (text.starts_with('\\')) return Message(line, text.substr(1), true);
  Message(line, text, false);
}

// Words after the number are ignored, so == 120 dawn is beat 120. Branches and facts do not use
// the beat up: it can land on the first statement inside an @if.
void Parser::Beat(int line, std::string_view rest) {
  const Args words = Words(rest);
  const std::optional<std::uint32_t> number = words.empty() ? std::nullopt : ParseNumber(words[0], kMaxNumber);
  if (!number) return Error(line, "a beat begins with its number: == 120");
  // Reported at the earlier beat's line; the new beat then takes its place.
  if (pending_.beat) Error(pendingLine_, "a beat with no statement in it");
  pending_.beat = number;
  pendingLine_ = line;
}

// Takes decimal digits up to the first other character, so a blank after the number is optional:
// #121@wait pins a wait.
void Parser::Pinned(int line, std::string_view rest) {
  std::size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  const std::optional<std::uint32_t> number = ParseNumber(rest.substr(0, digits), kMaxNumber);
  const std::string_view statement = Trim(rest.substr(digits));
  if (!number || statement.empty()) return Error(line, "a pinned statement is written #121 and the statement");
  // Handlers return nothing, so a grown body is the sign that a statement was added. Without this
  // test, a refused line would put its pin on the statement before it. It works because no
  // numbered command opens or closes a branch, so both calls of Body() give the same vector.
  const std::size_t before = Body().size();
  Dispatch(line, statement, true);
  std::vector<Node>& body = Body();
  // Add has already attached any waiting beat, so the numbering pass can see a beat and a pin
  // together and report them.
  if (body.size() > before && body.back().statement) body.back().statement->numbering.pin = number;
}

void Parser::RunCommand(int line, std::string_view text, bool pinned) {
  Args words = Words(text);
  if (words.empty()) return Error(line, "a command follows '@'");
  const std::string_view name = words.front();
  words.erase(words.begin());
  for (const Command& command : kCommands) {
    if (command.name != name) continue;
    if (pinned && !command.numbered) return Error(line, "@" + std::string(name) + " takes no statement number");
    return (this->*command.handler)(line, words);
  }
  Error(line, "unknown command @" + std::string(name));
}

void Parser::Message(int line, std::string_view text, bool narration) {
  // A reading for the voice may close the line: キルベ「灯台」《とうだい》.
  std::string_view reading;
  // The last opening mark is taken, and the closing one must end the line, so earlier marks stay
  // in the message text.
  if (const std::size_t open = text.rfind(kOpenReading); open != std::string_view::npos && text.ends_with(kCloseReading)) {
    reading = text.substr(open + kOpenReading.size(), text.size() - open - kOpenReading.size() - kCloseReading.size());
    text = Trim(text.substr(0, open));
  }
  // Encode checks the text below, but the reading is kept as UTF-8 and never passes through it.
  if (!IsUtf8(reading)) return Error(line, "a reading that is not UTF-8");
  const std::size_t quote = text.find(kOpenQuote);
  // Only a line with something before its first opening quote and a closing quote at its end
  // counts as spoken. The name is looked up here but stays part of the message text.
  if (!narration && quote != std::string_view::npos && quote > 0 && text.ends_with(kCloseQuote)) {
    const std::string_view speaker = text.substr(0, quote);
    const std::optional<std::string> name = Encode(line, speaker);
    if (!name) return;
    if (!HasSpeaker(*name))
      return Error(line, "no speaker " + Quoted(speaker) + " in the cast (narration that looks spoken begins with \\)");
  }
  std::string unescaped;
  // Backslash and n become one line break; any other backslash stays. This must happen before
  // encoding: in CP932 the backslash's byte can also be the second half of a two-byte character,
  // and a search there would split it.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      unescaped += '\n';
      ++i;
    } else {
      unescaped += text[i];
    }
  }
  std::optional<std::string> bytes = Encode(line, unescaped);
  if (!bytes) return;
  if (bytes->empty()) return Error(line, "an empty message");
  // Measured after encoding, with each line break as one byte: 511 two-byte characters make 1022
  // and pass, 512 make 1024 and fail.
  if (bytes->size() > kMaxMessageBytes)
    return Error(line, "a message longer than " + std::to_string(kMaxMessageBytes) + " bytes in CP932");
  // Add comes after the last check, here and in the other handlers, so a refused line neither
  // counts as a statement nor uses up a waiting beat.
  Statement& message = Add(line, Op::kMessage);
  message.text = std::move(*bytes);
  message.reading = reading;
}

void Parser::Answer(int line, std::string_view text) {
  if (!text.starts_with('-')) return Error(line, "only the choice's answers (- answer) may follow @choice");
  Choice& choice = *routine_.choice;
  if (choice.answers.size() == 3) return Error(line, "a choice has at most three answers");
  std::optional<std::string> bytes = Encode(line, Trim(text.substr(1)));
  if (!bytes) return;
  if (bytes->empty()) return Error(line, "an empty answer");
  // 22 two-byte characters make 44 bytes and fit; 23 make 46 and do not.
  if (bytes->size() > kMaxAnswerBytes)
    return Error(line, "an answer must fit one line of the message window (" + std::to_string(kMaxAnswerBytes) +
                           " bytes in CP932)");
  choice.answers.push_back(std::move(*bytes));
}

// Takes its arguments by value because it removes the transition before counting the rest. For @bg
// sea night fade the file is sea, the layer night and the transition 1; @bg sea alone has an empty
// layer and transition 3.
void Parser::Picture(int line, Args args, PictureKind kind, Op op) {
  int transition = 3;
  if (!args.empty())
    if (const std::optional<int> t = Transition(args.back())) transition = *t, args.pop_back();
  const std::string usage = std::string("@") + (op == Op::kBackground ? "bg" : op == Op::kEvent ? "event" : "char") +
                            " FILE [LAYER] [reveal|fade|cut]";
  if (args.empty() || args.size() > 2) return Error(line, "usage: " + usage);
  const std::optional<std::string> file = Encode(line, args[0]);
  // A layer left out is an empty string, while nullopt means that encoding failed; the next test
  // depends on the difference.
  const std::optional<std::string> layer = args.size() > 1 ? Encode(line, args[1]) : std::string();
  if (!file || !layer) return;
  // Names are looked up by their CP932 bytes, but the messages quote the words as the source has
  // them.
  if (!HasPicture(kind, *file)) return Error(line, std::string("no ") + KindName(kind) + " " + Quoted(args[0]) + " in the demo data");
  if (!HasLayer(kind, *file, *layer))
    return Error(line, std::string(KindName(kind)) + " " + Quoted(args[0]) + " has no layer " + Quoted(args[1]));
  Statement& s = Add(line, op);
  s.file = *file;
  s.layer = *layer;
  s.transition = transition;
}

// The word off is caught before Picture, so it is never looked up as a file. The statement added
// for it keeps an empty file, which clears the plane.
void Parser::Character(int line, const Args& args) {
  if (args.empty() || args[0] != "off") return Picture(line, args, PictureKind::kCharacter, Op::kCharacter);
  std::optional<int> transition = 3;
  // The assignment inside the test both stores and checks the word: off fade gives 1, a lone off
  // keeps 3, and an unknown word leaves transition empty and is refused before it is read.
  if (args.size() > 2 || (args.size() == 2 && !(transition = Transition(args[1]))))
    return Error(line, "usage: @char off [reveal|fade|cut]");
  Add(line, Op::kCharacter).transition = *transition;
}

void Parser::Music(int line, const Args& args) {
  const bool once = args.size() == 2 && args[1] == "once";
  // Here stop must stand alone, so stop once is refused instead of being taken for a file.
  if (args.empty() || args.size() > 2 || (args.size() == 2 && !once) || (args[0] == "stop" && args.size() != 1))
    return Error(line, "usage: @music FILE [once] or @music stop");
  std::string file;
  if (args[0] != "stop") {
    const std::optional<std::string> bytes = Encode(line, args[0]);
    if (!bytes) return;
    if (!HasMusic(*bytes)) return Error(line, "no music " + Quoted(args[0]) + " in the demo data");
    file = *bytes;
  }
  // For stop the file is still empty here, which is how a stop is told from a start.
  Statement& s = Add(line, Op::kMusic);
  s.file = file;
  s.looping = !once;
}

void Parser::SoundEffect(int line, const Args& args) {
  if (args.size() != 1) return Error(line, "usage: @se FILE");
  const std::optional<std::string> file = Encode(line, args[0]);
  if (!file) return;
  if (!HasSoundEffect(*file)) return Error(line, "no sound effect " + Quoted(args[0]) + " in the demo data");
  Add(line, Op::kSoundEffect).file = *file;
}

void Parser::Fade(int line, const Args& args) {
  if (args.size() != 1 || (args[0] != "black" && args[0] != "white")) return Error(line, "usage: @fade black|white");
  Add(line, Op::kFade).value = args[0] == "white" ? 0xFFFFFFu : 0u;
}

// Reports as well as tests, so callers only have to leave on false.
bool Parser::NoArgs(int line, const Args& args, std::string_view usage) {
  if (!args.empty()) Error(line, "usage: " + std::string(usage));
  return args.empty();
}

void Parser::Quake(int line, const Args& args) {
  if (NoArgs(line, args, "@quake")) Add(line, Op::kQuake);
}

void Parser::WaitForPlayer(int line, const Args& args) {
  if (NoArgs(line, args, "@wait")) Add(line, Op::kWaitForPlayer);
}

void Parser::Window(int line, const Args& args) {
  if (args.size() != 1 || args[0] != "off") return Error(line, "usage: @window off");
  Add(line, Op::kHideWindow);
}

void Parser::NamePlate(int line, const Args& args) {
  if (args.size() != 1 || args[0] != "off") return Error(line, "usage: @nameplate off");
  Add(line, Op::kHideNamePlate);
}

void Parser::Calendar(int line, const Args& args) {
  if (args.size() != 1) return Error(line, "usage: @calendar MMDD");
  if (!HasCalendarDay(args[0])) return Error(line, "no calendar day " + Quoted(args[0]) + " (the card shows July: 0701 to 0731)");
  Add(line, Op::kCalendar).text = std::string(args[0]);
}

void Parser::Hold(int line, const Args& args) {
  const std::optional<std::uint32_t> ms = args.size() == 1 ? ParseNumber(args[0], kMaxHoldMs) : std::nullopt;
  if (!ms) return Error(line, "usage: @at MILLISECONDS (from the routine's start, at most " + std::to_string(kMaxHoldMs) + ")");
  // The test for timed lets the first @at be 0. After that each must be later than the last one in
  // the text, whichever branch it stands in: with 2000 in the then body, 1500 after @else is
  // refused.
  if (*ms <= lastHold_ && routine_.timed) return Error(line, "@at " + std::string(args[0]) + " is not later than the step before");
  routine_.timed = true;
  lastHold_ = *ms;
  Add(line, Op::kHold).value = *ms;
}

// Reads the flag form shared by @if and @set. For not story 0 & 0x10 the result is word 0, bit 16,
// negated. Word and bit may each be decimal or hexadecimal.
std::optional<FlagTest> Parser::Flag(int line, const Args& args, std::string_view usage) {
  Args words = args;
  const bool negated = !words.empty() && words[0] == "not";
  if (negated) words.erase(words.begin());
  const bool lasting = !words.empty() && words[0] == "lasting";
  // The two kinds of flag have different word counts, so the kind must be known before the word's
  // range is checked.
  const std::uint32_t wordCount = lasting ? SystemData::kLastingFlagWordCount : StoryState::kFlagWordCount;
  const std::optional<std::uint32_t> word = words.size() == 4 ? ParseNumber(words[1], wordCount - 1) : std::nullopt;
  const std::optional<std::uint32_t> bit = words.size() == 4 ? ParseNumber(words[3], 0x80000000u) : std::nullopt;
  // The size is tested first because the later tests index the words.
  if (words.size() != 4 || (words[0] != "story" && !lasting) || words[2] != "&" || !word || !bit) {
    Error(line, "usage: " + std::string(usage) + " (WORD below " + std::to_string(wordCount) + ")");
    return std::nullopt;
  }
  // A single bit shares nothing with the number below it: 8 & 7 is 0 and passes, 6 & 5 is 4 and
  // fails. Zero would pass that test too, so it is refused by itself.
  if (*bit == 0 || (*bit & (*bit - 1)) != 0) {
    Error(line, "a flag is one bit: 1, 2, 4 and so on");
    return std::nullopt;
  }
  return FlagTest{lasting, *word, *bit, negated};
}

void Parser::If(int line, const Args& args) {
  const std::optional<FlagTest> test = Flag(line, args, "@if [not] story|lasting WORD & BIT");
  if (!test) return;
  // Eight open branches are allowed; the ninth is refused.
  if (static_cast<int>(open_.size()) == kMaxBranchDepth)
    return Error(line, "@if nested more than " + std::to_string(kMaxBranchDepth) + " deep");
  Node node;
  node.branch = std::make_unique<Branch>(Branch{line, *test, {}, {}});
  // The address is taken before the move empties node. The move hands over the unique_ptr but
  // leaves the Branch where it is.
  Branch* branch = node.branch.get();
  // The node must go into the enclosing body before the new branch is opened; after the push,
  // Body() would return the branch's own then body.
  Body().push_back(std::move(node));
  open_.push_back({branch, false});
}

void Parser::Set(int line, const Args& args) {
  const std::optional<FlagTest> flag = Flag(line, args, "@set story|lasting WORD & BIT");
  if (!flag) return;
  // Flag accepts a leading not for the sake of @if, so it has to be turned down here.
  if (flag->negated) return Error(line, "@set sets a bit; nothing clears one");
  Add(line, Op::kSetFlag).flag = *flag;
}

void Parser::Else(int line, const Args& args) {
  if (!NoArgs(line, args, "@else")) return;
  // An inElse already true means a second @else for the same @if.
  if (open_.empty() || open_.back().inElse) return Error(line, "@else without its @if");
  open_.back().inElse = true;
}

void Parser::End(int line, const Args& args) {
  if (!NoArgs(line, args, "@end")) return;
  if (open_.empty()) return Error(line, "@end without its @if");
  // This just ends the filling; the branch itself stays in the tree under its parent.
  open_.pop_back();
}

void Parser::ChoiceStart(int line, const Args& args) {
  if (!NoArgs(line, args, "@choice")) return;
  if (!open_.empty()) return Error(line, "the choice ends the routine: it cannot stand inside @if");
  // Setting this switches Line over to reading answers.
  routine_.choice = Choice{line, {}};
}

// The label goes to the routine, not to the open body, so its place in the text has no effect.
void Parser::Also(int line, const Args& args) {
  if (args.size() != 1) return Error(line, "usage: @also LABEL");
  routine_.alsoLabels.push_back({std::string(args[0]), line});
}

// The ranges are spelled out so that neither the locale nor bytes above ASCII matter: lamp_2
// passes, Lamp and 2lamp do not.
bool IsFactName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name[0] < 'a' || name[0] > 'z') return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// A fact goes into the open body without Add, so it is not counted as a statement and leaves a
// waiting beat for the next one.
void Parser::AddFact(int line, const Args& args, bool needs) {
  const std::string usage = needs ? "@needs NAME" : "@sets NAME";
  if (args.size() != 1 || !IsFactName(args[0]))
    return Error(line, "usage: " + usage + " (NAME: a-z, then a-z, 0-9 or _, at most 64)");
  Node node;
  node.fact = Fact{needs, std::string(args[0]), line};
  Body().push_back(std::move(node));
}

void Parser::Finish(int lastLine) {
  for (const Open& open : open_) Error(open.branch->line, "@if without @end");
  if (pending_.beat) Error(pendingLine_, "a beat with no statement in it");
  // The upper bound of three is already kept by Answer.
  if (routine_.choice && routine_.choice->answers.size() < 2)
    Error(routine_.choice->line, "a choice needs two or three answers");
  // Facts and empty branches do not count as content, but a choice alone is enough.
  if (statements_ == 0 && !routine_.choice) Error(lastLine, "a routine with no statement");
}

}  // namespace

// Returns the routine even after errors, with the refused lines left out, so the caller must look
// at the diagnostics before using it.
Routine ParseRoutine(const std::string& file, const std::string& label, std::string_view text,
                     Cp932Encoder& encoder, Diagnostics& diagnostics) {
  Routine routine;
  routine.label = label;
  Parser parser(file, encoder, diagnostics, routine);
  const std::vector<std::string_view> lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) parser.Line(static_cast<int>(i) + 1, lines[i]);
  parser.Finish(std::max<int>(1, static_cast<int>(lines.size())));
  return routine;
}

}  // namespace storyc
