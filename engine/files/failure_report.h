// A failure of a file that the user can act on goes to a report installed from
// above: the window layer owns the report box, files know nothing of windows.
#pragma once

#include <windows.h>

namespace VRN {

// Shows `text` and answers true for Retry, false for giving up.
using FailureReport = bool (*)(const char* text);

// Installed once at start-up; null takes the report away.
void SetFailureReport(FailureReport report);

// The installed report's answer; without one nothing is retried.
bool ReportFileFailure(const char* text);

// While one is open, only the first failure is shown; the rest are given up at
// once: a damaged save can name many files that are not there, and the reader
// needs to hear of it once, not once a file.
class CFailureReportBatch {
 public:
  CFailureReportBatch();
  ~CFailureReportBatch();
  CFailureReportBatch(const CFailureReportBatch&) = delete;
  CFailureReportBatch& operator=(const CFailureReportBatch&) = delete;
};

// The system's text for an error code; the thread's last error is left unchanged.
const char* GetSystemMessageText(DWORD errorCode, char* buffer, DWORD bufferSize);

}  // namespace VRN
