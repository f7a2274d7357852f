/*
 * Marks a picture as seen in the system data by scanning the gallery table for the entries whose
 * file and layer match.
 */
#include "demo/gallery_table.h"
#include "engine/files/cp932.h"
#include "engine/files/path.h"
#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"

namespace {

bool Matches(const demo::GalleryEntry& entry, const char* name, const char* layer) {
  if (VRN::Cp932CompareNoCase(entry.matchFile, name) != 0) return false;
  // An entry with a null or empty layer name matches its file whatever the layer.
  return !entry.matchLayer || !entry.matchLayer[0] || VRN::Cp932CompareNoCase(entry.matchLayer, layer) == 0;
}

}  // namespace

static_assert(demo::kGalleryEntryCount <= kGalleryEntryCount, "every gallery entry has a seen flag");

int CBaseScenario::UnlockPicture(const char* file, const char* layer) {
  char name[VRN::kPathSize];
  VRN::GetBaseNamePart(name, file ? file : "");
  int matched = 0;
  for (const demo::GalleryEntry* entry = demo::kGalleryTable; entry->matchFile; ++entry) {
    if (!Matches(*entry, name, layer ? layer : "")) continue;
    // The entry's position in the table is its flag's index; the scan goes on after a match, so
    // entries that share a picture are all marked.
    GetGameState().system.gallerySeen[entry - demo::kGalleryTable] = 1;
    matched = 1;
  }
  return matched;
}
