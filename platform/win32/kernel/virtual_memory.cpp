/*
 * Backs address-space calls with private anonymous mappings and reports basic facts about the
 * machine. A reservation is mapped and then recorded by base address in one process-wide map;
 * commits and decommits must fall inside a recorded region before any page is touched, and a
 * release looks up the length there and drops the entry. Both calls hold the map's mutex while
 * they change mappings, so the record and the address space change together.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "platform/win32/kernel/errors.h"

namespace {

// Regions handed out, by base address, so that a release without a size frees
// the whole region as the system does.
struct Regions {
  std::mutex lock;
  std::map<std::uintptr_t, std::size_t> sizes;
};

// Created on first use and never deleted, so that calls made during static destruction at exit
// still find the map and its mutex.
Regions& AllRegions() {
  static Regions* regions = new Regions;
  return *regions;
}

std::size_t PageSize() {
  static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// Any protection not listed gives -1, which VirtualAlloc turns into ERROR_INVALID_PARAMETER. -1
// cannot be mistaken for PROT_NONE, which is a valid answer.
int ProtectionOf(DWORD protect) {
  switch (protect) {
    case PAGE_NOACCESS: return PROT_NONE;
    case PAGE_READONLY: return PROT_READ;
    case PAGE_READWRITE:
    case PAGE_WRITECOPY: return PROT_READ | PROT_WRITE;
    default: return -1;
  }
}

// The region that holds [address, address + size), if one does.
bool InsideRegion(Regions& regions, std::uintptr_t address, std::size_t size) {
  // upper_bound finds the first region that starts beyond the address, so the one before it is the
  // only region that can hold it. An address equal to a base lands on that region itself.
  auto it = regions.sizes.upper_bound(address);
  if (it == regions.sizes.begin()) return false;
  --it;
  return address + size <= it->first + it->second;
}

}  // namespace

LPVOID WINAPI VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect) {
  using win32::Fail;
  const int protection = ProtectionOf(protect);
  if (size == 0 || protection < 0 || !(allocationType & (MEM_COMMIT | MEM_RESERVE)))
    return Fail(ERROR_INVALID_PARAMETER, LPVOID{});
  const std::size_t page = PageSize();
  Regions& regions = AllRegions();
  std::lock_guard guard(regions.lock);

  if (address && !(allocationType & MEM_RESERVE)) {
    // Commit inside a reserved region: pages become accessible, still zero.
    const auto start = reinterpret_cast<std::uintptr_t>(address) / page * page;
    // The range grows outward to whole pages, as mprotect works on pages. With 4096-byte pages,
    // 0x1000 bytes at 0x1800 past the base become the pages from 0x1000 to 0x3000.
    const auto end = (reinterpret_cast<std::uintptr_t>(address) + size + page - 1) / page * page;
    if (!InsideRegion(regions, start, end - start)) return Fail(ERROR_INVALID_ADDRESS, LPVOID{});
    if (mprotect(reinterpret_cast<void*>(start), end - start, protection) != 0)
      return win32::FailFromErrno(errno, LPVOID{});
    return reinterpret_cast<LPVOID>(start);
  }
  if (address) return Fail(ERROR_INVALID_ADDRESS, LPVOID{});  // placed reservations are not offered

  const std::size_t rounded = (size + page - 1) / page * page;
  // A bare reservation is inaccessible until a later call commits pages in it through the branch
  // above. MEM_COMMIT with a null address reserves and commits in one step.
  const int mapped = (allocationType & MEM_COMMIT) ? protection : PROT_NONE;
  void* base = mmap(nullptr, rounded, mapped, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (base == MAP_FAILED) return Fail(ERROR_NOT_ENOUGH_MEMORY, LPVOID{});
  // The rounded length is stored, since both the bounds check and munmap need the whole mapping.
  regions.sizes.emplace(reinterpret_cast<std::uintptr_t>(base), rounded);
  return base;
}

BOOL WINAPI VirtualFree(LPVOID address, SIZE_T size, DWORD freeType) {
  using win32::Fail;
  Regions& regions = AllRegions();
  std::lock_guard guard(regions.lock);
  const auto base = reinterpret_cast<std::uintptr_t>(address);
  if (freeType == MEM_RELEASE) {
    // A release takes the exact base and a size of zero; the length comes from the map, so part of
    // a region cannot be released.
    if (size != 0) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    auto it = regions.sizes.find(base);
    if (it == regions.sizes.end()) return Fail(ERROR_INVALID_ADDRESS, FALSE);
    munmap(address, it->second);
    regions.sizes.erase(it);
    return TRUE;
  }
  if (freeType == MEM_DECOMMIT) {
    const std::size_t page = PageSize();
    const auto start = base / page * page;
    const auto end = (base + size + page - 1) / page * page;
    if (size == 0 || !InsideRegion(regions, start, end - start)) return Fail(ERROR_INVALID_ADDRESS, FALSE);
    // Decommitted pages read as zero when committed again.
    madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
    // The region stays in the map, so its pages can be committed again; until then an access to
    // them faults.
    mprotect(reinterpret_cast<void*>(start), end - start, PROT_NONE);
    return TRUE;
  }
  return Fail(ERROR_INVALID_PARAMETER, FALSE);
}

// The structure is cleared first, so that fields not set here read as zero.
void WINAPI GetSystemInfo(LPSYSTEM_INFO info) {
  *info = SYSTEM_INFO{};
  info->wProcessorArchitecture = 9;  // x64
  info->dwPageSize = static_cast<DWORD>(PageSize());
  info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(0x10000);
  info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(0x7FFFFFFEFFFF);
  info->dwNumberOfProcessors = static_cast<DWORD>(sysconf(_SC_NPROCESSORS_ONLN));
  info->dwActiveProcessorMask = (DWORD_PTR{1} << info->dwNumberOfProcessors) - 1;
  info->dwProcessorType = 8664;
  info->dwAllocationGranularity = 65536;
}
