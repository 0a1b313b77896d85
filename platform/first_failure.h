#pragma once
// The result of a run of steps that all run whatever each returns: the
// first failure among them, or S_OK.
#include "platform/sdk.h"

namespace bramlith {

class FirstFailure {
 public:
  void Note(HRESULT hr) {
    if (SUCCEEDED(first_)) first_ = hr;
  }
  HRESULT Result() const { return first_; }

 private:
  HRESULT first_ = S_OK;
};

}  // namespace bramlith
