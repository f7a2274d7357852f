/*
 * Compiles the story's sources into C++ routines, a table of routines by scene label, and a voice
 * list. CompileStory feeds the sources one by one to a Story, which parses and numbers them and
 * records which routine plays which label. The checks and the emitter then read that collected
 * state, so they must come after the last Add. Errors gather in the shared Diagnostics instead of
 * stopping the work, and a single one is enough to hold back all output.
 */
#include "tools/storyc/compiler.h"

#include <map>

#include "tools/storyc/continuity.h"
#include "tools/storyc/cp932.h"
#include "tools/storyc/emitter.h"
#include "tools/storyc/numbering.h"
#include "tools/storyc/parser.h"
#include "tools/storyc/scene_graph_labels.h"
#include "tools/storyc/voices.h"

namespace storyc {
namespace {

constexpr std::string_view kExtension = ".story";

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path without a slash is in the current folder. For "/pro01.story" the result is empty, and the
// slash CheckWholeGraph adds makes it the root again.
std::string Directory(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Who plays a label: the first source that claimed it.
struct Claim {
  std::string file;
  std::string routine;  // the label whose routine plays it
  int statements = 0;   // what the routine holds, both sides of its branches
};

// Counts statements only; facts and the branches themselves add nothing. A statement followed by
// an @if with two statements on one side and one on the other gives 4.
int CountStatements(const std::vector<Node>& body) {
  int count = 0;
  for (const Node& node : body)
    if (node.statement)
      ++count;
    else if (node.branch)
      count += CountStatements(node.branch->then) + CountStatements(node.branch->otherwise);
  return count;
}

class Story {
 public:
  explicit Story(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}

  void Add(const Source& source);
  void CheckWholeGraph(const std::string& directory);
  ContinuityFigures CheckContinuity() const;
  LayoutFigures CheckLayout() const;
  std::vector<Output> Emit() const;

 private:
  void ClaimLabel(const std::string& label, const Routine& routine, const std::string& file, int line);
  std::string Declarations() const;
  std::string TableHeader() const;
  std::string Table() const;

  Diagnostics& diagnostics_;
  // Shared by all sources of the story, as Add passes it to each parse.
  Cp932Encoder encoder_;
  std::vector<std::pair<Routine, std::string>> routines_;  // with their source's file name
  std::map<std::string, Claim, std::less<>> claims_;
};

void Story::Add(const Source& source) {
  const std::string name = BaseName(source.path);
  // The size test refuses a file named just ".story", whose label would be empty.
  if (!name.ends_with(kExtension) || name.size() == kExtension.size())
    return diagnostics_.Report(source.path, 0, "a routine's source is named LABEL.story");
  const std::string label = name.substr(0, name.size() - kExtension.size());
  if (!IsGraphLabel(label))
    return diagnostics_.Report(source.path, 0, "'" + label + "' is not a label of the scene graph");
  // A routine with errors is still claimed and stored, so its label is not also reported as having
  // no routine.
  Routine routine = ParseRoutine(source.path, label, source.text, encoder_, diagnostics_);
  AssignNumbers(routine, source.path, diagnostics_);
  ClaimLabel(label, routine, source.path, 0);
  for (const AlsoLabel& also : routine.alsoLabels) {
    if (!IsGraphLabel(also.label))
      diagnostics_.Report(source.path, also.line, "'" + also.label + "' is not a label of the scene graph");
    else
      ClaimLabel(also.label, routine, source.path, also.line);
  }
  // Moved in last, because the claims above still read the routine and its extra labels.
  routines_.emplace_back(std::move(routine), name);
}

void Story::ClaimLabel(const std::string& label, const Routine& routine, const std::string& file, int line) {
  // The first claim stays when a label is claimed twice; the later source gets the error, which
  // names the file that was first.
  const auto [at, added] = claims_.try_emplace(label, Claim{file, routine.label, CountStatements(routine.body)});
  if (!added) diagnostics_.Report(file, line, "the label '" + label + "' is played by " + at->second.file + " already");
}

void Story::CheckWholeGraph(const std::string& directory) {
  for (const std::string_view label : GraphLabels())
    if (claims_.find(label) == claims_.end())
      diagnostics_.Report(directory + "/" + std::string(label) + ".story", 0,
                          "no routine for the label '" + std::string(label) + "' of the scene graph");
}

ContinuityFigures Story::CheckContinuity() const {
  // Pointers into routines_ are good here because nothing is added to it during the check. Several
  // labels may lead to the same routine.
  std::map<std::string, const Routine*, std::less<>> byRoutine;
  for (const auto& [routine, source] : routines_) byRoutine.emplace(routine.label, &routine);
  RoutinesByLabel played;
  for (const auto& [label, claim] : claims_)
    played.emplace(label, PlayedRoutine{byRoutine.at(claim.routine), claim.file});
  // The namespace is spelled out because the member of the same name would hide the free function.
  return storyc::CheckContinuity(played, diagnostics_);
}

LayoutFigures Story::CheckLayout() const {
  std::vector<std::pair<const Routine*, std::string>> routines;
  for (const auto& [routine, source] : routines_) routines.emplace_back(&routine, claims_.at(routine.label).file);
  return storyc::CheckLayout(routines);
}

std::vector<Output> Story::Emit() const {
  std::vector<Output> outputs;
  for (const auto& [routine, source] : routines_)
    outputs.push_back({routine.label + ".cpp", EmitRoutine(routine, source)});
  outputs.push_back({"scene_routines.inc", Declarations()});
  outputs.push_back({"scene_routines.h", TableHeader()});
  outputs.push_back({"scene_routines.cpp", Table()});
  outputs.push_back({"voices.tsv", VoiceManifest(routines_)});
  return outputs;
}

std::string Story::Declarations() const {
  std::string out = "// Made by storyc: the scene routines, members of CStory (included in its class).\n";
  // One declaration per routine, not per label: a routine that plays further labels is declared
  // once and appears in several rows of the table.
  for (const auto& [routine, source] : routines_) out += "int " + routine.label + "();\n";
  return out;
}

std::string Story::TableHeader() const {
  return "// Made by storyc: the routine that plays each label of the scene graph.\n"
         "#pragma once\n\n"
         "class CStory;\n\n"
         "struct SceneRoutine {\n"
         "  const char* label;\n"
         "  int (CStory::*routine)();\n"
         "  int statements;  // what the routine holds, both sides of its branches\n"
         "};\n\n"
         "inline constexpr int kSceneRoutineCount = " +
         std::to_string(claims_.size()) +
         ";\n"
         "extern const SceneRoutine kSceneRoutines[kSceneRoutineCount];\n";
}

std::string Story::Table() const {
  std::string out =
      "// Made by storyc: the routine that plays each label of the scene graph.\n"
      "#include \"game/story/story.h\"\n"
      "#include \"scene_routines.h\"\n\n"
      "const SceneRoutine kSceneRoutines[kSceneRoutineCount] = {\n";
  // Rows follow the order of the graph, not that of the sources. Labels without a routine are left
  // out, which happens when only part of the story is compiled.
  for (const std::string_view label : GraphLabels()) {
    const auto claim = claims_.find(label);
    if (claim != claims_.end())
      out += "    {\"" + std::string(label) + "\", &CStory::" + claim->second.routine + ", " +
             std::to_string(claim->second.statements) + "},\n";
  }
  return out + "};\n";
}

}  // namespace

std::vector<Output> CompileStory(const std::vector<Source>& sources, bool wholeGraph, Diagnostics& diagnostics,
                                 StoryFigures* figures) {
  Story story(diagnostics);
  for (const Source& source : sources) story.Add(source);
  // The folder of the first source stands for all of them in these messages.
  if (wholeGraph) story.CheckWholeGraph(sources.empty() ? "." : Directory(sources.front().path));
  // Paths through half-read routines would only add noise to the errors above.
  if (diagnostics.Empty()) {
    const ContinuityFigures continuity = story.CheckContinuity();
    if (figures) figures->continuity = continuity;
  }
  // Layout is measured even after errors, while the continuity figures are then left as the caller
  // had them.
  if (figures) figures->layout = story.CheckLayout();
  // Asked a second time because the continuity check may have added errors of its own.
  if (!diagnostics.Empty()) return {};
  return story.Emit();
}

}  // namespace storyc
