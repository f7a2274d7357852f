// File mappings over real mmap views. Only mappings of files are offered (no
// page-file sections) and names are not shared between calls.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/file_object.h"

namespace win32 {
namespace {

constexpr std::uint64_t kAllocationGranularity = 65536;

// A mapping keeps its file open after the file handle is closed, as the system's does.
struct FileMapping final : KernelObject {
  FileMapping(std::shared_ptr<File> file, std::uint64_t size, bool writable)
      : file(std::move(file)), size(size), writable(writable) {}
  const std::shared_ptr<File> file;
  const std::uint64_t size;
  const bool writable;
};

// The views handed out, by base address, so that an unmap knows the length.
struct Views {
  std::mutex lock;
  std::map<std::uintptr_t, std::size_t> lengths;
};

Views& AllViews() {
  static Views* views = new Views;  // outlives static destructors
  return *views;
}

std::uint64_t Join(DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; }

// The protection a mapping asks of its file: read for both, write for PAGE_READWRITE.
bool FileAllows(const File& file, DWORD protect) {
  return file.readable && (protect == PAGE_READONLY || file.writable);
}

}  // namespace
}  // namespace win32

HANDLE WINAPI CreateFileMappingA(HANDLE handle, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                                 LPCSTR) {
  using namespace win32;
  if (protect != PAGE_READONLY && protect != PAGE_READWRITE) return Fail(ERROR_INVALID_PARAMETER, HANDLE{});
  auto file = LookupHandleAs<File>(handle);
  if (!file) return Fail(ERROR_INVALID_HANDLE, HANDLE{});
  if (!FileAllows(*file, protect)) return Fail(ERROR_ACCESS_DENIED, HANDLE{});
  struct stat status {};
  if (fstat(file->descriptor, &status) != 0) return FailFromErrno(errno, HANDLE{});
  const auto fileSize = static_cast<std::uint64_t>(status.st_size);
  std::uint64_t size = Join(sizeHigh, sizeLow);
  if (size == 0) {
    if (fileSize == 0) return Fail(ERROR_FILE_INVALID, HANDLE{});
    size = fileSize;
  } else if (size > fileSize) {
    // A writable mapping grows its file; a read-only one cannot.
    if (protect != PAGE_READWRITE) return Fail(ERROR_NOT_ENOUGH_MEMORY, HANDLE{});
    if (ftruncate(file->descriptor, static_cast<off_t>(size)) != 0) return FailFromErrno(errno, HANDLE{});
  }
  SetLastError(ERROR_SUCCESS);
  return InsertHandle(std::make_shared<FileMapping>(std::move(file), size, protect == PAGE_READWRITE));
}

// The offset must be a multiple of the allocation granularity; a size of 0 maps to the
// end of the mapping. FILE_MAP_COPY views are private copies.
LPVOID WINAPI MapViewOfFile(HANDLE handle, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T size) {
  using namespace win32;
  const auto mapping = LookupHandleAs<FileMapping>(handle);
  if (!mapping) return Fail(ERROR_INVALID_HANDLE, LPVOID{});
  const bool write = access & (FILE_MAP_WRITE | FILE_MAP_COPY);
  if (!(access & (FILE_MAP_READ | FILE_MAP_WRITE | FILE_MAP_COPY))) return Fail(ERROR_INVALID_PARAMETER, LPVOID{});
  if ((access & FILE_MAP_WRITE) && !mapping->writable) return Fail(ERROR_ACCESS_DENIED, LPVOID{});
  const std::uint64_t offset = Join(offsetHigh, offsetLow);
  if (offset % kAllocationGranularity != 0) return Fail(ERROR_MAPPED_ALIGNMENT, LPVOID{});
  if (offset >= mapping->size) return Fail(ERROR_INVALID_PARAMETER, LPVOID{});
  const std::uint64_t length = size == 0 ? mapping->size - offset : size;
  if (length > mapping->size - offset) return Fail(ERROR_ACCESS_DENIED, LPVOID{});

  const int protection = write ? PROT_READ | PROT_WRITE : PROT_READ;
  const int sharing = (access & FILE_MAP_COPY) ? MAP_PRIVATE : MAP_SHARED;
  void* base = mmap(nullptr, static_cast<std::size_t>(length), protection, sharing, mapping->file->descriptor,
                    static_cast<off_t>(offset));
  if (base == MAP_FAILED) return Fail(ERROR_NOT_ENOUGH_MEMORY, LPVOID{});
  Views& views = AllViews();
  std::lock_guard guard(views.lock);
  views.lengths[reinterpret_cast<std::uintptr_t>(base)] = static_cast<std::size_t>(length);
  return base;
}

BOOL WINAPI UnmapViewOfFile(LPCVOID base) {
  using namespace win32;
  Views& views = AllViews();
  std::lock_guard guard(views.lock);
  const auto it = views.lengths.find(reinterpret_cast<std::uintptr_t>(base));
  if (it == views.lengths.end()) return Fail(ERROR_INVALID_ADDRESS, FALSE);
  munmap(const_cast<void*>(base), it->second);
  views.lengths.erase(it);
  return TRUE;
}
