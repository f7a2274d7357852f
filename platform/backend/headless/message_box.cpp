/*
 * Answers message boxes without a desktop. ShowMessageBox records each request and takes the next
 * scripted answer, or PassiveAnswer once the script runs out. Script, record and switch are one
 * state for the whole process, shared by all backends under one lock.
 */
#include <cstdlib>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/backend/headless/headless.h"

namespace backend::headless {
namespace {

struct MessageBoxScript {
  std::mutex lock;
  std::deque<int> answers;
  std::vector<MessageBoxRequest> shown;
  bool showsBoxes = true;
};

// A program run headless by a test takes its first answers from the environment:
// ORVANE_HEADLESS_ANSWERS="3,5" answers Abort, then Ignore.
std::deque<int> AnswersFromEnvironment() {
  std::deque<int> answers;
  const char* setting = std::getenv("ORVANE_HEADLESS_ANSWERS");
  for (const char* p = setting; p && *p;) {
    char* end = nullptr;
    const long answer = std::strtol(p, &end, 10);
    // Text that is no number ends the list, keeping what was read before it: "3,x" gives only 3.
    if (end == p) break;
    answers.push_back(static_cast<int>(answer));
    p = *end == ',' ? end + 1 : end;
  }
  return answers;
}

MessageBoxScript& Script() {
  // Made on first use, which is when the environment is read, and never destroyed.
  static MessageBoxScript* script = [] {
    auto* made = new MessageBoxScript;
    made->answers = AnswersFromEnvironment();
    return made;
  }();
  return *script;
}

}  // namespace

int HeadlessBackend::ShowMessageBox(const MessageBoxRequest& request) {
  MessageBoxScript& script = Script();
  std::lock_guard guard(script.lock);
  // With boxes off, the request is not recorded and no answer is used up.
  if (!script.showsBoxes) return 0;
  script.shown.push_back(request);
  if (script.answers.empty()) return PassiveAnswer(request.type);
  const int answer = script.answers.front();
  script.answers.pop_front();
  return answer;
}

void HeadlessBackend::ScriptMessageBoxAnswers(std::vector<int> answers) {
  MessageBoxScript& script = Script();
  std::lock_guard guard(script.lock);
  // Replaces the answers still waiting, those from the environment included.
  script.answers.assign(answers.begin(), answers.end());
}

void HeadlessBackend::ShowMessageBoxes(bool shown) {
  MessageBoxScript& script = Script();
  std::lock_guard guard(script.lock);
  script.showsBoxes = shown;
}

std::vector<MessageBoxRequest> HeadlessBackend::TakeShownMessageBoxes() {
  MessageBoxScript& script = Script();
  std::lock_guard guard(script.lock);
  return std::exchange(script.shown, {});
}

}  // namespace backend::headless
