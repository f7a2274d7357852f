// The viewport on the window: its paint shows the picture displaced by the
// root's position, and layer operations called on another thread run on the
// window thread and return once the window shows their effect.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "layer_stage.h"

namespace VRN {
namespace {

using layertest::MakeSolid;
using layertest::Stage;

// Pixels are stored row by row from the top. The index is not checked, so x and y must lie inside
// the surface.
std::uint32_t Shown(const backend::headless::SurfaceRecord& surface, int x, int y) {
  return surface.pixels[static_cast<std::size_t>(y) * surface.width + x];
}

// The surface holds red in the high byte, the reverse of COLORREF: RGB(200, 0, 0) is read back as
// 0xC80000 and RGB(0, 0, 160) as 0x0000A0.
constexpr std::uint32_t kRedPixel = 0xC80000, kBluePixel = 0x0000A0;

// Records the threads that drew it.
class WatchedLayer : public CLayerControl {
 public:
  // Whoever asks for the picture counts as drawing it, and the last caller's thread replaces the
  // one before.
  CDIBitmap* GetImage() override {
    drawnOn = GetCurrentThreadId();
    return CLayerControl::GetImage();
  }
  std::atomic<DWORD> drawnOn{0};
};

TEST(LayerThreads, AMoveFromAnotherThreadReturnsOnceTheWindowWasRepainted) {
  Stage stage(64, 48, true);
  stage.viewport.CreateImage(64, 48, 24);
  WatchedLayer background, sprite;
  stage.viewport.AddLayer(&background);
  stage.viewport.AddLayer(&sprite);
  MakeSolid(background, 64, 48, RGB(0, 0, 160));
  MakeSolid(sprite, 8, 8, RGB(200, 0, 0), 0, 0);
  background.Show(1, 1, 1, 1);
  sprite.Show(1, 1, 1, 1);
  ASSERT_EQ(Shown(*stage.Shown(), 2, 2), kRedPixel);
  // A layer without an owner thread runs its operations on the caller, so the checks below would
  // have nothing to show.
  ASSERT_NE(sprite.GetOwnerThread(), 0u);

  std::atomic<bool> done{false};
  std::uint32_t atNewPlace = 0, atOldPlace = 0;
  int result = -1;
  DWORD scenarioThread = 0;
  std::thread scenario([&] {
    scenarioThread = GetCurrentThreadId();
    result = sprite.Move(40, 30, 1, 1, 1);
    // The surface is read straight after Move returns, still on this thread. Both points must
    // already be right: (44, 34) lies in the sprite's new place and (2, 2) in the one it left.
    const auto shown = stage.Shown();
    atNewPlace = Shown(*shown, 44, 34);
    atOldPlace = Shown(*shown, 2, 2);
    done = true;
  });
  // The move is carried out on the window thread, which is this one. Joining without pumping
  // messages would leave both threads waiting for each other.
  while (!done) {
    Stage::Pump();
    Sleep(1);
  }
  scenario.join();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(atNewPlace, kRedPixel);
  EXPECT_EQ(atOldPlace, kBluePixel);
  EXPECT_EQ(sprite.drawnOn, GetCurrentThreadId()) << "drawn on the window thread";
  EXPECT_NE(sprite.drawnOn, scenarioThread);
}

TEST(LayerThreads, AnUnboundLayerRunsOnTheCallingThread) {
  FillTables();
  WatchedLayer root;
  std::thread other([&] {
    root.CreateImage(4, 4, 24);
    root.Invalidate(nullptr, 1, 0);
  });
  // No messages are pumped here, so the join returns only because the calls did not need another
  // thread.
  other.join();
  EXPECT_EQ(root.GetOwnerThread(), 0u);
  EXPECT_NE(root.drawnOn, GetCurrentThreadId());
}

TEST(Viewport, ADisplacedPictureLeavesBlackWhereItDoesNotReach) {
  Stage stage(64, 48, true);
  stage.viewport.CreateImage(64, 48, 24);
  stage.viewport.GetImage()->Fill(0, 0, 64, 48, RGB(0, 0, 160));
  stage.viewport.GetImage()->Fill(0, 0, 1, 1, RGB(200, 0, 0));
  // The picture's corner goes to (3, 10). The window point (63, 47) therefore shows picture pixel
  // (60, 37), while columns below 3 and rows below 10 get no picture.
  stage.viewport.Move(3, 10, 1, 1, 1);
  const auto shown = stage.Shown();
  ASSERT_TRUE(shown);
  EXPECT_EQ(Shown(*shown, 3, 10), kRedPixel) << "the picture's corner moved with the root";
  EXPECT_EQ(Shown(*shown, 63, 47), kBluePixel);
  EXPECT_EQ(Shown(*shown, 1, 20), 0u) << "left of the picture";
  EXPECT_EQ(Shown(*shown, 30, 5), 0u) << "above the picture";
}

TEST(Viewport, WithoutAPictureThePaintPassesOn) {
  Stage stage(32, 24, true);
  // The viewport has no picture in this test, so the paint has to be completed by the window.
  InvalidateRect(stage.window.GetHandle(), nullptr, FALSE);
  UpdateWindow(stage.window.GetHandle());
  EXPECT_FALSE(stage.UpdateArea()) << "the window's own default paint validated it";
}

}  // namespace
}  // namespace VRN
