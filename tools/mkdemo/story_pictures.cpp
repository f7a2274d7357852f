// Backgrounds, characters, event pictures, the black picture and the staff roll.
#include <cstdio>
#include <map>
#include <mutex>

#include "demo/cast.h"
#include "demo/credits.h"
#include "demo/events.h"
#include "demo/gallery_table.h"
#include "demo/layout.h"
#include "demo/palette.h"
#include "demo/places.h"
#include "tools/mkdemo/figure.h"
#include "tools/mkdemo/font.h"
#include "tools/mkdemo/parallel.h"
#include "tools/mkdemo/pictures.h"
#include "tools/mkdemo/scenery.h"
#include "tools/mkdemo/shapes.h"

namespace mkdemo {
namespace {

namespace lay = demo::layout;
namespace pal = demo::palette;
constexpr int kW = lay::kStageWidth, kH = lay::kStageHeight;

// The buffer fits any 32-bit int: the longest, -2147483648, takes 11 characters and the
// terminator.
std::string TwoDigits(int n) {
  char s[12];
  std::snprintf(s, sizeof s, "%02d", n);
  return s;
}

TimeOfDay TimeOf(demo::Hour h) {
  return h == demo::Hour::kDay ? TimeOfDay::kDay : h == demo::Hour::kDusk ? TimeOfDay::kDusk : TimeOfDay::kNight;
}

// Remembers small copies of the layers the gallery table shows.
class ThumbnailKeeper {
 public:
  explicit ThumbnailKeeper(Thumbnails& store) : store_(store) {}
  // Looks for the first table row that names this file and layer, and stores a scaled copy under
  // their key; a layer without a row is ignored. The table ends at the row whose matchFile is
  // null.
  void Offer(const std::string& file, const std::string& layer, const Raster& full) {
    for (const demo::GalleryEntry* e = demo::kGalleryTable; e->matchFile; ++e)
      if (file == e->file && layer == e->layer) {
        Raster small = Scale(full, lay::kThumb.width, lay::kThumb.height);
        // Workers drawing different pictures share one store, so the insertion is locked. Scaling
        // happens before the lock is taken, so that the slow part does not hold up the other
        // worker.
        std::lock_guard<std::mutex> hold(lock_);
        store_[ThumbnailKey(file, layer)] = std::move(small);
        return;
      }
  }

