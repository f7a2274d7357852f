// Where things lie on the 640 × 480 stage. The message text is a grid of 44
// cells of 12 pixels and 3 lines of 36 pixels; the choice buttons lie over
// those lines; everything else is placed to look right.
#pragma once

namespace demo::layout {

struct Rect {
  int left, top, width, height;
};

inline constexpr int kStageWidth = 640;
inline constexpr int kStageHeight = 480;

// Message window ("TEXT").
inline constexpr Rect kWindow{20, 326, 600, 146};
inline constexpr int kCellWidth = 12;
inline constexpr int kLinePitch = 36;
inline constexpr int kLineCells = 44;
inline constexpr int kPageLines = 3;
inline constexpr Rect kMessageText{56, 344, kCellWidth * kLineCells, kLinePitch * kPageLines};
inline constexpr int kInkShadow = 2;  // the shadow ink lies this far right and down
inline constexpr Rect kNamePlate{30, 290, 236, 44};
inline constexpr Rect kNameText{46, 299, 216, 26};  // one line of 24-pixel glyphs, 18 cells
inline constexpr Rect kChoice{34, 344, 558, kLinePitch};  // the first; the others follow a line pitch below
inline constexpr Rect kDebugPanel{8, 8, 360, 40};
inline constexpr Rect kDebugText{16, 16, 344, 24};  // 16-pixel default font

inline constexpr Rect kAutoMark{540, 314, 64, 22};  // over the window's top edge, right

// Wait dialog ("WAIT").
inline constexpr Rect kWaitPanel{396, 14, 230, 44};
inline constexpr Rect kWaitText{432, 22, 176, 28};

// Notes over the stage ("NOTE"): quick save and quick load.
inline constexpr Rect kNotePanel{200, 20, 240, 36};

// Start menu ("START"): six buttons one below the other.
inline constexpr Rect kStartButton{404, 218, 196, 38};
inline constexpr int kStartPitch = 42;

// In-game menu ("MENU").
inline constexpr Rect kMenuPanel{424, 40, 196, 418};
inline constexpr Rect kMenuButton{440, 96, 164, 36};
inline constexpr int kMenuPitch = 44;

// Save/load screen ("SAVELOAD").
inline constexpr Rect kSlotBar{92, 104, 456, 56};
inline constexpr int kSlotPitch = 64;
inline constexpr Rect kSlotText{120, 116, 416, 32};  // 24-pixel origin, 16-pixel font, 52 cells of 8
inline constexpr Rect kPageTab{452, 60, 44, 34};
inline constexpr int kPageTabPitch = 50;
inline constexpr Rect kSaveLoadBack{480, 428, 132, 38};
inline constexpr Rect kTitleFrame{28, 22, 260, 64};

// Settings ("SYSTEM", "SYSTEM1" … "SYSTEM5").
inline constexpr Rect kSettingLabel{44, 100, 150, 40};
inline constexpr int kSettingPitch = 58;
inline constexpr int kOptionLeft = 216;
inline constexpr Rect kSettingOk{300, 412, 140, 40};
inline constexpr Rect kSettingCancel{456, 412, 140, 40};

// Gallery ("CGMENU", "CGMODE" and its pages).
inline constexpr Rect kHeroineCard{38, 118, 132, 250};
inline constexpr int kHeroinePitch = 144;
inline constexpr Rect kThumb{40, 74, 144, 108};
inline constexpr int kThumbPitchX = 160;
inline constexpr int kThumbPitchY = 122;
inline constexpr Rect kGalleryBack{516, 416, 108, 40};
inline constexpr Rect kGalleryPrev{516, 304, 108, 40};
inline constexpr Rect kGalleryNext{516, 352, 108, 40};

// Sound room ("SOUND", "SOUND1", "SOUND2"): two columns of eleven tracks.
inline constexpr Rect kTrack{36, 84, 276, 28};
inline constexpr int kTrackPitch = 30;
inline constexpr int kTrackColumnPitch = 294;
inline constexpr Rect kSoundBack{500, 432, 120, 38};

}  // namespace demo::layout
