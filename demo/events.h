// Event pictures of the demo title (kind directory "EVENT"): one picture per
// moment of the story, E-01 … E-37, whose layers "01", "02" … are its variants
// (another expression or another hour of the same moment). Each is drawn as a
// close view of the heroine at one of the places.
#pragma once

namespace demo {

// Holds, as compile-time data, what each event picture shows and at what hour its variants take
// place. A picture fixes one heroine, costume, place and position for all its variants; a variant
// changes just the expression and the hour, so a change of costume or place needs a picture of its
// own. The links to the cast, the expressions and the places are bare indices, so reordering one
// of those tables silently changes the pictures here. kEventCount bounds kEvents, and variantCount
// bounds the variants of one picture.
enum class Hour { kDay, kDusk, kNight };

// The rows of kEvents fill this by position, so a new field belongs at the end; elsewhere it would
// shift the values after it.
struct EventVariant {
  // Follows the variant's position, counted from one: variants[0] is "01". The gallery table
  // repeats the string in layer and matchLayer, so both must change together.
  const char* layer;
  int expression;  // index into kExpressions
  // Kept per variant so that one picture can run on into the evening: E-02 has two variants at
  // dusk and a third at night.
  Hour hour;
};

struct EventPicture {
  // Gallery entries carry the same string in file and matchFile.
  const char* file;
  // The rows use 0 to 3, the heroines at the front of kCast.
  int heroine;  // index into kCast
  // Index into the heroine's costumes, from 0, which must stay below her costumeCount. E-05 has
  // heroine 0 and costume 1, so QUILBE wears her kYukata outfit at the festival.
  int costume;
  int place;    // index into kPlaces
  int x;        // where the heroine stands (centre, stage pixels)
  const char* moment;
  int variantCount;
  // Slots from variantCount on are zero-filled. E-37 gives two variants, so its variants[2] has a
  // null layer, yet its expression 0 and hour kDay look like real values.
  EventVariant variants[3];
};

// Grouped by heroine in kCast order, with 13, 13, 4 and 7 pictures. Together they have 36 × 3 + 2
// = 110 variants, and each has its own row in kGalleryTable, so a variant added here needs a row
// there too.
inline constexpr EventPicture kEvents[] = {
    // QUILBE
    {"E-01", 0, 0, 1, 400, "asks the hero to join the club", 3, {{"01", 0, Hour::kDay}, {"02", 1, Hour::kDay}, {"03", 5, Hour::kDay}}},
    {"E-02", 0, 0, 3, 260, "the star chart on the rooftop", 3, {{"01", 0, Hour::kDusk}, {"02", 1, Hour::kDusk}, {"03", 1, Hour::kNight}}},
    {"E-03", 0, 0, 2, 330, "caught running in the corridor", 3, {{"01", 3, Hour::kDay}, {"02", 2, Hour::kDay}, {"03", 1, Hour::kDay}}},
    {"E-04", 0, 0, 7, 380, "the last train home", 3, {{"01", 0, Hour::kNight}, {"02", 4, Hour::kNight}, {"03", 5, Hour::kNight}}},
    {"E-05", 0, 1, 10, 320, "summer festival at the shrine", 3, {{"01", 1, Hour::kNight}, {"02", 5, Hour::kNight}, {"03", 3, Hour::kNight}}},
    {"E-06", 0, 1, 5, 300, "fireworks over the water", 3, {{"01", 3, Hour::kNight}, {"02", 1, Hour::kNight}, {"03", 5, Hour::kNight}}},
    {"E-07", 0, 0, 0, 360, "an unexpected visit", 3, {{"01", 5, Hour::kDusk}, {"02", 2, Hour::kDusk}, {"03", 1, Hour::kDusk}}},
    {"E-08", 0, 0, 9, 280, "rain shelter in the park", 3, {{"01", 4, Hour::kDusk}, {"02", 0, Hour::kDusk}, {"03", 5, Hour::kDusk}}},
    {"E-09", 0, 0, 11, 340, "walking the sea road", 3, {{"01", 0, Hour::kDay}, {"02", 1, Hour::kDay}, {"03", 1, Hour::kDusk}}},
    {"E-10", 0, 0, 6, 420, "the lighthouse gallery", 3, {{"01", 3, Hour::kDusk}, {"02", 1, Hour::kDusk}, {"03", 5, Hour::kNight}}},
    {"E-11", 0, 0, 1, 300, "the empty classroom", 3, {{"01", 4, Hour::kDusk}, {"02", 0, Hour::kDusk}, {"03", 1, Hour::kDusk}}},
    {"E-12", 0, 1, 4, 330, "lanterns in the arcade", 3, {{"01", 1, Hour::kNight}, {"02", 3, Hour::kNight}, {"03", 5, Hour::kNight}}},
    {"E-13", 0, 0, 6, 320, "the promise", 3, {{"01", 4, Hour::kNight}, {"02", 5, Hour::kNight}, {"03", 1, Hour::kNight}}},
    // PORVIN
    {"E-14", 1, 1, 6, 360, "the keeper's granddaughter", 3, {{"01", 1, Hour::kDay}, {"02", 3, Hour::kDay}, {"03", 1, Hour::kDusk}}},
    {"E-15", 1, 1, 5, 300, "barefoot on the beach", 3, {{"01", 1, Hour::kDay}, {"02", 2, Hour::kDay}, {"03", 5, Hour::kDay}}},
    {"E-16", 1, 0, 1, 420, "asleep in class", 3, {{"01", 0, Hour::kDay}, {"02", 3, Hour::kDay}, {"03", 5, Hour::kDay}}},
    {"E-17", 1, 1, 8, 300, "too much ice cream", 3, {{"01", 1, Hour::kDay}, {"02", 4, Hour::kDay}, {"03", 1, Hour::kDusk}}},
    {"E-18", 1, 1, 11, 380, "the bicycle race", 3, {{"01", 2, Hour::kDay}, {"02", 1, Hour::kDay}, {"03", 3, Hour::kDay}}},
    {"E-19", 1, 0, 3, 280, "lunch on the rooftop", 3, {{"01", 1, Hour::kDay}, {"02", 5, Hour::kDay}, {"03", 0, Hour::kDay}}},
    {"E-20", 1, 1, 6, 300, "the broken lamp", 3, {{"01", 4, Hour::kNight}, {"02", 2, Hour::kNight}, {"03", 0, Hour::kNight}}},
    {"E-21", 1, 1, 4, 360, "the shopping list", 3, {{"01", 0, Hour::kDusk}, {"02", 1, Hour::kDusk}, {"03", 3, Hour::kDusk}}},
    {"E-22", 1, 1, 9, 320, "the stray cat", 3, {{"01", 5, Hour::kDay}, {"02", 1, Hour::kDay}, {"03", 4, Hour::kDay}}},
    {"E-23", 1, 0, 7, 340, "waving from the platform", 3, {{"01", 1, Hour::kDusk}, {"02", 4, Hour::kDusk}, {"03", 5, Hour::kDusk}}},
    {"E-24", 1, 1, 10, 300, "a wish at the shrine", 3, {{"01", 0, Hour::kDusk}, {"02", 5, Hour::kDusk}, {"03", 1, Hour::kNight}}},
    {"E-25", 1, 1, 5, 360, "the storm comes in", 3, {{"01", 3, Hour::kDusk}, {"02", 4, Hour::kDusk}, {"03", 2, Hour::kNight}}},
    {"E-26", 1, 1, 6, 320, "the light comes back", 3, {{"01", 1, Hour::kNight}, {"02", 5, Hour::kNight}, {"03", 4, Hour::kNight}}},
    // NESSEL
    {"E-27", 2, 0, 2, 300, "the girl by the window", 3, {{"01", 0, Hour::kDusk}, {"02", 3, Hour::kDusk}, {"03", 5, Hour::kDusk}}},
    {"E-28", 2, 1, 8, 340, "a book left behind", 3, {{"01", 0, Hour::kDay}, {"02", 1, Hour::kDay}, {"03", 5, Hour::kDay}}},
    {"E-29", 2, 1, 9, 300, "reading aloud", 3, {{"01", 1, Hour::kDusk}, {"02", 4, Hour::kDusk}, {"03", 5, Hour::kNight}}},
    {"E-30", 2, 0, 3, 320, "the constellation she named", 3, {{"01", 3, Hour::kNight}, {"02", 1, Hour::kNight}, {"03", 5, Hour::kNight}}},
    // TAVA
    {"E-31", 3, 0, 8, 360, "the cafe's busiest hour", 3, {{"01", 1, Hour::kDay}, {"02", 2, Hour::kDay}, {"03", 3, Hour::kDay}}},
    {"E-32", 3, 0, 8, 300, "closing time", 3, {{"01", 0, Hour::kNight}, {"02", 1, Hour::kNight}, {"03", 5, Hour::kNight}}},
    {"E-33", 3, 1, 11, 360, "the morning delivery", 3, {{"01", 1, Hour::kDay}, {"02", 0, Hour::kDay}, {"03", 3, Hour::kDay}}},
    {"E-34", 3, 1, 5, 320, "a swim before work", 3, {{"01", 1, Hour::kDay}, {"02", 5, Hour::kDay}, {"03", 2, Hour::kDay}}},
    {"E-35", 3, 1, 4, 340, "the old recipe book", 3, {{"01", 0, Hour::kDusk}, {"02", 4, Hour::kDusk}, {"03", 1, Hour::kDusk}}},
    {"E-36", 3, 0, 6, 300, "the letter from her mother", 3, {{"01", 4, Hour::kDusk}, {"02", 0, Hour::kNight}, {"03", 1, Hour::kNight}}},
    {"E-37", 3, 1, 7, 340, "staying for one more summer", 2, {{"01", 1, Hour::kDusk}, {"02", 5, Hour::kDusk}}},
};
// Written by hand, while the array takes its size from its rows, so the compiler does not compare
// the two. Too high a value would let a loop run past the end; too low a value would hide the last
// pictures.
inline constexpr int kEventCount = 37;

}  // namespace demo
