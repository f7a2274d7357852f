// A node of the layer tree: up to three bitmaps (image, mask, coverage), a
// position inside its parent, visibility, opacity, a blend kernel and children
// drawn bottom first. A layer whose image has pixels is a surface that its
// children are painted into; one without pixels is a group that passes its
// children on to the nearest surface above it.
//
// Every layer is also a window handler. All layer state belongs to the thread
// of the layer's window: a public operation called on another thread is sent
// there as a blocking layer message and runs there.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <vector>

#include "engine/graphics/blend_kernels.h"
#include "engine/graphics/dib_bitmap.h"
#include "engine/layers/layer_call.h"
#include "engine/window/window_handler.h"

namespace VRN {

// Names for the on/off arguments of the layer calls. The trailing three of most
// calls say whether the change is recomposed, marked for the window and flushed
// to it now or left to a later call: Show(kShown, kNow) shows a layer and does
// all three at once.
enum Visibility : int { kHidden = 0, kShown = 1 };
enum Switch : int { kOff = 0, kOn = 1 };  // a button's hot, pressed, checked or disabled look
enum Update : int { kLater = 0, kNow = 1 };

class CLayerControl : public CWindowHandler {
 public:
  // The private window message that carries a layer operation to the window thread.
  static constexpr UINT kLayerMessage = 0x7501;

  // Operation codes of the layer message (its wParam).
  enum Operation : WPARAM {
    kAddLayer = 0,
    kDetachLayer = 2,
    kSwap = 7,
    kSetFlags = 12,
    kMove = 13,
    kRecompose = 14,
    kInvalidate = 15,
    kFlush = 16,
    kCreateImage = 17,
    kLoadLayer = 20,
  };

  // Bits of the flags.
  enum Flag : int {
    kVisible = 1,
    kKeepsCoverage = 8,
    kComposes = 64,
  };

  // A child named by a value below this is an index; from here up, the address of its name.
  static constexpr INT_PTR kFirstChildName = 65536;

  CLayerControl();
  ~CLayerControl() override;

  // Tree.
  void AddLayer(CLayerControl* child);
  void DetachLayer();
  void Swap(CLayerControl* other);
  CLayerControl* GetParentLayer() const;
  int GetChildCount() const;

  // Children by index (bottom first) or by name (exact bytes); -1 when unknown.
  int FindChild(LPCSTR name) const;
  CLayerControl* GetChild(int index) const;
  int IsChildVisible(INT_PTR child) const;
  int ShowChild(INT_PTR child, int recompose, int mark, int flush);
  int HideChild(INT_PTR child, int recompose, int mark, int flush);
  // Bit i of mask is the wanted visibility of child i.
  int SetChildVisibility(DWORD mask, int recompose, int mark, int flush);

  // Own properties.
  int GetFlags() const { return flags; }
  int SetFlags(int newFlags);
  int ChangeFlags(int set, int clear);
  int IsVisible() const { return (flags & kVisible) != 0; }
  int Show(int visible, int refresh, int mark, int flush);
  int Show(int visible, Update update) { return Show(visible, update, update, update); }
  BYTE GetOpacity() const { return opacity; }
  int SetOpacity(BYTE newOpacity, int refresh, int mark, int flush);
  BlendKernel GetKernel() const { return kernel; }
  int Move(int x, int y, int refresh, int mark, int flush);
  POINT GetPosition() const;
  LPCSTR GetName() const { return name; }
  // Names a layer that no PSD layer names (exact bytes, cut to fit).
  void SetName(LPCSTR newName);
  int GetGroup() const { return group; }
  void SetGroup(int newGroup) { group = newGroup; }
  DWORD GetOwnerThread() const { return ownerThread; }

  virtual CDIBitmap* GetImage();
  virtual CDIBitmap* GetMask();
  virtual CDIBitmap* GetCoverage();

  // The translation from `from`'s coordinates to `to`'s, summed along both
  // paths up to the first pair of siblings; 1 when the two share a tree.
  static int GetOffset(const CLayerControl* from, const CLayerControl* to, int* x, int* y);

