/*
 * Walks the command line once from left to right and turns it into options, an exit code or words
 * to pass on. ParseCommandLine takes each word in turn; one that starts with a dash goes to
 * TakeOption, which may use up the next word as its value. Help, version and a bad option return
 * at once with fresh options, dropping what was gathered before them. SetLaunchOptions later
 * stores the result in one object for the whole process, which holds the defaults until then.
 */
#include "game/shell/launch_options.h"

#include <windows.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "Usage: orvane [OPTION]...\n"
    "Plays the visual novel whose profile (orvane.ini) lies beside the program.\n"
    "\n"
    "Options:\n"
    "  --fullscreen      start in full screen\n"
    "  --window          start in a window; without either, as the program\n"
    "                    last ended\n"
    "  --game DIR        the title's folder (its profile, pictures and sounds)\n"
    "                    instead of the program's own\n"
    "  --save-dir DIR    where the saves go\n"
    "  --scale N         the window N times 640 x 480 (1 to 8); by default the\n"
    "                    size it last had, else the largest that fits the desktop\n"
    "  --help            this text, then end\n"
    "  --version         the program's version, then end\n"
    "\n"
    "Keys:\n"
    "  click, Enter, Space    the next page; a lit button\n"
    "  right click, Escape    the menu; back from a screen\n"
    "  Up, Down               move between buttons\n"
    "  Ctrl (held)            skip text already read\n"
    "  Shift+Ctrl (held)      skip every text\n"
    "  Alt+Enter, F4, F11     full screen or window\n"
    "  Shift+Escape           end the program\n"
    "\n"
    "Saves go to $XDG_DATA_HOME/orvane/TITLE/ (~/.local/share/orvane/TITLE/ when\n"
    "unset), TITLE being the title's archive name; saves found beside the program\n"
    "from earlier versions are copied there on the first start.\n";

constexpr std::string_view kVersion = "orvane " ORVANE_VERSION "\n";

struct Parser {
  int argc;
  const char* const* argv;
  // The index of the first word not yet taken; it starts at 1 because argv[0] is the program.
  int next = 1;
  ParsedCommandLine parsed;

  // Takes the next word whatever it looks like: in "--save-dir --window" the folder is "--window".
  // Null when no word is left.
  const char* Value() { return next < argc ? argv[next++] : nullptr; }
};

// One option and its value; false with `problem` set when it is not one.
bool TakeOption(Parser& p, std::string_view option, std::string& problem) {
  LaunchOptions& o = p.parsed.options;
  if (option == "--fullscreen" || option == "--window") {
    // A repeated or opposite option overrides the earlier one, so the last on the line wins.
    o.fullScreen = option == "--fullscreen";
    return true;
  }
  if (option == "--game" || option == "--save-dir") {
    const char* value = p.Value();
    // The comma operator sets the message first and then makes false the value returned.
    if (!value || !*value) return problem = std::string(option) + " needs a value", false;
    // The folder of --game must exist by now; the one of --save-dir is taken without a check here.
    if (option == "--game" && !std::filesystem::is_directory(value))
      return problem = "--game: \"" + std::string(value) + "\" is not a folder", false;
    if (option == "--game") o.gameDirectory = value;
    if (option == "--save-dir") o.saveDirectory = value;
    return true;
  }
  if (option == "--scale") {
    const char* value = p.Value();
    if (!value || !*value) return problem = "--scale needs a value", false;
    const std::string_view digits = value;
    // Exactly one character is accepted, so "10" and "02" are turned down, and the subtraction
    // below gives 1 to 8: '3' - '0' is 3.
    if (digits.size() != 1 || digits[0] < '1' || digits[0] > '8')
      return problem = "--scale: \"" + std::string(value) + "\" is not a whole number from 1 to 8", false;
    o.windowScale = digits[0] - '0';
    return true;
  }
  problem = "unknown option \"" + std::string(option) + "\"";
  return false;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
  Parser p{argc, argv, 1, {}};
  p.parsed.options.userFolders = true;
  while (p.next < argc) {
    const std::string_view word = argv[p.next++];
    if (word == "--help") return out << kUsage, ParsedCommandLine{{}, 0};
    if (word == "--version") return out << kVersion, ParsedCommandLine{{}, 0};
    // A lone "-" is no option and is passed on with the other words.
    if (word.size() > 1 && word[0] == '-') {
      std::string problem;
      if (!TakeOption(p, word, problem)) return errors << "orvane: " << problem << "\n" << kUsage, ParsedCommandLine{{}, 2};
      continue;
    }
    std::string& passedOn = p.parsed.options.passedOn;
    // The space goes in only between words: "/play" and "x" become "/play x", with none in front.
    if (!passedOn.empty()) passedOn += ' ';
    passedOn += word;
  }
  return p.parsed;
}

namespace {

LaunchOptions& Options() {
  static LaunchOptions options;
  return options;
}

}  // namespace

const LaunchOptions& GetLaunchOptions() { return Options(); }
void SetLaunchOptions(const LaunchOptions& options) {
  Options() = options;
  // At 0 the variable is left as it is, so a scale already in the environment still stands.
  if (options.windowScale > 0)
    SetEnvironmentVariableA("ORVANE_WINDOW_SCALE", std::to_string(options.windowScale).c_str());
}
