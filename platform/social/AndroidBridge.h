#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cc {

// What a static call into an Android class gave back: nothing, or the error
// it raised. The error reaches the caller after the class's handle has been
// released, so a caller that stops at an error leaves nothing open.
struct NativeCallResult {
  std::string error;

  bool ok() const { return error.empty(); }
  static NativeCallResult success() { return {}; }
  static NativeCallResult failure(std::string why) { return {std::move(why)}; }
};

// The game's way to Android classes: a static method called by class name and
// method name with string arguments. Each call opens a handle to the class,
// makes the call and releases the handle.
class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  virtual NativeCallResult callStatic(std::string_view className, std::string_view method,
                                      const std::vector<std::string>& arguments) = 0;
};

}  // namespace cc
