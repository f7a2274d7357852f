// Virtual memory, system information and the system's message texts.
#include <windows.h>

#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(VirtualMemory, CommittedPagesAreZeroedWholePages) {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  EXPECT_EQ(info.dwAllocationGranularity, 65536u);
  ASSERT_GT(info.dwPageSize, 0u);

  // Ten bytes are asked for, but commitment works in whole pages, so the loop may read up to
  // dwPageSize and the last byte of the page may be written.
  auto* bytes = static_cast<unsigned char*>(VirtualAlloc(nullptr, 10, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  ASSERT_NE(bytes, nullptr);
  for (DWORD i = 0; i < info.dwPageSize; ++i) ASSERT_EQ(bytes[i], 0) << i;  // the whole page is usable
  bytes[info.dwPageSize - 1] = 1;
  // MEM_RELEASE gives back the whole region and demands size 0. The refused call leaves the region
  // in place, so the next release succeeds.
  EXPECT_FALSE(VirtualFree(bytes, 10, MEM_RELEASE)) << "a release names no size";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_TRUE(VirtualFree(bytes, 0, MEM_RELEASE));
  // The region is gone by now, so a second release fails.
  EXPECT_FALSE(VirtualFree(bytes, 0, MEM_RELEASE));
}

TEST(VirtualMemory, ReservedRegionIsCommittedInPlace) {
  // Four allocation granules are reserved, and the pages committed below start at the second. That
  // address is already aligned, so the commit returns it unchanged.
  const SIZE_T size = 4 * 65536;
  auto* base = static_cast<unsigned char*>(VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS));
  ASSERT_NE(base, nullptr);
  auto* page = static_cast<unsigned char*>(VirtualAlloc(base + 65536, 100, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_EQ(page, base + 65536);
  page[99] = 5;
  // Decommitting drops the contents but keeps the reservation, which is why the same address can
  // be committed again.
  EXPECT_TRUE(VirtualFree(page, 100, MEM_DECOMMIT));
  page = static_cast<unsigned char*>(VirtualAlloc(base + 65536, 100, MEM_COMMIT, PAGE_READWRITE));
  EXPECT_EQ(page[99], 0) << "decommitted pages come back zeroed";
  // base + size is the first byte after the reservation; MEM_COMMIT alone needs reserved
  // addresses.
  EXPECT_EQ(VirtualAlloc(base + size, 100, MEM_COMMIT, PAGE_READWRITE), nullptr);
  EXPECT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
}

TEST(MessageText, SystemTextsEndInCarriageReturnLineFeed) {
  struct Case {
    DWORD code;
    const char* text;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.\r\n"},
      {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified.\r\n"},
      {ERROR_ACCESS_DENIED, "Access is denied.\r\n"},
      {ERROR_MOD_NOT_FOUND, "The specified module could not be found.\r\n"},
  };
  for (const Case& c : cases) {
    char buffer[512];
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, c.code,
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, sizeof buffer, nullptr);
    EXPECT_EQ(std::string(buffer), c.text);
    // The returned length leaves out the terminating zero, as strlen does.
    EXPECT_EQ(length, std::strlen(c.text));
  }
}

TEST(MessageText, FailuresSetTheirErrorsAndAllocationIsFreedWithLocalFree) {
  // Eight bytes cannot hold the text, so the call answers 0 instead of a shortened message.
  char small[8];
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, small, sizeof small, nullptr),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  char buffer[64];
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0xDEAD, 0, buffer, sizeof buffer, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));

  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is the address of a pointer to fill
  // in, hence the cast, and the size of 0 is a minimum. The caller owns the result and frees it
  // with LocalFree, which answers null on success.
  char* allocated = nullptr;
  ASSERT_GT(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, ERROR_ACCESS_DENIED,
                           0, reinterpret_cast<LPSTR>(&allocated), 0, nullptr),
            0u);
  EXPECT_STREQ(allocated, "Access is denied.\r\n");
  EXPECT_EQ(LocalFree(allocated), nullptr);
}

TEST(LastError, IsPerThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  // Starting at 1 makes the 0 expected below prove that the other thread wrote its own, fresh
  // error value. The join has to come before the read.
  DWORD seenByOther = 1;
  std::thread([&] { seenByOther = GetLastError(); }).join();
  EXPECT_EQ(seenByOther, 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

}  // namespace
