// A picture whose layer is there but cannot be decoded (a damaged archive or
// file) is reported once, by the name it was opened under and the layer's name,
// instead of leaving an empty screen that says nothing.
#pragma once

#include <cstddef>

namespace VRN {

// Remembers the name a resource's bytes were opened under (the last few dozen).
void RememberResourceName(const void* data, const char* name);

// The report for a layer of `psd` that did not decode; `layer` is its name, empty
// for the merged image. Each picture and layer is reported once a run.
void ReportUndecodedLayer(const void* psd, const char* layer);

}  // namespace VRN
