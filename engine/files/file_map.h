#pragma once

#include <windows.h>

#include <cstdint>

#include "engine/files/file.h"
#include "engine/files/memory.h"

namespace VRN {

// Holds a file mapping and one view of it.
class CFileMapObj : public CMemory {
 public:
  CFileMapObj() = default;
  CFileMapObj(const CFileMapObj&) = delete;
  CFileMapObj& operator=(const CFileMapObj&) = delete;
  ~CFileMapObj() override;

  const void* GetData() const override { return view_; }

 protected:
  void ReleaseMapping();

  BOOL owns_ = 1;
  HANDLE mapping_ = nullptr;
  void* view_ = nullptr;
};

// A file mapped read-only and used in place; failures go through the file's
// report (Abort/Retry/Ignore with the file name).
class CFileMap : public CFileMapObj, public CFile {
 public:
  CFileMap() = default;
  ~CFileMap() override;

  // The whole file; null when the user gave up or the file is empty and ignored.
  const void* Open(LPCSTR name, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition,
                   DWORD flagsAndAttributes);
  const void* OpenRange(DWORD size, DWORD offsetLow, DWORD offsetHigh, LPCSTR name, DWORD desiredAccess,
                        DWORD shareMode, DWORD creationDisposition, DWORD flagsAndAttributes);
  const void* MapView(DWORD size, DWORD offsetLow, DWORD offsetHigh);
  void Close();

  // The requested byte, past the view's lead-in to the granule boundary.
  const void* GetData() const override;
  // How many bytes GetData may read: readers of the bytes bound themselves by it.
  std::uint64_t GetDataSize() const { return GetData() ? dataSize_ : 0; }

 private:
  std::uint64_t dataSize_ = 0;
  DWORD viewOffset_ = 0;
  DWORD protection_ = PAGE_READONLY;
  DWORD viewAccess_ = 0;
};

}  // namespace VRN
