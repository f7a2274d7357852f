// Message boxes: every one is also written to standard error as one line, so no
// report goes unseen; a backend that cannot show boxes gets one drawn here.
#include <unistd.h>

#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/win32/user/drawn_message_box.h"

namespace {

// How long a box waits for the display's thread to answer before it gives up
// drawing and takes the passive answer (the line on standard error stays).
constexpr DWORD kDisplayPatience = 5000;

// "orvane: caption: text" in UTF-8, each run of line breaks and tabs one space.
std::string ReportLine(const backend::MessageBoxRequest& request) {
  std::string line = "orvane: ";
  if (!request.caption.empty()) line += request.caption + ": ";
  line += request.text;
  std::string folded;
  for (char c : backend::sdl::Utf8FromCp932(line)) {
    const bool space = c == '\r' || c == '\n' || c == '\t';
    if (!space)
      folded += c;
    else if (folded.empty() || folded.back() != ' ')
      folded += ' ';
  }
  while (!folded.empty() && folded.back() == ' ') folded.pop_back();
  return folded + '\n';
}

// One write, so that lines of boxes on several threads do not mix.
void WriteToStandardError(const std::string& line) {
  for (std::size_t done = 0; done < line.size();) {
    const ssize_t written = write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // A null caption is the system's "Error".
  const backend::MessageBoxRequest request{owner, text ? text : "", caption ? caption : "Error", type};
  WriteToStandardError(ReportLine(request));
  int answer = backend::Current().ShowMessageBox(request);
  if (!answer && backend::Current().DisplayAnswers(kDisplayPatience))
    answer = win32::user::ShowDrawnMessageBox(request);
  return answer ? answer : backend::PassiveAnswer(type);
}
