// File times: 100-nanosecond intervals since 1601-01-01 UTC.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/file_object.h"

namespace win32 {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

std::uint64_t ValueOf(const FILETIME& time) {
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

FILETIME FileTimeOf(std::uint64_t value) {
  return {static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

FILETIME FileTimeOf(const statx_timestamp& time) {
  const std::int64_t seconds = time.tv_sec + kSecondsFrom1601To1970;
  return FileTimeOf(static_cast<std::uint64_t>(seconds * kTicksPerSecond + time.tv_nsec / 100));
}

// Civil date of a day counted from 1970-01-01 (proleptic Gregorian calendar).
void CivilFromDays(std::int64_t days, SYSTEMTIME& out) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  out.wYear = static_cast<WORD>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  out.wMonth = static_cast<WORD>(month);
  out.wDay = static_cast<WORD>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
}

}  // namespace
}  // namespace win32

// The host keeps no creation time on some file systems; the birth time is used where
// it is kept, the time of the last change elsewhere.
BOOL WINAPI GetFileTime(HANDLE handle, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite) {
  using namespace win32;
  const auto file = LookupHandleAs<File>(handle);
  if (!file) return Fail(ERROR_INVALID_HANDLE, FALSE);
  struct statx status {};
  if (statx(file->descriptor, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
    return FailFromErrno(errno, FALSE);
  if (creation) *creation = FileTimeOf((status.stx_mask & STATX_BTIME) ? status.stx_btime : status.stx_ctime);
  if (lastAccess) *lastAccess = FileTimeOf(status.stx_atime);
  if (lastWrite) *lastWrite = FileTimeOf(status.stx_mtime);
  return TRUE;
}

// Shifts by the time zone's present offset from UTC (daylight saving included), as the
// system does, not by the offset that held at that time.
BOOL WINAPI FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime) {
  using namespace win32;
  if (!fileTime || !localFileTime) return Fail(ERROR_INVALID_PARAMETER, FALSE);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::int64_t shift = static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
  *localFileTime = FileTimeOf(ValueOf(*fileTime) + static_cast<std::uint64_t>(shift));
  return TRUE;
}

BOOL WINAPI FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
  using namespace win32;
  if (!fileTime || !systemTime) return Fail(ERROR_INVALID_PARAMETER, FALSE);
  const std::uint64_t value = ValueOf(*fileTime);
  if (value > 0x7FFFFFFFFFFFFFFFull) return Fail(ERROR_INVALID_PARAMETER, FALSE);
  const auto ticks = static_cast<std::int64_t>(value);
  const std::int64_t daysSince1601 = ticks / (kTicksPerSecond * 86400);
  const std::int64_t ticksOfDay = ticks % (kTicksPerSecond * 86400);
  SYSTEMTIME time{};
  CivilFromDays(daysSince1601 - kSecondsFrom1601To1970 / 86400, time);
  time.wDayOfWeek = static_cast<WORD>((daysSince1601 + 1) % 7);  // 1601-01-01 was a Monday
  time.wHour = static_cast<WORD>(ticksOfDay / (kTicksPerSecond * 3600));
  time.wMinute = static_cast<WORD>(ticksOfDay / (kTicksPerSecond * 60) % 60);
  time.wSecond = static_cast<WORD>(ticksOfDay / kTicksPerSecond % 60);
  time.wMilliseconds = static_cast<WORD>(ticksOfDay / 10'000 % 1000);
  *systemTime = time;
  return TRUE;
}
