#pragma once

namespace VRN {

// The hook through which faults raised on a scenario thread could be filtered.
// Nothing in the program registers one, so the thread entry calls the body
// directly and a fault takes the process's default course.
class CExceptionFilter {
 public:
  CExceptionFilter() = default;
  CExceptionFilter(const CExceptionFilter&) = delete;
  CExceptionFilter& operator=(const CExceptionFilter&) = delete;
  virtual ~CExceptionFilter() = default;

  // 1 = handle, -1 = continue execution, 0 = continue the search.
  virtual int Filter(void* /*exceptionPointers*/) { return 0; }
  virtual void OnFilteredException() {}
};

}  // namespace VRN
