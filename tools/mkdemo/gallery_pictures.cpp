// The gallery's screens and pages and the sound room.
#include <cstdio>
#include <set>

#include "demo/cast.h"
#include "demo/gallery_table.h"
#include "demo/layout.h"
#include "demo/music.h"
#include "demo/palette.h"
#include "tools/mkdemo/figure.h"
#include "tools/mkdemo/pictures.h"
#include "tools/mkdemo/widgets.h"

namespace mkdemo {
namespace {

namespace lay = demo::layout;
namespace pal = demo::palette;
constexpr int kW = lay::kStageWidth, kH = lay::kStageHeight;
// Free border around every button raster, where the glow of a hot look can spread. Positions
// passed to AddButton therefore subtract kM, so that the frame and not the border lands on the
// layout's place.
constexpr int kM = kButtonMargin;

// 7 gives "07". Twelve bytes hold even the longest int, eleven characters and the terminator.
std::string TwoDigits(int n) {
  char s[12];
  std::snprintf(s, sizeof s, "%02d", n);
  return s;
}

// A framed picture in one of the looks: at rest, chosen, or under the pointer.
Raster FramedLook(const Raster& picture, Look look, const std::string& caption) {
  // The frame adds 4 pixels on each side of the picture, and a caption 34 more below. A 100 × 80
  // picture with a caption makes a 108 × 122 frame, before the margins.
  const int w = picture.Width() + 8, h = picture.Height() + 8 + (caption.empty() ? 0 : 34);
  Raster r(w + 2 * kM, h + 2 * kM);
  const Shape frame = RoundRect(kM, kM, w, h, 8);
  const Color border = look == Look::kHot ? Palette(pal::kCoral) : look == Look::kChecked ? Palette(pal::kGold) : Palette(pal::kCream);
  // The glow goes down first and the frame covers its middle, which leaves only the soft rim
  // visible.
  if (look == Look::kHot) PaintMask(r, Blur(Coverage(Inflate(frame, 2), r.Width(), r.Height()), 3), 0, 0, Palette(pal::kGold, 0.8f));
  Fill(r, frame, border);
  // The frame was filled solid, so a picture at rest, drawn at 0.88, lets a little of the cream
  // through.
  Over(r, picture, kM + 4, kM + 4, look == Look::kNormal ? 0.88f : 1.0f);
  if (!caption.empty()) {
    Fill(r, Rect(kM + 4, kM + 4 + picture.Height(), picture.Width(), 30), Palette(look == Look::kHot ? pal::kCoralDeep : pal::kNavy));
    DrawText(r, caption, r.Width() / 2, kM + 8 + picture.Height(), {.size = 18, .color = Palette(pal::kCream), .align = Align::kCenter});
  }
  return r;
}

Raster Portrait(const demo::Character& c, int width, int height) {
  const Raster figure = DrawFigure(c, 0, 1);
  Raster backdrop(kFigureWidth, kFigureHeight);
  Fill(backdrop, Rect(0, 0, kFigureWidth, kFigureHeight), Vertical(0, kFigureHeight, {Palette(pal::kMist), Palette(pal::kSky)}));
  Over(backdrop, figure, 0, 0);
  // A smaller look.height puts the head lower in the figure picture: 1.0 gives row 104 and 0.9
  // gives 126. The crop starts 80 rows above that, which keeps heads of different heights at the
  // same place in their cards.
  const int headY = static_cast<int>(104 + (1.0f - c.look.height) * 220);
  // The cut has the proportions of the target, so scaling does not distort the face: for 150 × 200
  // it is 170 × 226.
  const int cropW = 170, cropH = cropW * height / width;
  return Scale(Crop(backdrop, {(kFigureWidth - cropW) / 2, headY - 80, cropW, cropH}), width, height);
}

// The frame's rounded area without the margin, in a raster as large as the look, so that the glow
// does not count as part of the button.
Raster ShapeOf(const Raster& look) {
  Raster shape(look.Width(), look.Height());
  Fill(shape, RoundRect(kM, kM, look.Width() - 2 * kM, look.Height() - 2 * kM, 8), Palette(pal::kSand));
  return shape;
}

void MakeHeroineMenu(const PictureSink& sink) {
  Picture p(kW, kH);
  Raster bg = Backdrop(pal::kSky, 31);
  DrawHeading(bg, "ギャラリー", "GALLERY", 32, 28);
  DrawText(bg, "見たい人を選んでください", 40, 420, {.size = 16, .color = Palette(pal::kMist)});
  p.AddBackground("背景", std::move(bg));
  // Indexed together with demo::kCast, so the order must follow the cast's and kHeroineCount must
  // not exceed the entries here.
  static const char* const kButtons[] = {"QUILBE", "PORVIN", "NESSEL", "TAVA"};
  for (int i = 0; i < demo::kHeroineCount; ++i) {
    // The 8 and 34 taken off are what FramedLook adds for the border and the caption, so the
    // finished frame is exactly the size of the card.
    const Raster face = Portrait(demo::kCast[i], lay::kHeroineCard.width - 8, lay::kHeroineCard.height - 8 - 34);
    std::vector<Raster> looks;
    // AddButton gets bare rasters without their Look values, so their meaning rests on this order:
    // normal, checked, hot.
    for (Look look : {Look::kNormal, Look::kChecked, Look::kHot}) looks.push_back(FramedLook(face, look, demo::kCast[i].name));
    Raster shape = ShapeOf(looks[0]);
    AddButton(p, kButtons[i], lay::kHeroineCard.left + lay::kHeroinePitch * i - kM, lay::kHeroineCard.top - kM, std::move(shape),
              std::move(looks));
  }
  sink("CGMODE", "CGMENU", p);
}

// Thumbnails run in rows of three: t = 5 is the third column of the second row.
lay::Rect ThumbRect(int t) {
  return {lay::kThumb.left + (t % 3) * lay::kThumbPitchX, lay::kThumb.top + (t / 3) * lay::kThumbPitchY, lay::kThumb.width,
          lay::kThumb.height};
}

void MakePageScreen(const PictureSink& sink) {
  Picture p(kW, kH);
  Raster bg = Backdrop(pal::kSky, 32);
  DrawText(bg, "ギャラリー", 40, 26, {.size = 26, .color = Palette(pal::kCream), .shadow = Palette(pal::kNavyDeep, 0.8f)});
  for (int t = 0; t < 9; ++t) {
    const lay::Rect r = ThumbRect(t);
    // The wells are 4 pixels larger than the thumbnail on each side, the same as the border of
    // FramedLook, so the framed buttons of MakePages cover them exactly.
    Fill(bg, RoundRect(r.left - 4, r.top - 4, r.width + 8, r.height + 8, 8), Palette(pal::kNavyDeep, 0.5f));
    Stroke(bg, RoundRect(r.left - 4, r.top - 4, r.width + 8, r.height + 8, 8), 1, Palette(pal::kSlate, 0.6f));
  }
  p.AddBackground("背景", std::move(bg));
  const std::vector<Look> push = {Look::kNormal, Look::kHot, Look::kHeld};
  AddPlateButton(p, "前へ", lay::kGalleryPrev, "前へ", push, {.fontSize = 18});
  AddPlateButton(p, "次へ", lay::kGalleryNext, "次へ", push, {.fontSize = 18});
  AddPlateButton(p, "戻る", lay::kGalleryBack, "戻る", push, {.fontSize = 18});
  sink("CGMODE", "CGMODE", p);
}

Raster Locked(int width, int height) {
  Raster r(width, height);
  Fill(r, Rect(0, 0, width, height), Vertical(0, height, {Palette(pal::kNavyLight), Palette(pal::kNavyDeep)}));
  // The padlock is drawn back to front: the shackle, the body over the shackle's lower end, then
  // the keyhole. The shackle's radius of 12 is half its width, which rounds its top into an arch.
  const float cx = width / 2.0f, cy = height / 2.0f;
  Stroke(r, RoundRect(cx - 12, cy - 26, 24, 30, 12), 4, Palette(pal::kSlate));
  Fill(r, RoundRect(cx - 18, cy - 8, 36, 28, 4), Palette(pal::kSlate));
  Fill(r, Circle(cx, cy + 4, 4), Palette(pal::kNavyDeep));
  return r;
}

// Makes one picture per distinct pagePicture. The inner loop searches the whole table, so the
// entries of a page need not stand together. An entry with a null matchFile ends the table.
void MakePages(const PictureSink& sink, const Thumbnails& thumbnails) {
  std::set<std::string> done;
  for (const demo::GalleryEntry* page = demo::kGalleryTable; page->matchFile; ++page) {
    if (!done.insert(page->pagePicture).second) continue;
    Picture p(kW, kH);
    for (const demo::GalleryEntry* e = demo::kGalleryTable; e->matchFile; ++e) {
      if (std::string(e->pagePicture) != page->pagePicture) continue;
      // Thumbnails are numbered from 1: "5" becomes t = 4, the middle of the grid.
      const int t = std::stoi(e->thumbnail) - 1;
      // The thumbnails must all be in the map before this runs; a missing one stops the run
      // instead of leaving a gap in the page.
      const auto it = thumbnails.find(ThumbnailKey(e->file, e->layer));
      if (it == thumbnails.end()) throw std::runtime_error("no thumbnail of " + ThumbnailKey(e->file, e->layer));
      const lay::Rect r = ThumbRect(t);
      // The order is locked, open, open under the pointer. The thumbnail is framed at its own
      // size, so it must measure lay::kThumb for the three looks to match.
      std::vector<Raster> looks = {FramedLook(Locked(r.width, r.height), Look::kNormal, ""), FramedLook(it->second, Look::kNormal, ""),
                                   FramedLook(it->second, Look::kHot, "")};
      Raster shape = ShapeOf(looks[0]);
      AddButton(p, e->thumbnail, r.left - 4 - kM, r.top - 4 - kM, std::move(shape), std::move(looks));
    }
    sink("CGMODE", page->pagePicture, p);
  }
}

// Tracks fill two columns of eleven, downwards first: k = 13 is the third row of the second
// column.
lay::Rect TrackRect(int k) {
  return {lay::kTrack.left + (k / 11) * lay::kTrackColumnPitch, lay::kTrack.top + (k % 11) * lay::kTrackPitch, lay::kTrack.width,
          lay::kTrack.height};
}

void MakeSoundRoom(const PictureSink& sink) {
  Picture p(kW, kH);
  Raster bg = Backdrop(pal::kGold, 41);
  DrawHeading(bg, "サウンド", "SOUND ROOM", 32, 20);
  for (int column = 0; column < 2; ++column) {
    // Tracks 0 and 11 head the two columns, so their places fix the panels.
    const lay::Rect first = TrackRect(column * 11);
    Fill(bg, RoundRect(first.left - 8, first.top - 8, first.width + 16, 11 * lay::kTrackPitch + 12, 10), Palette(pal::kNavyDeep, 0.4f));
  }
  DrawText(bg, "曲名を選ぶと再生します", 40, 446, {.size = 14, .color = Palette(pal::kMist)});
  p.AddBackground("背景", std::move(bg));
  AddPlateButton(p, "戻る", lay::kSoundBack, "戻る", {Look::kNormal, Look::kHot, Look::kHeld});
  sink("SOUND", "SOUND", p);

  const std::vector<Look> option = {Look::kNormal, Look::kHot, Look::kChecked, Look::kCheckedHot};
  // SOUND1 holds buttons "01" to "11" and SOUND2 "12" to "22", so demo::kMusic needs at least 22
  // entries. Both are full-stage pictures, and TrackRect already puts the second half in the
  // right-hand column.
  for (int half = 0; half < 2; ++half) {
    Picture q(kW, kH);
    for (int k = half * 11; k < half * 11 + 11; ++k)
      AddPlateButton(q, TwoDigits(k + 1), TrackRect(k), TwoDigits(k + 1) + "  " + demo::kMusic[k].title, option,
                     {.fontSize = 16, .radius = 8, .align = Align::kLeft, .textInset = 12});
    sink("SOUND", half ? "SOUND2" : "SOUND1", q);
  }
}

}  // namespace

void MakeGalleryPictures(const PictureSink& sink, const Thumbnails& thumbnails) {
  MakeHeroineMenu(sink);
  MakePageScreen(sink);
  MakePages(sink, thumbnails);
  MakeSoundRoom(sink);
}

}  // namespace mkdemo
