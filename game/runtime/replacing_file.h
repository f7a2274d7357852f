// A file written beside its target and renamed over it once its bytes are on
// the disk: a crash, a power cut or a full disk leaves the old file or the new
// one, never a torn one (the rename itself reaches the disk with the file
// system's next commit). Every failure goes through the file's report.
#pragma once

#include <windows.h>

#include "engine/files/file.h"

class CReplacingFile : public VRN::CFile {
 public:
  explicit CReplacingFile(LPCSTR target);
  ~CReplacingFile() override;

  // Writes the whole content to the temporary file, flushes it and renames it
  // over the target; the bytes written, 0 when the target was left as it was.
  DWORD Replace(const void* content, DWORD size);

  // Every report names the file the player knows, never the temporary one.
  bool ReportError() override;

 private:
  bool Commit();
  void Abandon();

  char target_[kNameSize];
  char temporary_[kNameSize];
};
