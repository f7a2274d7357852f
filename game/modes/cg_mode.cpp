/*
 * Runs one heroine's gallery as pages of thumbnails, with a full view of each picture that has
 * been seen. SetUp builds the screen hidden, Body shows it and polls until a cancel input or the
 * back button, and Finish takes it off the stage. ShowGalleryPage is where page_ changes.
 * GalleryEntryAt turns a thumbnail position into a table index, and that index also selects the
 * picture's seen flag.
 */
#include "game/modes/cg_mode.h"

#include "game/modes/screen.h"
#include "game/runtime/game_state.h"
#include "game/runtime/stage.h"

namespace {

constexpr StateMasks kPushMasks{1, 2, 2, 4, 1};
constexpr StateMasks kSeenMasks{2, 4, 4, 2, 0};
constexpr StateMasks kLockedMasks{1, 1, 1, 1, 0};

}  // namespace

void CCGMode::SetUp() {
  DiscardScreenInput();
  // Part layers mean that the screen was built before, so a second call stops here instead of
  // adding the buttons and the layer again.
  if (screen_.GetPartLayerCount() > 0) return;
  const ScreenPicture picture("CGMODE", "CGMODE");
  if (picture) screen_.LoadPSD(picture.psd, static_cast<std::size_t>(picture.size), 0, 1);
  MakeScreenButton(back_, screen_, picture, "戻る", kPushMasks);
  MakeScreenButton(previous_, screen_, picture, "前へ", kPushMasks);
  MakeScreenButton(next_, screen_, picture, "次へ", kPushMasks);
  screen_.Show(VRN::kHidden, VRN::kLater);
  GetStage().viewport.AddLayer(&screen_);
}

int CCGMode::Body() {
  screen_.Show(VRN::kShown, VRN::kNow);
  ShowGalleryPage(page_);
  while (!TakeCancel()) {
    const int hot = FirstHot(thumbnails_);
    // The highlight moves over the page's thumbnails only, not the empty places of a last page.
    if (const int target = MoveHot(TakeNavigation(), hot, ThumbnailsOnPage()); target != hot)
      SetOnlyHot(thumbnails_, target);
    if (back_.WaitClick(0)) return 0;
    // Next needs no range check here, because ShowGalleryPage keeps the current page when the
    // requested one has no entries.
    if (previous_.WaitClick(0) && page_ > 0) ShowGalleryPage(page_ - 1);
    if (next_.WaitClick(0)) ShowGalleryPage(page_ + 1);
    if (const int t = FirstClicked(thumbnails_); t >= 0) {
      // A position without an entry does nothing.
      if (const int entry = GalleryEntryAt(heroine_, page_, t); entry >= 0) ViewEntry(entry);
    }
    if (Wait(kWaitSlice)) Exit(0);
  }
  return 0;
}

int CCGMode::ShowGalleryPage(int page) {
  screen_.Disable();
  if (HasGalleryPage(heroine_, page)) {
    page_ = page;
    MakeThumbnails(page);
  }
  // Both buttons are set from page_, which may not be the page asked for. On page 0 this asks
  // about page -1, which is missing as long as no table row carries that number.
  previous_.SetDisabled(!HasGalleryPage(heroine_, page_ - 1), VRN::kNow, VRN::kNow, VRN::kNow);
  next_.SetDisabled(!HasGalleryPage(heroine_, page_ + 1), VRN::kNow, VRN::kNow, VRN::kNow);
  screen_.Enable();
  return page_;
}

int CCGMode::ThumbnailsOnPage() const {
  // Positions fill from 0 without holes, so the first missing one ends the count: with four
  // entries, positions 0 to 3 succeed and 4 stops it.
  int count = 0;
  while (count < kThumbnails && GalleryEntryAt(heroine_, page_, count) >= 0) ++count;
  return count;
}

