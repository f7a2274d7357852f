#pragma once

namespace VRN {

class CScenario;

// The program's exceptions carry scenario control flow, never errors.
class CException {
 public:
  virtual ~CException() = default;
};

// Ends the current step of a scenario's code; `target` says how far it unwinds.
class CScenarioException : public CException {
 public:
  CScenarioException(CScenario* target, int value) : target_(target), value_(value) {}

  CScenario* GetTarget() const { return target_; }
  int GetValue() const { return value_; }

 private:
  CScenario* target_;
  int value_;
};

class CScenarioExitException : public CScenarioException {
 public:
  using CScenarioException::CScenarioException;
};

}  // namespace VRN