 private:
  Thumbnails& store_;
  std::mutex lock_;
};

// The day layer is left visible and the others are hidden; a place without `night` gets no night
// layer. The sink is called from within the parallel loop here, so it must cope with calls from
// more than one thread.
void MakeBackgrounds(const PictureSink& sink) {
  ForEachOnTwoThreads(demo::kPlaceCount, [&](std::size_t i) {
    const demo::Place& place = demo::kPlaces[i];
    Picture p(kW, kH);
    const auto kind = static_cast<SceneryKind>(place.scenery);
    p.AddBackground(demo::kDayLayer, Scenery(kind, TimeOfDay::kDay));
    p.AddBackground(demo::kDuskLayer, Scenery(kind, TimeOfDay::kDusk)).hidden = true;
    if (place.night) p.AddBackground(demo::kNightLayer, Scenery(kind, TimeOfDay::kNight)).hidden = true;
    sink("BG", place.file, p);
  });
  Picture black(kW, kH);
  black.AddBackground("黒", Raster(kW, kH, Hex(0x000000)));
  sink("BG", demo::kBlack, black);
}

void MakeStaffRoll(const PictureSink& sink) {
  Picture p(kW, kH);
  // Each credit becomes one layer, named 01, 02 and so on, with just the first visible.
  for (int i = 0; i < demo::kCreditCount; ++i) {
    const demo::Credit& c = demo::kCredits[i];
    Raster card(kW, kH);
    Fill(card, Rect(0, 0, kW, kH), Vertical(0, kH, {Hex(pal::kNavyDeep), Hex(pal::kNavy), Hex(0x3A2F5A)}));
    // The stars come from remainders rather than random numbers, so every card has the same sky.
    // For s = 7, y is 427 % 300 = 127, the radius is 1.2 and the opacity is 0.5.
    for (int s = 0; s < 60; ++s)
      Fill(card, Circle((s * 97) % kW, (s * 61) % 300, 0.8f + (s % 3) * 0.4f), Hex(0xFFFFFF, 0.3f + (s % 5) * 0.1f));
    DrawText(card, c.role, kW / 2, 170, {.size = 20, .color = Hex(pal::kGold), .align = Align::kCenter});
    // An empty name is skipped but its row stays reserved, at 214, 254 or 294. The pointers
    // themselves must not be null.
    for (int n = 0; n < 3; ++n)
      if (*c.names[n]) DrawText(card, c.names[n], kW / 2, 214 + n * 40, {.size = 28, .color = Hex(pal::kCream), .shadow = Hex(0, 0.6f), .align = Align::kCenter});
    p.AddBackground(TwoDigits(i + 1), std::move(card)).hidden = i > 0;
  }
  sink("BG", demo::kStaffRoll, p);
}

// Characters stand in the middle of the stage with their feet below its edge.
constexpr int kFigureLeft = (kW - kFigureWidth) / 2, kFigureTop = kH - kFigureHeight;

void MakeCharacters(const PictureSink& sink, ThumbnailKeeper& keeper) {
  // Character and costume pairs are flattened into one list so that each output file is one unit
  // of work for the threads.
  std::vector<std::pair<const demo::Character*, int>> files;
  for (const demo::Character& c : demo::kCast)
    for (int costume = 0; costume < c.costumeCount; ++costume) files.push_back({&c, costume});
  ForEachOnTwoThreads(files.size(), [&](std::size_t i) {
      const demo::Character& c = *files[i].first;
      const int costume = files[i].second;
      const std::string file = std::string(c.key) + TwoDigits(costume + 1);
      Picture p(kW, kH);
      for (int e = 0; e < demo::kExpressionCount; ++e) {
        Raster figure = DrawFigure(c, costume, e);
        Raster framed(kW, kH);
        // The backdrop is for the thumbnail alone; the picture's own layer keeps the bare figure.
        // Both place it at the same offsets.
        Fill(framed, Rect(0, 0, kW, kH), Vertical(0, kH, {Hex(pal::kMist), Hex(pal::kSky)}));
        Over(framed, figure, kFigureLeft, kFigureTop);
        keeper.Offer(file, demo::kExpressions[e], Crop(framed, {80, 0, kW - 160, kH - 0}));
        // The figure is moved away here, so this has to follow the drawing into `framed`.
        p.Add({.name = demo::kExpressions[e], .left = kFigureLeft, .top = kFigureTop, .pixels = std::move(figure), .hidden = e > 0});
      }
      sink("CHAR", file, p);
  });
}

// A close view: the heroine larger than on the stage, over the place, with the
// edges darkened.
Raster EventView(const Raster& place, const demo::Character& c, int costume, int expression, int x, TimeOfDay time) {
  // Works on a copy, since the caller reuses the same place for other variants.
  Raster out = place;
  const Raster big = DrawFigure(c, costume, expression, 1.5f);
  // `x` is the middle of the figure, and its lower edge lies 150 pixels below the stage: a figure
  // 600 wide at x = 400 starts at 100.
  Over(out, big, x - big.Width() / 2, kH - big.Height() + 150);
  const Color glow = time == TimeOfDay::kDusk ? Hex(0xFFB070, 0.18f) : time == TimeOfDay::kNight ? Hex(0x203060, 0.25f) : Hex(0xFFFFFF, 0.0f);
  // The tint fades out from left to right; by day its opacity is 0 and the fill is skipped.
  if (glow.a > 0) Fill(out, Rect(0, 0, kW, kH), Horizontal(0, kW, {glow, WithAlpha(glow, 0)}));
  // With three even stops over 420 pixels, the view stays clear up to 210 pixels from the centre
  // and then darkens to 0.45.
  Fill(out, Rect(0, 0, kW, kH), Radial(kW / 2.0f, kH / 2.0f, 420, {Hex(0, 0), Hex(0, 0), Hex(0, 0.45f)}));
  return out;
}

void MakeEvents(const PictureSink& sink, ThumbnailKeeper& keeper) {
  ForEachOnTwoThreads(demo::kEventCount, [&](std::size_t i) {
    const demo::EventPicture& ev = demo::kEvents[i];
    Picture p(kW, kH);
    // Keeps the scenery for each hour, so variants that share an hour draw it once. It belongs to
    // a single event, so it needs no lock.
    std::map<demo::Hour, Raster> places;
    for (int v = 0; v < ev.variantCount; ++v) {
      const demo::EventVariant& variant = ev.variants[v];
      if (!places.count(variant.hour))
        places[variant.hour] = Scenery(static_cast<SceneryKind>(demo::kPlaces[ev.place].scenery), TimeOf(variant.hour));
      Raster view = EventView(places[variant.hour], demo::kCast[ev.heroine], ev.costume, variant.expression, ev.x, TimeOf(variant.hour));
      // The thumbnail must be taken before the next statement moves the pixels into the picture.
      keeper.Offer(ev.file, variant.layer, view);
      p.AddBackground(variant.layer, std::move(view)).hidden = v > 0;
    }
    sink("EVENT", ev.file, p);
  });
}

}  // namespace

// The keeper writes straight into `thumbnails`, which must outlive these calls. Characters and
// events offer layers to it; backgrounds and the staff roll do not.
void MakeStoryPictures(const PictureSink& sink, Thumbnails& thumbnails) {
  ThumbnailKeeper keeper(thumbnails);
  MakeBackgrounds(sink);
  MakeStaffRoll(sink);
  MakeCharacters(sink, keeper);
  MakeEvents(sink, keeper);
}

}  // namespace mkdemo
