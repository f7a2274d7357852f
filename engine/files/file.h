#pragma once

#include <windows.h>

#include <cstdint>

namespace VRN {

// Whether a regular file is there: not a folder, and not a FIFO, socket or
// device named like a file, which an open could wait on for ever.
bool IsRegularFile(const char* path);

// Holds a file handle; closes it on destruction when owned.
class CFileObj {
 public:
  CFileObj() = default;
  CFileObj(const CFileObj&) = delete;
  CFileObj& operator=(const CFileObj&) = delete;
  virtual ~CFileObj();

  HANDLE GetHandle() const { return handle_; }

 protected:
  static bool IsOpenHandle(HANDLE handle) { return handle && handle != INVALID_HANDLE_VALUE; }

  BOOL owns_ = 1;
  HANDLE handle_ = nullptr;
};

// A named file handle whose failures are reported to the user, who may abort,
// retry the call or ignore the failure.
class CFile : public CFileObj {
 public:
  static constexpr std::size_t kNameSize = 512;

  CFile() = default;
  CFile(LPCSTR name, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition, DWORD flagsAndAttributes);
  ~CFile() override;

  // Null or INVALID_HANDLE_VALUE when the user gave up.
  HANDLE Open(LPCSTR name, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition, DWORD flagsAndAttributes);
  DWORD Read(void* buffer, DWORD count);
  DWORD Write(const void* buffer, DWORD count);
  std::uint64_t GetSize() const;
  void Close();

  const char* GetName() const { return name_; }

  // True = retry the failed call.
  virtual bool ReportError();

 protected:
  char name_[kNameSize] = {};
  BOOL reportErrors_ = 1;
};

}  // namespace VRN
