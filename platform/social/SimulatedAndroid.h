#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/social/AndroidBridge.h"

namespace cc {

// The Android side on a desktop: the classes the game calls are simulated
// here, each registered by its Java class name. Every call is recorded, in
// order, whether it worked or not, for tests and scenarios to check.
class SimulatedAndroid : public AndroidBridge {
 public:
  // A class's static methods: method name and arguments in, result out.
  using StaticMethods =
      std::function<NativeCallResult(std::string_view method, const std::vector<std::string>&)>;

  struct Call {
    std::string className;
    std::string method;
    std::vector<std::string> arguments;
    bool failed = false;
  };

  void addClass(std::string className, StaticMethods methods);

  NativeCallResult callStatic(std::string_view className, std::string_view method,
                              const std::vector<std::string>& arguments) override;

  // A test setting: from now on every call of the method (any class) raises
  // an error and does nothing.
  void failFromNow(std::string method);
  void stopFailing(std::string_view method);

  const std::vector<Call>& calls() const { return calls_; }
  // Handles to classes that are open right now: only ever non-zero inside a call.
  int openHandles() const { return openHandles_; }

 private:
  struct ClassEntry {
    std::string name;
    StaticMethods methods;
  };
  // Open for the length of one call, like a local reference to a Java class.
  class ClassHandle {
   public:
    explicit ClassHandle(int& open) : open_(open) { ++open_; }
    ~ClassHandle() { --open_; }
    ClassHandle(const ClassHandle&) = delete;
    ClassHandle& operator=(const ClassHandle&) = delete;

   private:
    int& open_;
  };

  NativeCallResult callWithHandle(std::string_view className, std::string_view method,
                                  const std::vector<std::string>& arguments);
  const ClassEntry* findClass(std::string_view className) const;

  std::vector<ClassEntry> classes_;
  std::set<std::string, std::less<>> failing_;
  std::vector<Call> calls_;
  int openHandles_ = 0;
};

}  // namespace cc
