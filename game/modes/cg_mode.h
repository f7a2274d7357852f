#pragma once

#include "demo/gallery_table.h"
#include "engine/layers/layer_control_button.h"
#include "game/runtime/base_scenario.h"

// The gallery table read as pages: each heroine's entries in table order, at
// most nine to a page.
// The table index of the t-th entry of the heroine's page, or -1.
int GalleryEntryAt(int heroine, int page, int t);
bool HasGalleryPage(int heroine, int page);

// A heroine's gallery pages: nine thumbnails a page, locked until the story
// has shown their picture; a thumbnail opens the full picture.
class CCGMode : public CBaseScenario {
 public:
  static constexpr int kThumbnails = 9;

  CCGMode(VRN::CScenario* parent, int heroine, int page) : CBaseScenario(parent), heroine_(heroine), page_(page) {}
  ~CCGMode() override { Stop(); }

  void SetUp() override;
  int Body() override;
  void Finish() override;

  // Shows the page when the heroine has one; answers the current page.
  int ShowGalleryPage(int page);

 protected:
  void MakeThumbnails(int page);
  int ThumbnailsOnPage() const;
  // Shows the entry's full picture until a confirm or cancel input.
  void ViewEntry(int entry);
  void WaitForDismissal();

  int heroine_;
  int page_;
  VRN::CLayerControlCompositor screen_;
  VRN::CLayerControlButton thumbnails_[kThumbnails];
  VRN::CLayerControlButton back_;
  VRN::CLayerControlButton previous_;
  VRN::CLayerControlButton next_;
};
