// The one error type of the content loaders: its message names the resource, the place and the fault.
#pragma once
#include <stdexcept>
#include <string>

namespace tess {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tess
