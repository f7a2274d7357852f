// The device wrappers: the forwarding rule, the one owned reference, and the
// creation functions when a component library is missing.
#include <gtest/gtest.h>

#include "engine/devices/device_creation.h"
#include "engine/devices/direct_draw.h"
#include "engine/devices/direct_sound.h"
#include "engine/devices/direct_sound_buffer.h"
#include "engine/devices/wm_audio_read_callback.h"
#include "engine/devices/wm_audio_reader.h"
#include "support/temp_directory.h"

namespace {

// A buffer object that counts its references and records the last volume it was given.
class CountingBuffer final : public IDirectSoundBuffer {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The counter only moves and nothing is deleted at zero, so a test can keep this object on the
  // stack and still read references after a wrapper has let go of it.
  ULONG AddRef() override { return static_cast<ULONG>(++references); }
  ULONG Release() override { return static_cast<ULONG>(--references); }
  HRESULT GetCurrentPosition(LPDWORD, LPDWORD) override { return S_OK; }
  HRESULT GetVolume(LPLONG volume) override {
    *volume = lastVolume;
    return S_OK;
  }
  // S_FALSE is a success code other than S_OK, so a wrapper that answered S_OK by itself would be
  // noticed.
  HRESULT GetStatus(LPDWORD) override { return S_FALSE; }
  HRESULT Lock(DWORD, DWORD, LPVOID*, LPDWORD, LPVOID*, LPDWORD, DWORD) override { return S_OK; }
  HRESULT Play(DWORD, DWORD, DWORD) override { return S_OK; }
  HRESULT SetFormat(LPCWAVEFORMATEX) override { return S_OK; }
  // Keeps the level for GetVolume and answers a value unlike S_OK, S_FALSE and the E_ codes, which
  // lets a test tell a forwarded result from one made up in the wrapper.
  HRESULT SetVolume(LONG volume) override {
    lastVolume = volume;
    return 7;  // passed back unchanged
  }
  HRESULT Stop() override { return S_OK; }
  HRESULT Unlock(LPVOID, DWORD, LPVOID, DWORD) override { return S_OK; }

