// The viewer's command line. Names and text arrive in the desktop's UTF-8 and
// are kept in the engine's code page 932.
#pragma once

#include <string>
#include <vector>

namespace layerview {

enum class Transition { kNone, kFade, kRows, kColumns };

// One stage layer: "SOURCE" (the merged image) or "SOURCE#LAYER".
struct LayerChoice {
  std::string source;  // a PSD file or "ARCHIVE.arc:MEMBER"
  std::string layer;   // CP932 name or index; empty = the merged image
};

struct Options {
  std::vector<LayerChoice> layers;  // bottom first
  Transition transition = Transition::kFade;
  std::string inkSource;            // the document of the text's inks, or empty
  std::string inkGroup;             // CP932: the clipping base of the inks in it
  std::string text;                 // CP932
  int fontHeight = 24;
  unsigned delay = 40;              // ms per byte of text
  unsigned closeAfter = 0;          // ms after everything is shown; 0 = stay until closed
};

// False with a message on standard error for a command line that cannot be used.
bool ParseCommandLine(int argc, char** argv, Options* options);

// The text in code page 932; false when it has characters that page lacks.
bool ToCp932(const std::string& utf8, std::string* cp932);

}  // namespace layerview
