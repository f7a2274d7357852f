/*
 * Routes file failures to one installed function and limits them to one report while a batch is
 * open. The state is global and atomic, so batches count across all threads.
 */
#include "engine/files/failure_report.h"

#include <atomic>

namespace VRN {
namespace {

std::atomic<FailureReport> installedReport{nullptr};
std::atomic<int> openBatches{0};
std::atomic<bool> batchReported{false};

}  // namespace

void SetFailureReport(FailureReport report) { installedReport = report; }

bool ReportFileFailure(const char* text) {
  // The exchange lets just one caller through, even when threads fail together.
  if (openBatches > 0 && batchReported.exchange(true)) return false;
  // Read once, so the pointer tested is the pointer called.
  const FailureReport report = installedReport;
  return report && report(text);
}

CFailureReportBatch::CFailureReportBatch() {
  // Only the outermost batch clears the flag; a nested one shares its single report.
  if (openBatches++ == 0) batchReported = false;
}

CFailureReportBatch::~CFailureReportBatch() { --openBatches; }

const char* GetSystemMessageText(DWORD errorCode, char* buffer, DWORD bufferSize) {
  const DWORD saved = GetLastError();
  // Leaves an empty string if the system has no text for the code.
  if (buffer && bufferSize > 0) buffer[0] = '\0';
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, errorCode,
                 MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, bufferSize, nullptr);
  SetLastError(saved);
  return buffer;
}

}  // namespace VRN
