// The system pictures: message window, wait dialog, notes, start menu, in-game menu,
// save/load screen, settings, history, calendar and logos.
#include <cmath>
#include <cstdio>

#include "demo/labels.h"
#include "demo/layout.h"
#include "demo/palette.h"
#include "demo/title.h"
#include "tools/mkdemo/pictures.h"
#include "tools/mkdemo/scenery.h"
#include "tools/mkdemo/widgets.h"

namespace mkdemo {
namespace {

namespace pal = demo::palette;
namespace lay = demo::layout;
using lay::kStageHeight;
using lay::kStageWidth;

// Twelve bytes hold any 32-bit int: the longest, -2147483648, takes eleven characters and the
// terminating zero. 7 comes out as "07"; MakeCalendar names its day layers this way.
std::string TwoDigits(int n) {
  char s[12];
  std::snprintf(s, sizeof s, "%02d", n);
  return s;
}

// The k-th copy of a rectangle in a vertical list. k = 0 gives the rectangle itself, and the size
// stays the same, so pitch must be at least the height if the copies are not to overlap.
lay::Rect Below(lay::Rect r, int pitch, int k) { return {r.left, r.top + pitch * k, r.width, r.height}; }

// A panel layer placed so that its body covers the rectangle.
PictureLayer PanelLayer(const std::string& name, lay::Rect r, Color top, Color bottom, Color border, float radius) {
  // Panel adds this margin on all four sides for its shadow, and the layer moves up and left by
  // the same amount. Callers that draw into the pixels afterwards must therefore count from the
  // padded corner: the body starts at (8, 8), not at (0, 0).
  constexpr int kPad = 8;
  return {.name = name, .left = r.left - kPad, .top = r.top - kPad,
          .pixels = Panel(r.width, r.height, top, bottom, border, radius, kPad)};
}

// Draws the window body at the size of kWindow inside an 8-pixel margin. The balloon form is 26
// rows taller at the top to make room for its tail, and MakeText places it 26 pixels higher, so
// the body stays at the same place on the stage in both forms.
Raster MessageFrame(bool balloon) {
  constexpr int kPad = 8;
  const lay::Rect w = lay::kWindow;
  const int tail = balloon ? 26 : 0;
  Raster r(w.width + 2 * kPad, w.height + 2 * kPad + tail);
  // 8 without a tail and 34 with one; all the later vertical positions are counted from here.
  const float top = kPad + tail;
  Shape body = RoundRect(kPad, top, w.width, w.height, 14);
  if (balloon) {
    const float tx = r.Width() / 2.0f + 40;
    // The base of the tail lies 8 pixels inside the body, so the union leaves no seam. The tip is
    // at 34 - 26 + 2 = 10, still within the raster.
    body = Union(body, Polygon({{tx - 20, top + 8}, {tx + 6, top - tail + 2}, {tx + 14, top + 8}}));
  }
  // The shadow is the whole outline, tail included, moved 3 down and blurred. It has to be painted
  // before the body, which then covers its middle.
  PaintMask(r, Blur(Coverage(Offset(body, 0, 3), r.Width(), r.Height()), 5), 0, 0, Palette(pal::kNavyDeep, 0.5f));
  // The gradient starts at the tip's side of the tail, not at the top of the body, so that tail
  // and body share one continuous run of colour.
  Fill(r, body, Vertical(top - tail, top + w.height, {Palette(pal::kNavyLight, 0.84f), Palette(pal::kNavyDeep, 0.88f)}));
  Stroke(r, Inflate(body, -4), 1.0f, Palette(pal::kSky, 0.35f));
  Stroke(r, body, 2.0f, Palette(pal::kCream, 0.9f));
  // Small stars in the lower right corner, the title's mark.
  const float sx = kPad + w.width - 30, sy = top + w.height - 20;
  // Each star is a tall and a wide diamond laid across each other. Going left in steps of 14, the
  // sizes are 4, 3 and 2, and the middle star sits 6 pixels higher.
  for (int i = 0; i < 3; ++i) {
    const float x = sx - i * 14, y = sy - (i % 2) * 6, s = 4.0f - i;
    Fill(r, Polygon({{x, y - s * 1.6f}, {x + s * 0.5f, y}, {x, y + s * 1.6f}, {x - s * 0.5f, y}}), Palette(pal::kGold, 0.8f));
    Fill(r, Polygon({{x - s * 1.6f, y}, {x, y - s * 0.5f}, {x + s * 1.6f, y}, {x, y + s * 0.5f}}), Palette(pal::kGold, 0.8f));
  }
  return r;
}

// A choice row as a translucent bar, drawn to the exact size of kChoice with no margin, unlike the
// plate buttons. MakeText passes the two results in the order false, true, which AddButton turns
// into the suffixes _1 and _2.
Raster ChoiceLook(bool held) {
  const lay::Rect c = lay::kChoice;
  Raster r(c.width, c.height);
  const Color lit = held ? Palette(pal::kCoral, 0.75f) : Palette(pal::kGold, 0.55f);
  // The bar fades out to the right, so the text over it keeps a quiet ground. At rest the alpha
  // runs 0.55, 0.1925, 0.05; when held it starts from 0.75.
  Fill(r, RoundRect(2, 3, c.width - 4, c.height - 6, 8), Horizontal(0, c.width, {lit, WithAlpha(lit, lit.a * 0.35f), WithAlpha(lit, 0.05f)}));
  Stroke(r, RoundRect(2, 3, c.width - 4, c.height - 6, 8), 1.0f, Palette(pal::kCream, held ? 0.8f : 0.5f));
  const float y = c.height / 2.0f, x = 12;
  // A pointer at the left edge, 10 wide and 12 high, centred on the row's height.
  Fill(r, Polygon({{x - 5, y - 6}, {x + 5, y}, {x - 5, y + 6}}), Palette(held ? pal::kCream : pal::kGold));
  return r;
}

// Builds the picture of the text screen. The frame without a tail and the name plate start
// visible; the balloon, the debug panel and the auto mark start hidden. The ink groups are added
// last, above the panels that they write on.
void MakeText(const PictureSink& sink) {
  Picture p(kStageWidth, kStageHeight);
  p.Add({.name = "吹き出しなし", .left = lay::kWindow.left - 8, .top = lay::kWindow.top - 8, .pixels = MessageFrame(false)});
  // The 26 here must equal the tail height in MessageFrame, and the 8 its margin. If one changes
  // alone, the window body jumps when the two frames are swapped.
  p.Add({.name = "吹き出しあり", .left = lay::kWindow.left - 8, .top = lay::kWindow.top - 8 - 26,
         .pixels = MessageFrame(true), .hidden = true});
  p.Add(PanelLayer("名前", lay::kNamePlate, Palette(pal::kCoral), Palette(pal::kCoralDeep), Palette(pal::kCream), 12));
  PictureLayer& debug = p.Add(PanelLayer("デバッグ", lay::kDebugPanel, Palette(pal::kInk, 0.85f), Palette(pal::kInk, 0.85f),
                                         Palette(0x7FE0A0), 6));
  // The flag is set through the reference that Add returned, before another layer is added, so it
  // doesn't matter whether a later Add moves the stored layers.
  debug.hidden = true;
  for (int i = 0; i < 3; ++i) {
    const lay::Rect c = Below(lay::kChoice, lay::kLinePitch, i);
    static const char* const kNames[] = {"選択肢１", "選択肢２", "選択肢３"};
    // The button's shape is the full opaque rectangle, not the rounded bar, and has the same size
    // as both looks, so all three layers share one position.
    AddButton(p, kNames[i], c.left, c.top, Raster(c.width, c.height, Palette(pal::kSand)), {ChoiceLook(false), ChoiceLook(true)});
  }
  PictureLayer& autoMark = p.Add(PanelLayer("オート", lay::kAutoMark, Palette(pal::kGold, 0.95f), Palette(pal::kCoral, 0.95f),
                                            Palette(pal::kCream), 8));
  // Half the padded width is also the middle of the body, since the margins left and right are
  // equal. The y of 10 is 2 pixels below the body's top edge.
  DrawText(autoMark.pixels, "AUTO", autoMark.pixels.Width() / 2, 10, {.size = 14, .color = Palette(pal::kNavyDeep), .align = Align::kCenter});
  autoMark.hidden = true;
  // AddInkGroup sets the alpha of both colours to 0, so just their red, green and blue count here;
  // the 1 given for the shadow has no effect.
  AddInkGroup(p, "メッセージ文字", lay::kMessageText, Palette(pal::kCream), Palette(pal::kNavyDeep, 1), lay::kInkShadow);
  AddInkGroup(p, "名前文字", lay::kNameText, Palette(pal::kWhite), Palette(0x7A2A1C), lay::kInkShadow);
  AddInkGroup(p, "デバッグ文字", lay::kDebugText, Palette(0x9CF0B8), Palette(0x000000), 1);
  sink("SYSTEM", "TEXT", p);
}

// One panel with a lamp drawn into it, and the text as a layer of its own above. The lamp must be
// drawn before the panel is moved into the picture.
void MakeWait(const PictureSink& sink) {
  Picture p(kStageWidth, kStageHeight);
  PictureLayer panel = PanelLayer("ノーマル", lay::kWaitPanel, Palette(pal::kNavyLight, 0.92f), Palette(pal::kNavyDeep, 0.92f),
                                  Palette(pal::kGold), 10);
  // A tiny lighthouse lamp at the left of the line.
  const float lx = 8 + 18, ly = 8 + lay::kWaitPanel.height / 2.0f;
  // The glow runs from full gold at the centre to fully transparent at radius 9, so it has no
  // visible edge on the panel. The small cream disc goes on top of it.
  Fill(panel.pixels, Circle(lx, ly, 9), Radial(lx, ly, 9, {Palette(pal::kGold), Palette(pal::kGold, 0.0f)}));
  Fill(panel.pixels, Circle(lx, ly, 3), Palette(pal::kCream));
  p.Add(std::move(panel));
  Raster text = TextLine("しばらくお待ちください", {.size = 16, .color = Palette(pal::kCream), .shadow = Palette(pal::kNavyDeep, 0.9f),
                                                 .shadowOffset = 1, .shadowBlur = 1});
  // Takes back the padding that TextLine puts around the text: without an outline it is 1 + 1 + 2
  // = 4, which is the amount subtracted from the top. The left side goes 3 pixels further.
  p.Add({.name = "しばらくお待ちください", .left = lay::kWaitText.left - 7, .top = lay::kWaitText.top - 4, .pixels = std::move(text)});
  sink("SYSTEM", "WAIT", p);
}

// The notes of quick save and quick load, one layer a line.
void MakeNote(const PictureSink& sink) {
  // All four notes lie at the same place and start hidden, to be shown one at a time. The message
  // is also the name of its layer, so rewording a message renames the layer.
  Picture p(kStageWidth, kStageHeight);
  for (const char* line : {"クイックセーブしました", "クイックロードしました", "クイックセーブはありません",
                           "クイックセーブできませんでした"}) {
    PictureLayer panel = PanelLayer(line, lay::kNotePanel, Palette(pal::kNavyLight, 0.92f), Palette(pal::kNavyDeep, 0.92f),
                                    Palette(pal::kGold), 10);
    // Drawn into the panel before the move below, which leaves `panel` without usable pixels.
    DrawText(panel.pixels, line, panel.pixels.Width() / 2, 15, {.size = 16, .color = Palette(pal::kCream),
                                                               .shadow = Palette(pal::kNavyDeep, 0.9f), .shadowOffset = 1,
                                                               .shadowBlur = 1, .align = Align::kCenter});
    p.Add(std::move(panel)).hidden = true;
  }
  sink("SYSTEM", "NOTE", p);
}

// The title screen's still part: scenery, title, subtitle and a dimmed fifth button. What is drawn
// here can't be switched off separately, as it all ends up in one raster.
Raster TitleBackground() {
  Raster r = Scenery(SceneryKind::kTitle, TimeOfDay::kDusk);
  DrawText(r, demo::kTitle, 604, 40, {.size = 58, .color = Palette(pal::kCream), .outline = Palette(pal::kNavy, 0.9f),
                                       .outlineWidth = 3, .shadow = Palette(pal::kNavyDeep, 0.7f), .shadowOffset = 4,
                                       .shadowBlur = 5, .align = Align::kRight});
  DrawText(r, demo::kSubtitle, 600, 124, {.size = 20, .color = Palette(pal::kGold), .shadow = Palette(pal::kNavyDeep, 0.8f),
                                           .align = Align::kRight});
  // A thin rule under the subtitle. 340 + 262 = 602, so the gradient reaches full gold exactly at
  // the right end, under the right-aligned text, and vanishes to the left.
  Fill(r, RoundRect(340, 154, 262, 2, 1), Horizontal(340, 602, {Palette(pal::kGold, 0), Palette(pal::kGold)}));
  DrawText(r, "Orvane demo title  ・  非売品", 50, 452, {.size = 12, .color = Palette(pal::kMist, 0.8f)});
  // Where the sound room button is while it is locked.
  const lay::Rect locked = Below(lay::kStartButton, lay::kStartPitch, 4);
  // Index 4 is the fifth place in the button column. A real button added at that place by
  // MakeStart lies above this plate and covers it while shown.
  Fill(r, RoundRect(locked.left, locked.top, locked.width, locked.height, 10), Palette(pal::kNavyDeep, 0.45f));
  Stroke(r, RoundRect(locked.left, locked.top, locked.width, locked.height, 10), 1.0f, Palette(pal::kSlate, 0.8f));
  DrawText(r, "サウンド", locked.left + locked.width / 2, locked.top + 8, {.size = 20, .color = Palette(pal::kSlate), .align = Align::kCenter});
  return r;
}

// Lays two sets of buttons over the same column: the normal set is visible, the setup set starts
// hidden. Both take layer names and labels from the demo's label tables, so their order there is
// the order down the screen.
void MakeStart(const PictureSink& sink) {
  Picture p(kStageWidth, kStageHeight);
  p.AddBackground("タイトル", TitleBackground());
  const std::vector<Look> looks = {Look::kNormal, Look::kHot, Look::kHeld};
  int k = 0;
  for (const auto& b : demo::labels::kStartNormal) AddPlateButton(p, b.layer, Below(lay::kStartButton, lay::kStartPitch, k++), b.label, looks);
  // The count starts over, so the first setup button lands on the start button's own place instead
  // of below the normal set.
  k = 0;
  // The final false hides the first look too; the other looks and the shape are hidden by
  // AddButton in any case.
  for (const auto& b : demo::labels::kStartSetup)
    AddPlateButton(p, b.layer, Below(lay::kStartButton, lay::kStartPitch, k++), b.label, looks, {}, false);
  sink("SYSTEM", "START", p);
}

// The in-game menu: one panel that carries the heading, then a column of buttons above it. The
// buttons are positioned on the stage by kMenuButton and not relative to the panel, so moving
// kMenuPanel alone leaves them behind.
void MakeMenu(const PictureSink& sink) {
  Picture p(kStageWidth, kStageHeight);
  PictureLayer panel = PanelLayer("メニュー", lay::kMenuPanel, Palette(pal::kNavyLight, 0.9f), Palette(pal::kNavyDeep, 0.9f),
                                  Palette(pal::kCream), 14);
  DrawText(panel.pixels, "MENU", panel.pixels.Width() / 2, 22, {.size = 22, .color = Palette(pal::kGold), .align = Align::kCenter});
  // The rule is inset 40 pixels on both sides of the padded raster, which is 32 from the edges of
  // the panel's body.
  Fill(panel.pixels, RoundRect(40, 50, panel.pixels.Width() - 80, 1.5f, 1), Palette(pal::kGold, 0.6f));
  p.Add(std::move(panel));
  int k = 0;
  for (const auto& b : demo::labels::kMenu)
    AddPlateButton(p, b.layer, Below(lay::kMenuButton, lay::kMenuPitch, k++), b.label, {Look::kNormal, Look::kHot, Look::kHeld},
                   {.fontSize = 18});
  sink("SYSTEM", "MENU", p);
}

// One background for each mode and page. Expects a page of 0 or 1: any other value but 0 is still
// labelled as the second.
Raster SaveLoadBackground(bool save, int page) {
  // The seed depends on the mode and not on the page, so both pages of a mode get the same pattern
  // of lights and turning the page doesn't make the backdrop jump.
  Raster r = Backdrop(save ? pal::kCoral : pal::kSky, save ? 11u : 12u);
  Fill(r, RoundRect(72, 96, 496, 328, 16), Palette(pal::kNavyDeep, 0.35f));
  DrawText(r, "PAGE", lay::kPageTab.left - 8, lay::kPageTab.top + 8, {.size = 14, .color = Palette(pal::kMist), .align = Align::kRight});
  // The current page's tab; its button is hidden while the page shows.
  const lay::Rect tab = {lay::kPageTab.left + lay::kPageTabPitch * page, lay::kPageTab.top, lay::kPageTab.width, lay::kPageTab.height};
  // Drawn at the place where MakeSaveLoad puts that page's button. Both compute it from kPageTab
  // and kPageTabPitch, so a change to one formula must be made in the other.
  Fill(r, RoundRect(tab.left, tab.top, tab.width, tab.height, 8), Vertical(tab.top, tab.top + tab.height, {Palette(0xFFE3A0), Palette(pal::kGold)}));
  Stroke(r, RoundRect(tab.left, tab.top, tab.width, tab.height, 8), 1.5f, Palette(pal::kGoldDeep));
  DrawText(r, page ? "２" : "１", tab.left + tab.width / 2, tab.top + 5, {.size = 20, .color = Palette(pal::kNavy), .align = Align::kCenter});
  DrawText(r, save ? "記録する枠を選んでください" : "読み込む記録を選んでください", 96, 436,
           {.size = 14, .color = Palette(pal::kMist, 0.9f)});
  return r;
}

// The heading strip for saving or loading: the accent colour fades to nothing on the right, with a
// cream bar at the left and the Latin word after the Japanese one.
Raster TitleFrame(const std::string& word, const std::string& latin, std::uint32_t accent) {
  const lay::Rect f = lay::kTitleFrame;
  Raster r(f.width, f.height);
  Fill(r, RoundRect(1, 6, f.width - 2, f.height - 12, 10), Horizontal(0, f.width, {Palette(accent, 0.95f), Palette(accent, 0.0f)}));
  Fill(r, RoundRect(10, 6, 4, f.height - 12, 2), Palette(pal::kCream));
  DrawText(r, word, 26, 13, {.size = 30, .color = Palette(pal::kCream), .shadow = Palette(pal::kNavyDeep, 0.7f)});
  // The width is measured at size 30, the size the word was drawn with. The word starts at 26, so
  // starting at 30 plus its width leaves a gap of 4.
  DrawText(r, latin, 30 + Gothic().Width(word, 30), 28, {.size = 14, .color = Palette(pal::kNavyDeep)});
  return r;
}

// A single picture serves saving and loading. The initial state is consistent: the first load page
// and the load heading are visible, the other three backgrounds and the save heading are hidden.
void MakeSaveLoad(const PictureSink& sink) {
  Picture p(kStageWidth, kStageHeight);
  p.AddBackground("ロード１", SaveLoadBackground(false, 0));
  p.AddBackground("ロード２", SaveLoadBackground(false, 1)).hidden = true;
  p.AddBackground("セーブ１", SaveLoadBackground(true, 0)).hidden = true;
  p.AddBackground("セーブ２", SaveLoadBackground(true, 1)).hidden = true;
  static const char* const kPages[] = {"ページ１", "ページ２"};
  for (int i = 0; i < 2; ++i)
    AddPlateButton(p, kPages[i], {lay::kPageTab.left + lay::kPageTabPitch * i, lay::kPageTab.top, lay::kPageTab.width, lay::kPageTab.height},
                   i ? "２" : "１", {Look::kNormal, Look::kHot}, {.fontSize = 20, .radius = 8});
  static const char* const kBars[] = {"バー１", "バー２", "バー３", "バー４", "バー５"};
  // The slots are plates without a label; their text is written into the ink groups added further
  // down. Those come later so that they lie above the plates.
  for (int k = 0; k < 5; ++k) AddPlateButton(p, kBars[k], Below(lay::kSlotBar, lay::kSlotPitch, k), "", {Look::kNormal, Look::kHot}, {.radius = 12});
  AddPlateButton(p, "戻る", lay::kSaveLoadBack, "戻る", {Look::kNormal, Look::kHot, Look::kHeld});
  static const char* const kLabels[] = {"文字１", "文字２", "文字３", "文字４", "文字５"};
  // Uses the same pitch and index as the bars, which keeps text group k on bar k.
  for (int k = 0; k < 5; ++k)
    AddInkGroup(p, kLabels[k], Below(lay::kSlotText, lay::kSlotPitch, k), Palette(pal::kNavy), Palette(pal::kWhite, 1), 1);
  p.Add({.name = "飾り枠セーブ", .left = lay::kTitleFrame.left, .top = lay::kTitleFrame.top,
         .pixels = TitleFrame("セーブ", "SAVE", pal::kCoral), .hidden = true});
  p.Add({.name = "飾り枠ロード", .left = lay::kTitleFrame.left, .top = lay::kTitleFrame.top,
         .pixels = TitleFrame("ロード", "LOAD", pal::kSea)});
  sink("SYSTEM", "SAVELOAD", p);
}

// The place of an option in a settings row. It takes top and height from the row's label, so the
// options line up with it. With width 30 and gap 6, option 10 starts 360 pixels right of
// kOptionLeft.
lay::Rect OptionRect(int row, int index, int width, int gap) {
  const lay::Rect label = Below(lay::kSettingLabel, lay::kSettingPitch, row);
  return {lay::kOptionLeft + index * (width + gap), label.top, width, label.height};
}

// Hands over six pictures: the base screen, then one for each of the five rows with that row's
// options. Each option picture covers the whole stage and uses the base screen's coordinates, so
// it can be laid over it without an offset.
void MakeSettings(const PictureSink& sink) {
  Picture p(kStageWidth, kStageHeight);
  Raster bg = Backdrop(pal::kGold, 21);
  DrawHeading(bg, "設定", "SYSTEM", 32, 28);
  // Backing plates for rows 0 to 4. The count is fixed here, while the labels below follow the
  // length of kSettingRows, so a sixth entry there would need a sixth plate.
  for (int row = 0; row < 5; ++row) {
    const lay::Rect l = Below(lay::kSettingLabel, lay::kSettingPitch, row);
    Fill(bg, RoundRect(l.left - 8, l.top - 6, 580, l.height + 12, 12), Palette(pal::kNavyDeep, 0.35f));
  }
  p.AddBackground("システム", std::move(bg));
  int row = 0;
  for (const auto& b : demo::labels::kSettingRows)
    AddPlateButton(p, b.layer, Below(lay::kSettingLabel, lay::kSettingPitch, row++), b.label, {Look::kNormal, Look::kHot},
                   {.fontSize = 18, .radius = 8});
  // OK and cancel have a held look as they are pushed; the row labels above make do with normal
  // and hot.
  const std::vector<Look> push = {Look::kNormal, Look::kHot, Look::kHeld};
  AddPlateButton(p, "OK", lay::kSettingOk, "OK", push);
  AddPlateButton(p, "キャンセル", lay::kSettingCancel, "キャンセル", push);
  sink("SYSTEM", "SYSTEM", p);

  // AddButton numbers the looks in this order, so for each option _1 is normal, _2 hot, _3 checked
  // and _4 checked and hot. Reordering the list changes what the suffixes mean.
  const std::vector<Look> option = {Look::kNormal, Look::kHot, Look::kChecked, Look::kCheckedHot};
  // Builds and hands over a picture with two options, side by side in row r. The layer names and
  // the visible labels are separate arguments, since they differ for the ON and OFF pair.
  auto pair = [&](const char* picture, int r, const char* first, const char* firstLabel, const char* second, const char* secondLabel) {
    Picture q(kStageWidth, kStageHeight);
    AddPlateButton(q, first, OptionRect(r, 0, 150, 16), firstLabel, option, {.fontSize = 18, .radius = 18});
    AddPlateButton(q, second, OptionRect(r, 1, 150, 16), secondLabel, option, {.fontSize = 18, .radius = 18});
    sink("SYSTEM", picture, q);
  };
  pair("SYSTEM1", 0, "普通", "普通", "速い", "速い");
  static const char* const kVolumes[] = {"SYSTEM2", "SYSTEM3", "SYSTEM4"};
  // Row 0 belongs to SYSTEM1, so volume v goes to row v + 1: SYSTEM2 to row 1, SYSTEM4 to row 3.
  for (int v = 0; v < 3; ++v) {
    Picture q(kStageWidth, kStageHeight);
    // Eleven steps, 0 and 10 included. The step's number is both layer name and label.
    for (int j = 0; j <= 10; ++j)
      AddPlateButton(q, std::to_string(j), OptionRect(v + 1, j, 30, 6), std::to_string(j), option, {.fontSize = 14, .radius = 6});
    sink("SYSTEM", kVolumes[v], q);
  }
  pair("SYSTEM5", 4, "ON", "あり", "OFF", "なし");
}

// The history screen over the stage: rows of 26 pixels, a plate column and a
// line column a little to its right, a voice mark at the left of row 0 (the
// program moves copies of it to other rows), the scroll bar on the right.
constexpr int kHistoryRowPitch = 26;
// 14 rows of 26 make 364 pixels, from 64 down to 428, which leaves 8 pixels above the back button
// at 436.
constexpr int kHistoryRows = 14;
// Same top and height as the line column, so that a plate and its line share a baseline grid: row
// k starts at 64 + 26k in both.
constexpr lay::Rect kHistoryPlates{64, 64, 480, kHistoryRowPitch * kHistoryRows};
constexpr lay::Rect kHistoryLines{84, 64, 480, kHistoryRowPitch * kHistoryRows};
// 24 high from 65, which leaves one pixel free above and below within row 0 (64 to 90). Adding a
// multiple of the row pitch keeps it centred in another row.
constexpr lay::Rect kHistoryVoice{30, 65, 24, 24};
constexpr lay::Rect kHistoryTrack{590, 64, 12, kHistoryRowPitch * kHistoryRows};
// Centred on the track: 586 + 10 = 590 + 6 = 596. At 44 high it can travel 364 - 44 = 320 pixels
// before its lower edge reaches the track's end.
constexpr lay::Rect kHistoryThumb{586, 64, 20, 44};
constexpr lay::Rect kHistoryBack{508, 436, 104, 32};

// The panel is translucent from top to bottom, so the stage still shows through faintly behind the
// history.
Raster HistoryPanel() {
  Raster r(kStageWidth, kStageHeight);
  Fill(r, Rect(0, 0, kStageWidth, kStageHeight), Vertical(0, kStageHeight, {Palette(pal::kNavyDeep, 0.82f), Palette(pal::kNavy, 0.78f)}));
  Stroke(r, RoundRect(14, 6, kStageWidth - 28, kStageHeight - 12, 14), 1.5f, Palette(pal::kCream, 0.35f));
  DrawHeading(r, "履歴", "BACKLOG", 32, 10);
  // Faint rules under every other row, so that long stretches of lines stay easy to follow.
  for (int k = 1; k < kHistoryRows; k += 2)
    Fill(r, Rect(kHistoryPlates.left, kHistoryPlates.top + k * kHistoryRowPitch + kHistoryRowPitch - 1, kHistoryPlates.width + 20, 1),
         Horizontal(kHistoryPlates.left, kHistoryPlates.left + kHistoryPlates.width + 20, {Palette(pal::kSky, 0.10f), Palette(pal::kSky, 0.0f)}));
  return r;
}

// A small loudspeaker with two sound waves on a round plate.
Raster VoiceMarkLook(Look look) {
  // Any look other than hot and held is drawn as the normal one. Held moves everything down by one
  // pixel without changing its size.
  const lay::Rect v = kHistoryVoice;
  Raster r(v.width, v.height);
  const bool hot = look == Look::kHot, held = look == Look::kHeld;
  const float drop = held ? 1.0f : 0.0f;
  const Color plate = held ? Palette(pal::kCoralDeep) : hot ? Palette(pal::kCoral) : Palette(pal::kNavyLight, 0.9f);
  const Color ink = hot || held ? Palette(pal::kWhite) : Palette(pal::kGold);
  Fill(r, Circle(12, 12 + drop, 11), plate);
  Stroke(r, Circle(12, 12 + drop, 11), 1.2f, hot ? Palette(pal::kGold) : Palette(pal::kCream, 0.6f));
  Fill(r, Polygon({{6, 10 + drop}, {9, 10 + drop}, {13, 6 + drop}, {13, 18 + drop}, {9, 14 + drop}, {6, 14 + drop}}), ink);
  Fill(r, Curve({15, 9 + drop}, {17, 12 + drop}, {15, 15 + drop}, 1.3f), ink);
  Fill(r, Curve({17, 7 + drop}, {20.5f, 12 + drop}, {17, 17 + drop}, 1.3f), ink);
  return r;
}

// Adds the layers from back to front: panel, text columns, scroll track, thumb, voice mark and
// back button. The thumb has to follow the track to lie above it.
void MakeHistory(const PictureSink& sink) {
  Picture p(kStageWidth, kStageHeight);
  p.AddBackground("背景", HistoryPanel());
  AddInkGroup(p, "履歴名前", kHistoryPlates, Palette(pal::kGold), Palette(pal::kNavyDeep, 1), lay::kInkShadow);
  AddInkGroup(p, "履歴本文", kHistoryLines, Palette(pal::kCream), Palette(pal::kNavyDeep, 1), lay::kInkShadow);
  const lay::Rect t = kHistoryTrack;
  Raster track(t.width, t.height);
  Fill(track, RoundRect(0, 0, t.width, t.height, t.width / 2.0f), Palette(pal::kNavyDeep, 0.7f));
  // The outline runs half a pixel inside the raster on each side, to leave room for the one-pixel
  // line.
  Stroke(track, RoundRect(0.5f, 0.5f, t.width - 1, t.height - 1, t.width / 2.0f), 1.0f, Palette(pal::kSky, 0.4f));
  p.Add({.name = "スクロールバー", .left = t.left, .top = t.top, .pixels = std::move(track)});
  const lay::Rect h = kHistoryThumb;
  Raster thumb(h.width, h.height);
  Fill(thumb, RoundRect(1, 1, h.width - 2, h.height - 2, 6), Horizontal(0, h.width, {Palette(0xFFE3A0), Palette(pal::kGold), Palette(pal::kGoldDeep)}));
  Stroke(thumb, RoundRect(1, 1, h.width - 2, h.height - 2, 6), 1.0f, Palette(pal::kCream));
  // Three grip lines, 5 pixels apart around the middle: their tops are at 16.5, 21.5 and 26.5.
  for (int i = -1; i <= 1; ++i) Fill(thumb, Rect(6, h.height / 2.0f + i * 5 - 0.5f, h.width - 12, 1.2f), Palette(pal::kGoldDeep));
  p.Add({.name = "つまみ", .left = h.left, .top = h.top, .pixels = std::move(thumb)});
  const lay::Rect v = kHistoryVoice;
  Raster shape(v.width, v.height);
  // Radius 12 against the plate's 11: the extra pixel is just enough to contain the held plate
  // too, which sits one pixel lower.
  Fill(shape, Circle(12, 12, 12), Palette(pal::kSand));
  AddButton(p, "ボイス", v.left, v.top, std::move(shape), {VoiceMarkLook(Look::kNormal), VoiceMarkLook(Look::kHot), VoiceMarkLook(Look::kHeld)});
  AddPlateButton(p, "戻る", kHistoryBack, "戻る", {Look::kNormal, Look::kHot, Look::kHeld}, {.fontSize = 18});
  sink("SYSTEM", "HISTORY", p);
}

// July 1st of the story's summer is a Friday.
int Weekday(int day) { return (day - 1 + 5) % 7; }

// The background holds the sheet with its header and rings; each day is a separate layer with the
// number and the weekday, so changing the date means showing another layer.
void MakeCalendar(const PictureSink& sink) {
  Picture p(kStageWidth, kStageHeight);
  constexpr int kSheetX = 170, kSheetY = 64, kSheetW = 300, kSheetH = 352;
  Raster month = Scenery(SceneryKind::kSkyOnly, TimeOfDay::kDay);
  // The sheet's shadow, shifted 4 right and 8 down. It must come before the sheet, or it would
  // darken the paper.
  PaintMask(month, Blur(Coverage(RoundRect(kSheetX + 4, kSheetY + 8, kSheetW, kSheetH, 6), kStageWidth, kStageHeight), 8), 0, 0,
            Palette(pal::kNavyDeep, 0.45f));
  Fill(month, RoundRect(kSheetX, kSheetY, kSheetW, kSheetH, 6), Vertical(kSheetY, kSheetY + kSheetH, {Palette(pal::kWhite), Palette(pal::kCream)}));
  Fill(month, RoundRect(kSheetX, kSheetY, kSheetW, 84, 6), Vertical(kSheetY, kSheetY + 84, {Palette(pal::kCoral), Palette(pal::kCoralDeep)}));
  // Six binder holes, 44 apart, from 40 to 260 on a sheet 300 wide, which leaves 40 at both ends.
  for (int i = 0; i < 6; ++i) Fill(month, Circle(kSheetX + 40 + i * 44, kSheetY + 10, 5), Palette(pal::kNavyDeep));
  DrawText(month, "7月", kSheetX + 24, kSheetY + 22, {.size = 44, .color = Palette(pal::kCream), .shadow = Palette(0x7A2A1C, 0.6f)});
  DrawText(month, "JULY", kSheetX + kSheetW - 24, kSheetY + 44, {.size = 22, .color = Palette(pal::kCream), .align = Align::kRight});
  p.AddBackground("7/", std::move(month));
  // Indexed by Weekday, so it must begin with Sunday: the 1st gives 5 (Friday), the 2nd gives 6
  // (Saturday), the 3rd gives (2 + 5) % 7 = 0 (Sunday).
  static const char* const kDays[] = {"日", "月", "火", "水", "木", "金", "土"};
  for (int day = 1; day <= 31; ++day) {
    Raster d(kSheetW - 40, 236);
    const int wd = Weekday(day);
    const Color ink = wd == 0 ? Palette(pal::kCoralDeep) : wd == 6 ? Palette(pal::kSea) : Palette(pal::kNavy);
    // The printed number drops the leading zero, "07" becoming "7", while the layer's name below
    // keeps both digits.
    DrawText(d, TwoDigits(day).substr(day < 10 ? 1 : 0), d.Width() / 2, 4, {.size = 150, .color = ink, .align = Align::kCenter});
    DrawText(d, std::string("（") + kDays[wd] + "）", d.Width() / 2, 196, {.size = 24, .color = ink, .align = Align::kCenter});
    // The 15th is the one day visible at first. The raster of 260 by 236 ends at y = 64 + 100 +
    // 236 = 400, within the sheet's lower edge at 416.
    p.Add({.name = TwoDigits(day), .left = kSheetX + 20, .top = kSheetY + 100, .pixels = std::move(d), .hidden = day != 15});
  }
  sink("SYSTEM", "CALENDAR", p);
}

Raster NoticeCard() {
  Raster r(kStageWidth, kStageHeight);
  Fill(r, Rect(0, 0, kStageWidth, kStageHeight), Vertical(0, kStageHeight, {Palette(pal::kCream), Palette(pal::kWhite), Palette(pal::kCream)}));
  const float cx = 320, cy = 168;
  // A disc of 62 with a white one of 54 on top leaves a ring 8 wide; the order matters, as the
  // second covers the first.
  Fill(r, Circle(cx, cy, 62), Palette(pal::kSea));
  Fill(r, Circle(cx, cy, 54), Palette(pal::kWhite));
  Stroke(r, Circle(cx, cy, 48), 2, Palette(pal::kSea));
  DrawText(r, "全年齢", static_cast<int>(cx), static_cast<int>(cy - 26), {.size = 26, .color = Palette(pal::kSea), .align = Align::kCenter});
  DrawText(r, "ALL AGES", static_cast<int>(cx), static_cast<int>(cy + 6), {.size = 14, .color = Palette(pal::kNavy), .align = Align::kCenter});
  const TextStyle line{.size = 18, .color = Palette(pal::kInk), .align = Align::kCenter};
  DrawText(r, "この物語はフィクションです。", 320, 276, line);
  DrawText(r, "登場する人物・団体・地名などはすべて架空のものです。", 320, 306, line);
  DrawText(r, "Orvane デモタイトル　非売品", 320, 360, {.size = 14, .color = Palette(pal::kSlate), .align = Align::kCenter});
  return r;
}

Raster MakerLogo() {
  Raster r(kStageWidth, kStageHeight);
  Fill(r, Rect(0, 0, kStageWidth, kStageHeight), Radial(320, 200, 420, {Palette(pal::kNavyLight), Palette(pal::kNavyDeep)}));
  const float cx = 320, cy = 176;
  // A star over a lighthouse lamp: the maker's mark.
  Fill(r, Circle(cx, cy, 70), Radial(cx, cy, 70, {Palette(pal::kGold, 0.45f), Palette(pal::kGold, 0)}));
  std::vector<Point> star;
  for (int i = 0; i < 10; ++i) {
    // Starts at a quarter turn back, which is straight up as y grows downwards, and goes on by a
    // tenth of a turn. Even points lie at radius 40 and odd ones at 16, so the five tips alternate
    // with the notches; the first tip is (320, 136).
    const float a = -1.5708f + i * 0.6283f, rad = i % 2 ? 16.0f : 40.0f;
    star.push_back({cx + rad * std::cos(a), cy + rad * std::sin(a)});
  }
  Fill(r, Polygon(star), Vertical(cy - 40, cy + 40, {Palette(pal::kCream), Palette(pal::kGold)}));
  // The tower widens from 20 at the top to 32 at the foot. The band drawn next is 26 wide, which
  // is the tower's width at the band's lower edge.
  Fill(r, Polygon({{cx - 10, cy + 44}, {cx + 10, cy + 44}, {cx + 16, cy + 96}, {cx - 16, cy + 96}}), Palette(pal::kCream));
  Fill(r, Rect(cx - 13, cy + 62, 26, 8), Palette(pal::kCoral));
  DrawText(r, demo::kMaker, 320, 292, {.size = 48, .color = Palette(pal::kCream), .shadow = Palette(pal::kNavyDeep, 0.8f), .align = Align::kCenter});
  DrawText(r, "T  A  L  M  I  N  A", 320, 356, {.size = 18, .color = Palette(pal::kGold), .align = Align::kCenter});
  return r;
}

// Both cards fill the stage in one picture; the notice is visible first and the maker's logo waits
// hidden above it.
void MakeLogo(const PictureSink& sink) {
  Picture p(kStageWidth, kStageHeight);
  p.AddBackground("ビデ倫", NoticeCard());
  p.AddBackground("タルミナ", MakerLogo()).hidden = true;
  sink("LOGO", "LOGO", p);
}

}  // namespace

// The calls share no state, so their order decides just the order in which the sink receives the
// pictures. Each Picture is local to its function: the sink must write or copy what it needs
// before it returns.
void MakeSystemPictures(const PictureSink& sink) {
  MakeText(sink);
  MakeWait(sink);
  MakeNote(sink);
  MakeStart(sink);
  MakeMenu(sink);
  MakeSaveLoad(sink);
  MakeSettings(sink);
  MakeHistory(sink);
  MakeCalendar(sink);
  MakeLogo(sink);
}

}  // namespace mkdemo
