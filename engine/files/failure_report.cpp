#include "engine/files/failure_report.h"

#include <atomic>

namespace VRN {
namespace {

std::atomic<FailureReport> installedReport{nullptr};

}  // namespace

void SetFailureReport(FailureReport report) { installedReport = report; }

bool ReportFileFailure(const char* text) {
  const FailureReport report = installedReport;
  return report && report(text);
}

const char* GetSystemMessageText(DWORD errorCode, char* buffer, DWORD bufferSize) {
  const DWORD saved = GetLastError();
  if (buffer && bufferSize > 0) buffer[0] = '\0';
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, errorCode,
                 MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, bufferSize, nullptr);
  SetLastError(saved);
  return buffer;
}

}  // namespace VRN
