// layerview: PSD layers composed by the engine on a real window, shown with a
// transition, and a line of Japanese text typed over them.
//
//   layerview orvane.arc:B-01.PSD#昼 orvane.arc:TEXT.PSD#吹き出しなし
//       --inks orvane.arc:TEXT.PSD:メッセージ文字 --text "こんにちは"
#include <windows.h>

#include "engine/graphics/blend_tables.h"
#include "engine/window/error_report.h"
#include "engine/window/message_loop.h"
#include "tools/layerview/command_line.h"
#include "tools/layerview/show_scenario.h"
#include "tools/layerview/viewer_window.h"

int main(int argc, char** argv) {
  layerview::Options options;
  if (!layerview::ParseCommandLine(argc, argv, &options)) return 2;
  VRN::InstallFailureReport();
  VRN::FillTables();
  layerview::ViewerWindow window;
  if (!window.Open()) return 1;
  layerview::ShowScenario show(options, window.Viewport(), window.GetHandle());
  show.BindView(&window);
  show.Start(0, true, true);
  VRN::RunMessageLoop();
  const bool failed = show.GetBodyResult() != 0;
  show.Stop();
  return failed ? 1 : 0;
}
