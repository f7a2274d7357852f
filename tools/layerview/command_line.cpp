/*
 * Turns the argument words into Options. ParseCommandLine gives each "--" word and the word after
 * it to ApplyOption, gathers the others as sources, and splits those into source and layer once
 * all options are known. Text, layer names and the ink group go through ToCp932, while source
 * paths stay as typed. A failure can leave Options partly filled, so the caller must not use it
 * after false.
 */
#include "tools/layerview/command_line.h"

#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace layerview {
namespace {

constexpr const char kUsage[] =
    "usage: layerview [OPTIONS] SOURCE[#LAYER]...\n"
    "  SOURCE                 a PSD file, or ARCHIVE.arc:MEMBER\n"
    "  LAYER                  a layer name or index (default: the merged image); each is shown over the last\n"
    "  --transition KIND      fade (default), rows, columns or none\n"
    "  --inks SOURCE:GROUP    the text's inks: a clipping base and the layers clipped to it\n"
    "  --text TEXT            a line typed with the inks\n"
    "  --font HEIGHT          font height in pixels (default 24)\n"
    "  --delay MS             typing delay per byte (default 40)\n"
    "  --close-after MS       close this long after everything is shown\n";

bool ParseTransition(const char* word, Transition* transition) {
  static const struct {
    const char* word;
    Transition transition;
  } kTransitions[] = {
      {"none", Transition::kNone}, {"fade", Transition::kFade}, {"rows", Transition::kRows},
      {"columns", Transition::kColumns}};
  for (const auto& entry : kTransitions) {
    if (std::strcmp(word, entry.word) == 0) {
      *transition = entry.transition;
      return true;
    }
  }
  return false;
}

bool ParseNumber(const char* word, unsigned* number) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(word, &end, 10);
  // Refuses a word without digits, one with anything after them, and values over 600000. The limit
  // also stops "-5", which strtoul wraps round to a huge number.
  if (end == word || *end != '\0' || value > 600000) return false;
  *number = static_cast<unsigned>(value);
  return true;
}

// "SOURCE:GROUP": the group is the part after the last colon.
bool SplitInks(const std::string& value, Options* options) {
  // The last colon counts because the source may hold one itself: "orvane.arc:TEXT.PSD:X" gives
  // the source "orvane.arc:TEXT.PSD" and the group "X".
  const std::size_t colon = value.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) return false;
  options->inkSource = value.substr(0, colon);
  return ToCp932(value.substr(colon + 1), &options->inkGroup);
}

// Applies one option with its value; false when either is unknown or bad.
bool ApplyOption(const char* option, const char* value, Options* options) {
  unsigned number = 0;
  if (std::strcmp(option, "--transition") == 0) return ParseTransition(value, &options->transition);
  if (std::strcmp(option, "--inks") == 0) return SplitInks(value, options);
  if (std::strcmp(option, "--text") == 0) return ToCp932(value, &options->text);
  if (std::strcmp(option, "--delay") == 0) return ParseNumber(value, &options->delay);
  if (std::strcmp(option, "--close-after") == 0) return ParseNumber(value, &options->closeAfter);
  if (std::strcmp(option, "--font") == 0) {
    if (!ParseNumber(value, &number) || number < 8 || number > 128) return false;
    options->fontHeight = static_cast<int>(number);
    return true;
  }
  return false;
}

}  // namespace

bool ToCp932(const std::string& utf8, std::string* cp932) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  // A CP932 character takes at most two bytes and a UTF-8 one at least one, so twice the input is
  // always room enough. The extra byte keeps the buffer from being empty for empty text.
  std::string out(utf8.size() * 2 + 1, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* next = out.data();
  std::size_t outLeft = out.size();
  // A character without a CP932 form or broken UTF-8 ends the conversion with -1; *cp932 then
  // keeps its old value.
  const bool converted = iconv(converter, &in, &inLeft, &next, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(converter);
  if (!converted) return false;
  out.resize(out.size() - outLeft);
  *cp932 = std::move(out);
  return true;
}

bool ParseCommandLine(int argc, char** argv, Options* options) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--", 2) != 0) {
      words.emplace_back(argv[i]);
      continue;
    }
    // The next word is taken as the value whatever it looks like, so "--text --x" types "--x". An
    // option that comes last has no value and is refused.
    if (i + 1 >= argc || !ApplyOption(argv[i], argv[i + 1], options)) {
      std::fprintf(stderr, "layerview: bad option %s\n%s", argv[i], kUsage);
      return false;
    }
    ++i;
  }
  // Checked after the loop, so --text may come before --inks. Inks without text are accepted.
  if (words.empty() || (!options->text.empty() && options->inkSource.empty())) {
    std::fputs(kUsage, stderr);
    return false;
  }
  for (const std::string& word : words) {
    const std::size_t hash = word.rfind('#');
    // Without a '#' the length is npos and the whole word is the source. "A.PSD#" ends up the same
    // as "A.PSD": an empty layer, the merged image.
    LayerChoice choice{word.substr(0, hash), ""};
    if (hash != std::string::npos && !ToCp932(word.substr(hash + 1), &choice.layer)) {
      std::fprintf(stderr, "layerview: %s has no code page 932 form\n", word.c_str());
      return false;
    }
    options->layers.push_back(std::move(choice));
  }
  return true;
}

}  // namespace layerview
