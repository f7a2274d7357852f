// The three device libraries stay mapped for the whole run. The device wrappers
// load and resolve them by themselves; a library that cannot be loaded leaves its
// holder empty, unreported.
#include "engine/devices/library_holder.h"

namespace {

// Loaded in this order before WinMain, released in the reverse order at exit.
VRN::CLibraryHolder directDraw("DDRAW.DLL");
VRN::CLibraryHolder directSound("DSOUND.DLL");
VRN::CLibraryHolder audioReader("WMAUDSDK.DLL");

}  // namespace
