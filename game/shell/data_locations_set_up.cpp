/*
 * Fills the data locations from the profile. The order matters: the disc root and the base
 * directory must be set before OpenArchive, which looks for the archive in both.
 */
#include "game/shell/data_locations_set_up.h"

#include <cstdio>
#include <initializer_list>

#include "engine/files/file.h"
#include "engine/files/resource.h"

namespace {

void FindDataDisc(const Configuration& configuration, char (&root)[VRN::kPathSize]) {
  char preferred[VRN::kPathSize];
  char volume[VRN::kPathSize];
  configuration.GetString(preferred, "DEFAULT", "CDROM");
  configuration.GetString(volume, "VOLUME", "CDROM");
  // The configured drive is only a preference while a volume label is searched for; without a
  // label, or when no disc has it, that drive is taken as it stands.
  if (!volume[0] || !VRN::FindCdRomRoot(root, sizeof root, volume, nullptr, preferred))
    std::snprintf(root, sizeof root, "%s", preferred);
  VRN::AddTrailingBackslash(root);
}

void OpenArchive(const Configuration& configuration, const char* program, VRN::DataLocations& data) {
  char name[VRN::kPathSize];
  if (!configuration.GetString(name, "ARCHIVE")[0]) {
    char base[VRN::kPathSize];
    VRN::JoinPath(name, VRN::GetBaseNamePart(base, program), ".arc");
  }
  data.archive.Close();
  char path[VRN::kPathSize];
  // The base directory comes first, so an archive there wins over one on the disc. With neither,
  // the archive stays closed from the call above.
  for (const char* directory : {data.baseDirectory, data.cdRomRoot}) {
    if (VRN::IsRegularFile(VRN::JoinPath(path, directory, name))) {
      data.archive.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
      return;
    }
  }
}

}  // namespace

void SetUpDataLocations(const Configuration& configuration, const char* program) {
  VRN::DataLocations& data = VRN::GetDataLocations();
  FindDataDisc(configuration, data.cdRomRoot);
  VRN::AddTrailingBackslash(configuration.GetString(data.baseDirectory, "BASEDIR"));
  OpenArchive(configuration, program, data);
}
