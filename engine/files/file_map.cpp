/*
 * Opens a file, makes a mapping of it and maps a view that starts on a granule boundary, then
 * hands out a pointer to the requested byte inside that view. OpenRange runs the steps in order,
 * each needing the handle of the one before, and MapView records the lead-in and the usable byte
 * count that GetData and GetDataSize rely on. A failed mapping or view goes through the
 * ReportError of CFile and is tried again on a retry.
 */
#include "engine/files/file_map.h"

#include <algorithm>

namespace VRN {

CFileMapObj::~CFileMapObj() { ReleaseMapping(); }

// The destructor of CFileMap calls this before its CFile base closes the file, and the destructor
// above calls it again; the nulled pointers make the second call do nothing.
void CFileMapObj::ReleaseMapping() {
  if (view_) UnmapViewOfFile(view_);
  view_ = nullptr;
  if (owns_ && mapping_) CloseHandle(mapping_);
  mapping_ = nullptr;
  owns_ = 1;
}

// The view goes before the mapping, the mapping before the file.
CFileMap::~CFileMap() { ReleaseMapping(); }

const void* CFileMap::Open(LPCSTR name, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition,
                           DWORD flagsAndAttributes) {
  return OpenRange(0, 0, 0, name, desiredAccess, shareMode, creationDisposition, flagsAndAttributes);
}

const void* CFileMap::OpenRange(DWORD size, DWORD offsetLow, DWORD offsetHigh, LPCSTR name, DWORD desiredAccess,
                                DWORD shareMode, DWORD creationDisposition, DWORD flagsAndAttributes) {
  Close();
  if (!IsOpenHandle(CFile::Open(name, desiredAccess, shareMode, creationDisposition, flagsAndAttributes)))
    return nullptr;

  const bool canRead = desiredAccess & GENERIC_READ;
  const bool canWrite = desiredAccess & GENERIC_WRITE;
  protection_ = canRead && canWrite ? PAGE_READWRITE : canRead ? PAGE_READONLY : 0;
  // GENERIC_READ is bit 31 and GENERIC_WRITE bit 30, so the shift lands them on FILE_MAP_READ (4)
  // and FILE_MAP_WRITE (2).
  viewAccess_ = (desiredAccess >> 29) & (FILE_MAP_READ | FILE_MAP_WRITE);

  do {
    DWORD sizeHigh = 0;
    const DWORD sizeLow = GetFileSize(CFile::handle_, &sizeHigh);
    mapping_ = CreateFileMappingA(CFile::handle_, nullptr, protection_, 0, sizeLow, nullptr);
    if (mapping_ == INVALID_HANDLE_VALUE) mapping_ = nullptr;
  } while (!mapping_ && ReportError());
  if (!mapping_) return nullptr;
  return MapView(size, offsetLow, offsetHigh);
}

const void* CFileMap::MapView(DWORD size, DWORD offsetLow, DWORD offsetHigh) {
  if (size == 0 && GetSize() == 0) return GetData();
  do {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const std::uint64_t granule = system.dwAllocationGranularity;
    const std::uint64_t offset = (std::uint64_t{offsetHigh} << 32) | offsetLow;
    // A view has to start on a granule. With granules of 65536 and offset 70000, start is 65536
    // and lead 4464; 1000 bytes wanted from a file of 80000 round up to 65536, cut to the 14464
    // left after start.
    const std::uint64_t start = offset / granule * granule;
    const auto lead = static_cast<DWORD>(offset - start);
    // The bytes asked for that the file has (size 0: up to its end); readers are
    // bounded by this, so it never counts a byte the view does not hold.
    const std::uint64_t fileSize = GetSize();
    const std::uint64_t available = fileSize > offset ? fileSize - offset : 0;
    const std::uint64_t wanted = size ? std::min<std::uint64_t>(size, available) : available;
    // Whole granules, but never past the end of the file, which the system refuses.
    const std::uint64_t rounded = (lead + wanted + granule - 1) / granule * granule;
    const std::uint64_t length = start < fileSize ? std::min(rounded, fileSize - start) : rounded;
    view_ = MapViewOfFile(mapping_, viewAccess_, static_cast<DWORD>(start >> 32), static_cast<DWORD>(start),
                          static_cast<SIZE_T>(length));
    if (view_) {
      viewOffset_ = lead;
      dataSize_ = wanted;
    }
  } while (!view_ && ReportError());
  return GetData();
}

void CFileMap::Close() {
  ReleaseMapping();
  CFile::Close();
  viewOffset_ = 0;
  dataSize_ = 0;
  protection_ = PAGE_READONLY;
}

const void* CFileMap::GetData() const { return view_ ? static_cast<const char*>(view_) + viewOffset_ : nullptr; }

}  // namespace VRN