  // Starts at 1, the count a COM object has when its creator receives it.
  int references = 1;
  LONG lastVolume = 0;
};

// With nothing attached there is no object to ask, so the forwarding methods answer E_POINTER,
// while AddRef and Release, which return a count and not an HRESULT, answer 0.
TEST(DeviceWrappers, EmptyWrappersAnswerEPointer) {
  VRN::CDirectDraw directDraw;
  VRN::CDirectSound sound;
  VRN::CDirectSoundBuffer buffer;
  VRN::CWMAudioReader reader;
  VRN::CWMAudioReadCallback callback;
  DDSURFACEDESC mode{};
  DWORD status = 0;
  LONG volume = 0;
  WAVEFORMATEX format{};
  LPDIRECTSOUNDBUFFER created = nullptr;
  void* object = nullptr;
  const HRESULT results[] = {
      directDraw.GetDisplayMode(&mode),
      directDraw.SetDisplayMode(640, 480, 16),
      directDraw.RestoreDisplayMode(),
      directDraw.SetCooperativeLevel(nullptr, DDSCL_NORMAL),
      sound.SetCooperativeLevel(nullptr, 2),
      sound.CreateSoundBuffer(nullptr, &created, nullptr),
      buffer.GetStatus(&status),
      buffer.SetVolume(-100),
      buffer.GetVolume(&volume),
      buffer.Play(0, 0, DSBPLAY_LOOPING),
      buffer.Stop(),
      reader.Start(),
      reader.Seek(0),
      reader.GetOutputFormat(&format, sizeof format),
      callback.OnSample(nullptr, 0, 0),
      callback.OnStatus(WMT_EOF, S_OK, nullptr),
      sound.QueryInterface(IID_IUnknown, &object),
  };
  for (const HRESULT result : results) EXPECT_EQ(result, E_POINTER);
  EXPECT_EQ(sound.AddRef(), 0u);
  EXPECT_EQ(sound.Release(), 0u);
  EXPECT_EQ(created, nullptr);
}

TEST(DeviceWrappers, ForwardsArgumentsAndResults) {
  CountingBuffer target;
  VRN::CDirectSoundBuffer buffer;
  // Attach with one argument takes over a reference that already exists and adds none: the count
  // is still 1 here, which is why the AddRef below answers 2.
  buffer.Attach(&target);
  EXPECT_EQ(buffer.SetVolume(-1234), 7);
  EXPECT_EQ(target.lastVolume, -1234);
  LONG volume = 0;
  EXPECT_EQ(buffer.GetVolume(&volume), S_OK);
  EXPECT_EQ(volume, -1234);
  EXPECT_EQ(buffer.GetStatus(nullptr), S_FALSE);
  EXPECT_EQ(buffer.AddRef(), 2u);
  EXPECT_EQ(target.references, 2);
  buffer.Release();
}

TEST(DeviceWrappers, ReleaseGivesUpTheOneReferenceOnce) {
  CountingBuffer target;
  // One reference is for the wrapper and one stands for another holder, so a release too many
  // would show as 0 at the end.
  target.references = 2;
  {
    VRN::CDirectSoundBuffer buffer;
    buffer.Attach(&target);
    EXPECT_EQ(buffer.Release(), 1u);
    EXPECT_TRUE(buffer.IsEmpty());
    // The first Release emptied the wrapper, so this one has nothing to forward: it answers 0 and
    // the target's count stays at 1.
    EXPECT_EQ(buffer.Release(), 0u);
    EXPECT_EQ(buffer.SetVolume(0), E_POINTER);
  }
  EXPECT_EQ(target.references, 1);  // nothing more released by the destructor
}

// Traces the count through two lifetimes: 2 falls to 1 when the owning wrapper ends, and stays 1
// when the borrowing one does.
TEST(DeviceWrappers, DestructorReleasesOnlyWhatItOwns) {
  CountingBuffer target;
  target.references = 2;
  {
    VRN::CDirectSoundBuffer owned;
    owned.Attach(&target);
  }
  EXPECT_EQ(target.references, 1);
  {
    VRN::CDirectSoundBuffer borrowed;
    // The second argument 0 says that no reference comes with the pointer, so the destructor must
    // not give one back.
    borrowed.Attach(&target, 0);
  }
  EXPECT_EQ(target.references, 1);
}

TEST(DeviceWrappers, AWrapperNeverForwardsToItself) {
  VRN::CDirectSoundBuffer buffer;
  // Attached to itself, a forwarded call would come back to the same method without end. The
  // wrapper answers E_NOTIMPL instead, which also sets this case apart from the E_POINTER of an
  // empty one. The 0 keeps the destructor from releasing through itself.
  buffer.Attach(static_cast<IDirectSoundBuffer*>(&buffer), 0);
  EXPECT_EQ(buffer.SetVolume(0), E_NOTIMPL);
  EXPECT_EQ(buffer.Stop(), E_NOTIMPL);
  EXPECT_EQ(buffer.AddRef(), 0u);
}

TEST(DeviceCreation, MissingLibrariesGiveEUnexpected) {
  // The guard names the libraries that are to count as missing; each creation function then
  // answers E_UNEXPECTED.
  test::EnvironmentGuard missing("ORVANE_MISSING_MODULES", "DSOUND.DLL, WMAUDSDK.DLL, DDRAW.DLL");
  LPDIRECTSOUND sound = nullptr;
  EXPECT_EQ(VRN::CreateDirectSound(nullptr, &sound, nullptr), E_UNEXPECTED);
  EXPECT_EQ(sound, nullptr);
  LPDIRECTDRAW directDraw = nullptr;
  EXPECT_EQ(VRN::CreateDirectDraw(nullptr, &directDraw, nullptr), E_UNEXPECTED);
  IWMAudioReader* reader = nullptr;
  EXPECT_EQ(VRN::CreateWMAudioReader(u"C:\\A.WMA", nullptr, &reader, nullptr), E_UNEXPECTED);

  // Every later call on the empty device fails quietly.
  VRN::CDirectSound device;
  // Attaching the null pointer left by the failed creation keeps the wrapper empty, so a caller
  // may attach without checking first.
  device.Attach(sound);
  EXPECT_EQ(device.SetCooperativeLevel(nullptr, DSSCL_PRIORITY), E_POINTER);
}

TEST(DeviceCreation, CreatesTheSoundDeviceThroughItsLibrary) {
  VRN::CDirectSound device;
  LPDIRECTSOUND sound = nullptr;
  // ASSERT ends the test here on failure, because the calls below need a real device.
  ASSERT_EQ(VRN::CreateDirectSound(nullptr, &sound, nullptr), DS_OK);
  device.Attach(sound);
  EXPECT_EQ(device.SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
  // The library's own load was freed again: no holder keeps it here.
  EXPECT_EQ(GetModuleHandleA("DSOUND.DLL"), nullptr);
}

}  // namespace
