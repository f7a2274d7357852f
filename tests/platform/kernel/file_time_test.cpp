// File times: what GetFileTime reads and the two conversions.
#include <windows.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <gtest/gtest.h>

#include "support/temp_directory.h"

namespace {

// A FILETIME counts steps of 100 nanoseconds, ten million to the second.
constexpr ULONGLONG kTicksPerSecond = 10'000'000;
// FILETIME zero is the start of 1601; 1970 begins 11'644'473'600 seconds later. Expected values
// below are this constant plus Unix seconds.
constexpr ULONGLONG kUnixEpoch = 11'644'473'600 * kTicksPerSecond;

FILETIME FileTimeOf(ULONGLONG value) { return {static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)}; }
// The high half is widened before the shift, because shifting a 32-bit DWORD by 32 is undefined.
ULONGLONG ValueOf(FILETIME time) { return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

struct SystemTimeCase {
  ULONGLONG ticks;
  SYSTEMTIME expected;  // year, month, day of week, day, hour, minute, second, milliseconds
};

TEST(FileTimeToSystemTimeTest, SplitsIntoTheCalendar) {
  // In the third case 951'827'696 seconds reach 29 February 2000, 12:34:56, and the extra
  // 7'891'234 ticks are 789.1234 ms, cut to 789. The fourth is the last second of 28 February
  // 2100, which is no leap year. Sunday counts as day 0.
  const SystemTimeCase cases[] = {
      {0, {1601, 1, 1, 1, 0, 0, 0, 0}},
      {kUnixEpoch, {1970, 1, 4, 1, 0, 0, 0, 0}},
      {kUnixEpoch + 951'827'696 * kTicksPerSecond + 7'891'234, {2000, 2, 2, 29, 12, 34, 56, 789}},
      {kUnixEpoch + 4'107'542'399 * kTicksPerSecond, {2100, 2, 0, 28, 23, 59, 59, 0}},
  };
  for (const SystemTimeCase& c : cases) {
    const FILETIME time = FileTimeOf(c.ticks);
    SYSTEMTIME split{};
    ASSERT_TRUE(FileTimeToSystemTime(&time, &split));
    EXPECT_EQ(split.wYear, c.expected.wYear) << c.ticks;
    EXPECT_EQ(split.wMonth, c.expected.wMonth) << c.ticks;
    EXPECT_EQ(split.wDayOfWeek, c.expected.wDayOfWeek) << c.ticks;
    EXPECT_EQ(split.wDay, c.expected.wDay) << c.ticks;
    EXPECT_EQ(split.wHour, c.expected.wHour) << c.ticks;
    EXPECT_EQ(split.wMinute, c.expected.wMinute) << c.ticks;
    EXPECT_EQ(split.wSecond, c.expected.wSecond) << c.ticks;
    EXPECT_EQ(split.wMilliseconds, c.expected.wMilliseconds) << c.ticks;
  }
  // With the top bit set the value is negative as a signed 64-bit number, and the conversion
  // refuses it.
  const FILETIME negative = FileTimeOf(0x8000000000000000ull);
  SYSTEMTIME split{};
  EXPECT_FALSE(FileTimeToSystemTime(&negative, &split));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(FileTimeToLocalFileTimeTest, ShiftsByTheTimeZone) {
  // POSIX writes the offset with its sign reversed, so "JST-9" lies nine hours east of UTC. The
  // variable must be set before tzset reads it.
  test::EnvironmentGuard zone{"TZ", "JST-9"};
  tzset();
  const FILETIME utc = FileTimeOf(kUnixEpoch);
  FILETIME local{};
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  EXPECT_EQ(ValueOf(local), kUnixEpoch + 9 * 3600 * kTicksPerSecond);
}

TEST(GetFileTimeTest, AnswersTheLastWriteAndAccess) {
  test::TempDirectory dir;
  const std::string path = dir.Write("stamp.bin", "x");
  // The nanoseconds are whole ticks: 500 make 5 and 123'456'700 make 1'234'567, so nothing is
  // rounded in the comparisons below.
  const timespec times[2] = {{1'000'000'000, 500}, {1'234'567'890, 123'456'700}};  // access, write
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  HANDLE file = CreateFileA(dir.Engine("STAMP.BIN").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME creation{}, access{}, write{};
  ASSERT_TRUE(GetFileTime(file, &creation, &access, &write));
  EXPECT_EQ(ValueOf(write), kUnixEpoch + 1'234'567'890 * kTicksPerSecond + 1'234'567);
  EXPECT_EQ(ValueOf(access), kUnixEpoch + 1'000'000'000 * kTicksPerSecond + 5);
  // The test sets no creation time, so it can ask no more than that one is reported.
  EXPECT_NE(ValueOf(creation), 0u);
  CloseHandle(file);
  EXPECT_FALSE(GetFileTime(file, &creation, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
