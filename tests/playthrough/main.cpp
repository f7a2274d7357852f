// playthrough [--no-skip] [--limit=SECONDS] [--wait-slack=MS] [--ending=LABEL] [--random=SEED] DATA_FOLDER
// [ANSWER…]: plays a new story of the title in DATA_FOLDER headless, answering
// the choices in turn (0, 1 or 2; 0 when the list runs out), and prints the
// routines it played and where the story ended. Exits 0 when the story ran to
// its end (at LABEL, when given) without a message box or a late wait. With
// --random, inputs at random until the limit close the window: exits 0 when no
// message box was shown.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "demo/gallery_table.h"
#include "playthrough.h"

int main(int argc, char** argv) {
  playthrough::Options options;
  std::string expectedEnding;
  int first = 1;
  for (; first < argc && argv[first][0] == '-'; ++first) {
    const std::string flag = argv[first];
    if (flag == "--no-skip")
      options.skip = false;
    else if (flag.rfind("--limit=", 0) == 0)
      options.limitSeconds = std::atoi(flag.c_str() + 8);
    else if (flag.rfind("--wait-slack=", 0) == 0)
      options.waitSlackMs = std::atof(flag.c_str() + 13);
    else if (flag.rfind("--ending=", 0) == 0)
      expectedEnding = flag.substr(9);
    else if (flag.rfind("--random=", 0) == 0)
      options.randomSeed = static_cast<unsigned>(std::strtoul(flag.c_str() + 9, nullptr, 10));
  }
  if (argc <= first) {
    std::fprintf(stderr,
                 "usage: playthrough [--no-skip] [--limit=SECONDS] [--wait-slack=MS] [--ending=LABEL] [--random=SEED] "
                 "DATA_FOLDER [ANSWER...]\n");
    return 2;
  }
  options.data = argv[first];
  for (int i = first + 1; i < argc; ++i) options.answers.push_back(std::atoi(argv[i]));

  const playthrough::Route route = playthrough::Play(options);
  std::printf("route:");
  for (const std::string& label : route.labels) std::printf(" %s", label.c_str());
  std::string ending;
  for (const std::string& label : route.labels)
    if (label != "staff") ending = label;
  std::printf("\nending: %s%s\nchoices: %d\nstatements: %d\ncpu: %.0f ms, %.0f us per statement\n", ending.c_str(),
              route.finished ? "" : " (not reached: the story was closed)", route.choices, route.statements,
              route.cpuSeconds * 1e3, route.statements ? route.cpuSeconds * 1e6 / route.statements : 0.0);
  std::printf("gallery entries: %d\ngallery entries seen:", demo::kGalleryEntryCount);
  for (const int entry : route.gallerySeen) std::printf(" %d", entry);
  std::printf("\n");
  std::printf("slot files: %d\n", route.slotFiles);
  std::printf("time: %.1f s; timed waits: %d, late by more than %.0f ms: %zu\n", route.wallSeconds, route.timedWaits,
              options.waitSlackMs, route.lateWaits.size());
  for (const playthrough::LateWait& wait : route.lateWaits)
    std::printf("late wait in %s: asked %u ms, took %.0f ms\n", wait.scene.c_str(), wait.askedMs, wait.tookMs);
  if (!route.closedAt.empty()) std::printf("closed at: %s\n", route.closedAt.c_str());
  for (const std::string& message : route.messages) std::printf("message box: %s\n", message.c_str());
  if (options.randomSeed) return route.messages.empty() ? 0 : 1;
  const bool endedThere = expectedEnding.empty() || ending == expectedEnding;
  if (!endedThere) std::printf("expected the ending %s\n", expectedEnding.c_str());
  return route.finished && endedThere && route.messages.empty() && route.lateWaits.empty() ? 0 : 1;
}
