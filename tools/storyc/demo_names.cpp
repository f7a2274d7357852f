/*
 * Answers whether a name exists by scanning the demo title's constant tables on each call. The
 * public checks keep no state and can be called in any order; those for pictures and layers share
 * the file lookups in the unnamed namespace. File names go through a comparison that folds case,
 * while layers, speakers and dates must match byte for byte.
 */
#include "tools/storyc/demo_names.h"

#include <algorithm>
#include <string>

#include "demo/cast.h"
#include "demo/credits.h"
#include "demo/events.h"
#include "demo/music.h"
#include "demo/places.h"
#include "demo/story/speakers.h"

namespace storyc {
namespace {

// Changes only a to z, so the result does not depend on the locale.
char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The sizes are compared first because std::equal reads as many characters of b as a holds.
bool SameFile(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Fold(x) == Fold(y);
         });
}

// Holds for 0 to 99: 7 gives "07" and 12 gives "12". From 100 on, the first character would no
// longer be a digit.
std::string TwoDigits(int n) { return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)}; }

const demo::Place* FindPlace(std::string_view file) {
  for (const demo::Place& p : demo::kPlaces)
    if (SameFile(file, p.file)) return &p;
  return nullptr;
}

// A character's pictures are KEY01, KEY02 …, one per costume.
bool IsCharacterPicture(std::string_view file) {
  for (const demo::Character& c : demo::kCast) {
    const std::string_view key = c.key;
    // The name must be the key and exactly two more characters, which also keeps both substr calls
    // within it.
    if (file.size() != key.size() + 2 || !SameFile(file.substr(0, key.size()), key)) continue;
    for (int costume = 1; costume <= c.costumeCount; ++costume)
      if (file.substr(key.size()) == TwoDigits(costume)) return true;
  }
  return false;
}

const demo::EventPicture* FindEvent(std::string_view file) {
  for (const demo::EventPicture& e : demo::kEvents)
    if (SameFile(file, e.file)) return &e;
  return nullptr;
}

// The staff roll's cards are its layers "01" … one per credit.
bool IsCreditCard(std::string_view layer) {
  for (int i = 1; i <= demo::kCreditCount; ++i)
    if (layer == TwoDigits(i)) return true;
  return false;
}

bool HasBackgroundLayer(std::string_view file, std::string_view layer) {
  // The staff roll comes before the places because its layers are card numbers, not times of day.
  if (SameFile(file, demo::kStaffRoll)) return IsCreditCard(layer);
  const demo::Place* place = FindPlace(file);
  if (!place) return false;  // the black background has no layer to pick
  return layer == demo::kDayLayer || layer == demo::kDuskLayer || (place->night && layer == demo::kNightLayer);
}

}  // namespace

bool HasPicture(PictureKind kind, std::string_view file) {
  switch (kind) {
    case PictureKind::kBackground:
      return FindPlace(file) || SameFile(file, demo::kBlack) || SameFile(file, demo::kStaffRoll);
    case PictureKind::kCharacter:
      return IsCharacterPicture(file);
    case PictureKind::kEvent:
      return FindEvent(file) != nullptr;
  }
  return false;
}

bool HasLayer(PictureKind kind, std::string_view file, std::string_view layer) {
  // Only the picture itself has to exist here, so the black background passes with an empty layer
  // and fails with a named one.
  if (layer.empty()) return HasPicture(kind, file);
  switch (kind) {
    case PictureKind::kBackground:
      return HasBackgroundLayer(file, layer);
    case PictureKind::kCharacter:
      // The expressions are one list for the whole cast, so each of them goes with every costume.
      return IsCharacterPicture(file) &&
             std::any_of(std::begin(demo::kExpressions), std::end(demo::kExpressions),
                         [&](const char* e) { return layer == e; });
    case PictureKind::kEvent: {
      const demo::EventPicture* e = FindEvent(file);
      return e && std::any_of(e->variants, e->variants + e->variantCount,
                              [&](const demo::EventVariant& v) { return layer == v.layer; });
    }
  }
  return false;
}

bool HasMusic(std::string_view file) {
  return std::any_of(std::begin(demo::kMusic), std::end(demo::kMusic),
                     [&](const demo::MusicTrack& t) { return SameFile(file, t.file); });
}

bool HasSoundEffect(std::string_view file) {
  return std::any_of(std::begin(demo::kSoundEffects), std::end(demo::kSoundEffects),
                     [&](const demo::SoundEffect& e) { return SameFile(file, e.file); });
}

bool HasSpeaker(std::string_view name) {
  const std::string prefix = std::string(name) + "「";
  const demo::Speaker* speaker = demo::FindSpeaker(prefix);
  // The lookup also accepts a whole message, so a hit alone is not enough: the prefix found must
  // be exactly the one built above.
  return speaker && speaker->prefix == prefix;
}

bool HasCalendarDay(std::string_view date) {
  // The length is checked first, so both substr calls stay in range. "0731" passes, while "0700"
  // and "0732" match no day.
  if (date.size() != 4 || date.substr(0, 2) != "07") return false;
  for (int day = 1; day <= 31; ++day)
    if (date.substr(2) == TwoDigits(day)) return true;
  return false;
}

}  // namespace storyc