void CCGMode::MakeThumbnails(int page) {
  // The page must have an entry, or the index would be -1; ShowGalleryPage checks that first. The
  // first entry names the picture that holds the thumbnails of the whole page.
  const demo::GalleryEntry& first = demo::kGalleryTable[GalleryEntryAt(heroine_, page, 0)];
  const ScreenPicture picture(first.pagePicture, "CGMODE");
  for (VRN::CLayerControlButton& thumbnail : thumbnails_) thumbnail.Clear();
  const SystemData& system = GetGameState().system;
  for (int t = 0; t < kThumbnails; ++t) {
    const int entry = GalleryEntryAt(heroine_, page, t);
    if (entry < 0) continue;
    VRN::CLayerControlButton& thumbnail = thumbnails_[t];
    // The flags share the table's index, so moving a table row changes which flag its picture
    // reads.
    const bool seen = system.gallerySeen[entry] != 0;
    if (!MakeScreenButton(thumbnail, screen_, picture, demo::kGalleryTable[entry].thumbnail,
                          seen ? kSeenMasks : kLockedMasks))
      continue;
    // A picture the story has not shown stays locked.
    if (!seen) thumbnail.Disable();
  }
  screen_.Invalidate(nullptr, 1, 1);
}

void CCGMode::ViewEntry(int entry) {
  const demo::GalleryEntry& item = demo::kGalleryTable[entry];
  screen_.Disable();
  const ScreenPicture picture(item.file, item.kindDirectory);
  VRN::CLayerControlAnimator view;
  screen_.AddLayer(&view);
  AddChild(&view);
  view.Show(VRN::kHidden, VRN::kLater);
  if (picture)
    view.LoadLayer(picture.psd, static_cast<std::size_t>(picture.size),
                   item.layer[0] ? VRN::PsdSelector(item.layer) : VRN::PSD_NONE);
  view.animationKind = VRN::CLayerControlAnimator::kRevealRows;
  view.Show(VRN::kShown, VRN::kNow);
  WaitForDismissal();
  // Hidden the same way, so that the page comes back row by row.
  view.Show(VRN::kHidden, VRN::kNow);
  // The view is a local object, so it has to leave the screen before this function returns.
  view.DetachLayer();
  view.Reset();
  VRN::CWindowHandlerUserInputPoller& poller = GetStage().inputPoller;
  // Input left over from closing the picture is dropped, so that it does not act on the
  // thumbnails.
  poller.WaitConfirm(0, 1);
  poller.WaitNavigation(0, 1);
  screen_.Enable();
}

void CCGMode::WaitForDismissal() {
  VRN::CWindowHandlerUserInputPoller& poller = GetStage().inputPoller;
  poller.WaitConfirm(0, 1);
  poller.WaitNavigation(0, 1);
  while (!IsSkipRequested()) {
    if (poller.WaitConfirm(0, 1) || poller.WaitCancel(0, 1)) return;
    if (Wait(kWaitSlice)) return;
  }
}

void CCGMode::Finish() {
  screen_.Show(VRN::kHidden, VRN::kNow);
  screen_.DetachLayer();
  for (VRN::CLayerControlButton* button : {&back_, &previous_, &next_}) RemoveScreenButton(*button);
  for (VRN::CLayerControlButton& thumbnail : thumbnails_) RemoveScreenButton(thumbnail);
  DiscardScreenInput();
}

int GalleryEntryAt(int heroine, int page, int t) {
  int found = 0;
  for (const demo::GalleryEntry* entry = demo::kGalleryTable; entry->matchFile; ++entry) {
    if (entry->heroine != heroine || entry->page != page) continue;
    // Only matching rows are counted: t = 2 passes two of them and returns the third. A negative t
    // never equals the count and ends in -1.
    if (found++ == t) return static_cast<int>(entry - demo::kGalleryTable);
  }
  return -1;
}

bool HasGalleryPage(int heroine, int page) { return GalleryEntryAt(heroine, page, 0) >= 0; }
