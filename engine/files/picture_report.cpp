/*
 * Tells the user about a picture layer that did not decode, under the name its bytes were
 * remembered by. One lock guards a ring of addresses with names and the set of pairs already
 * reported. An address not in the ring is reported as "?".
 */
#include "engine/files/picture_report.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "engine/files/failure_report.h"

namespace VRN {
namespace {

constexpr std::size_t kRememberedNames = 64;

struct Names {
  std::mutex lock;
  std::array<std::pair<const void*, std::string>, kRememberedNames> recent{};
  std::size_t next = 0;
  std::set<std::pair<std::string, std::string>> reported;
};

Names& TheNames() {
  static Names names;
  return names;
}

}  // namespace

void RememberResourceName(const void* data, const char* name) {
  Names& names = TheNames();
  std::lock_guard guard(names.lock);
  for (auto& [at, known] : names.recent)
    if (at == data) {
      known = name;
      return;
    }
  // The slots are reused in turn: the 65th new address replaces the first.
  names.recent[names.next] = {data, name};
  names.next = (names.next + 1) % kRememberedNames;
}

void ReportUndecodedLayer(const void* psd, const char* layer) {
  std::string picture = "?";
  {
    Names& names = TheNames();
    std::lock_guard guard(names.lock);
    for (const auto& [at, known] : names.recent)
      if (at == psd) picture = known;
    // The lock ends with this block, before the report is shown.
    if (!names.reported.insert({picture, layer}).second) return;
  }
  char text[1024];
  std::snprintf(text, sizeof text, "%s\n\"%s\"\n\n\"%s\"", "画像が壊れています", picture.c_str(), layer);
  ReportFileFailure(text);
}

}  // namespace VRN