  // Images. A size without a bit count makes a group of that size.
  int CreateImage(int width, int height, WORD bitCount);
  // Fills this layer from one layer of a PSD document of size bytes: `layer` is
  // an index, the address of a layer name (PsdSelector) or PSD_NONE for the
  // merged image.
  int LoadLayer(const void* psd, std::size_t size, INT_PTR layer);

  // Refresh. A null rectangle is the whole image; mark 0 recomposes without
  // recording a dirty region; flush 1 flushes at once.
  virtual int Invalidate(const RECT* rect, int mark, int flush);
  int Recompose(const RECT* rect, int mark, int flush);
  int Flush(int mark, int flush);
  int MarkDirty(const RECT* rect, int flush);

  // Hides (invalidating the old area), re-enables without notification, drops
  // image and mask and restores the default flags, opacity and kernel; the
  // name, group and owner thread stay.
  void Reset();

  void OnEnable() override;
  void OnDisable() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Runs a layer operation that arrived in a layer message on the window thread.
  virtual LRESULT Dispatch(WPARAM code, LPARAM block);
  using CWindowHandler::Dispatch;

  // The base refresh of a layer, which subclasses that override Invalidate call
  // for their own drawing.
  int InvalidateLayer(const RECT* rect, int mark, int flush);

  // The layer is bound to the window of another thread than the caller's: its
  // operations must run there.
  bool IsForeignThread() const;
  // Sends the operation with its arguments to the window thread under the
  // operation's code and answers its result once it ran there. A subclass
  // carries its own operations the same way.
  template <class Class, class Result, class... Params, class... Args>
  LRESULT CallOnOwnerThread(WPARAM code, Result (Class::*operation)(Params...), Args... args) {
    LayerCall<Class, Result, Params...> call(static_cast<Class*>(this), operation, args...);
    return SendLayerCall(code, call);
  }

  char name[256];
  int group = 0;
  DWORD ownerThread = 0;
  HRGN dirty = nullptr;
  CDIBitmap image;
  CDIBitmap mask;
  CDIBitmap coverage;
  // Written by the window thread's input (a button's state) and read by the
  // scenarios that poll it.
  std::atomic<int> flags = kComposes;
  BYTE opacity = 255;
  BlendKernel kernel = BlendNormal;

 private:
  LRESULT SendLayerCall(WPARAM code, LayerCallHead& call);

  // Tree.
  CLayerControl* GetNewestChild() const;
  void Relink(const std::vector<CLayerControl*>& children);
  std::vector<CLayerControl*> GetChildren() const;
  void UnlinkLayer();
  int ResolveChild(INT_PTR child) const;
  int SetChildVisible(INT_PTR child, bool visible, int recompose, int mark, int flush);

  // Geometry: the image rectangle in own coordinates, and in the parent's.
  int IsSurface();
  RECT GetBounds();
  RECT GetRectInParent();
  CLayerControl* GetRoot();
  CLayerControl* FindSurface();

  // Recomposition.
  bool Compose(RECT& area);
  void MarkStale(const RECT& area);
  void ComposeStale();
  bool DrawChildren(CLayerControl* surface, const RECT& rect, POINT offset, bool& first);
  bool DrawGroup(CLayerControl* group, CLayerControl* surface, const RECT& rect, POINT offset, bool& first);
  bool DrawChild(CLayerControl* child, CLayerControl* surface, RECT rect, POINT offset, bool first);
  void AddCoverage(CLayerControl* child, POINT at, POINT from, int width, int height);
  bool IsDirty() const;
  int FlushRoot();

  // Move.
  void ClipToRoot(RECT& rect);
  int RecomposeMoved(const RECT& before, const RECT& after, int mark);

  CLayerControl* parentLayer_ = nullptr;
  CLayerControl* olderSibling_ = nullptr;
  CLayerControl* newerSibling_ = nullptr;
  CLayerControl* firstChild_ = nullptr;
  // Own coordinates: where the image no longer shows its children's visibility.
  RECT stale_{};
};

}  // namespace VRN
