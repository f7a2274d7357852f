// Filling a layer from one layer of a PSD document: its colours, its
// transparency as the mask, its name, its blend mode and its opacity.
#include <cstring>

#include "engine/files/picture_report.h"
#include "engine/files/psd.h"
#include "engine/graphics/blend_tables.h"
#include "engine/layers/blend_mode_keys.h"
#include "engine/layers/layer_control.h"

namespace VRN {
namespace {

bool IsLayerName(INT_PTR layer) { return layer < -32768 || layer > 32767; }

// A layer that is there with pixels to show, or the merged image of a document:
// when such a picture does not load, its bytes are damaged.
void ReportIfDamaged(const void* psd, std::size_t size, INT_PTR layer) {
  if (!psd || size == 0) return;
  if (layer == PSD_NONE) return ReportUndecodedLayer(psd, "");
  const int index = IsLayerName(layer) ? PsdFindLayer(psd, size, reinterpret_cast<const char*>(layer))
                                       : static_cast<int>(layer);
  PsdLayerInfo record;
  if (index == PSD_NONE || !PsdGetLayerInfo(psd, size, &record, index)) return;
  if (record.width > 0 && record.height > 0 && record.channelCount > 0) ReportUndecodedLayer(psd, record.name);
}

}  // namespace

int CLayerControl::LoadLayer(const void* psd, std::size_t size, INT_PTR layer) {
  if (IsForeignThread())
    return static_cast<int>(CallOnOwnerThread(kLoadLayer, &CLayerControl::LoadLayer, psd, size, layer));
  Reset();
  CDIBitmap* picture = GetImage();
  if (!picture->LoadImage(1, psd, size, layer, PSD_NONE, 0, 0, 0)) {
    Reset();
    ReportIfDamaged(psd, size, layer);
    return 0;
  }
  CDIBitmap* transparency = GetMask();
  if (layer != PSD_NONE && transparency->LoadImage(1, psd, size, layer, -1, 0, 0, 0) &&
      (transparency->GetBitCount() != 8 || transparency->GetWidth() != picture->GetWidth() ||
       transparency->GetHeight() != picture->GetHeight()))
    transparency->Destroy();  // a mask that does not fit the picture is no mask

  const int index = IsLayerName(layer) ? PsdFindLayer(psd, size, reinterpret_cast<const char*>(layer))
                                       : static_cast<int>(layer);
  PsdLayerInfo record;
  if (index != PSD_NONE && PsdGetLayerInfo(psd, size, &record, index)) {
    std::memcpy(name, record.name, sizeof name - 1);
    name[sizeof name - 1] = '\0';
    const BlendKernel chosen = BlendKernelForKey(record.blendMode);
    if (chosen != kernel) {
      kernel = chosen;
      Invalidate(nullptr, 1, 1);
    }
    if (record.opacity != 255 && transparency->IsValid())
      transparency->MapTableRow(transparency, record.opacity, &MultiplyTable[0][0], 0, 0, 0, 0,
                                transparency->GetWidth(), transparency->GetHeight());
  }
  MarkDirty(nullptr, 1);
  return 1;
}

}  // namespace VRN
