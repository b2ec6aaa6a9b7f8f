/*
 * Stands in for the Java side by routing each static call to the function registered under its
 * class name. callStatic() logs the call, callWithHandle() finds the class and runs it with a
 * handle held open, and the outcome is then written back into the log entry. Failures come back as
 * results carrying Java-style exception text.
 */
#include "platform/social/SimulatedAndroid.h"

namespace cc {

void SimulatedAndroid::addClass(std::string className, StaticMethods methods) {
  classes_.push_back({std::move(className), std::move(methods)});
}

NativeCallResult SimulatedAndroid::callStatic(std::string_view className, std::string_view method,
                                              const std::vector<std::string>& arguments) {
  // Recorded before the call runs, so that calls the simulated class makes
  // while it runs come after it.
  const size_t index = calls_.size();
  // Entered as not failed until the result is known. The entry is reached again by index, since
  // nested calls may grow calls_ and move its elements.
  calls_.push_back({std::string(className), std::string(method), arguments, false});
  NativeCallResult result = callWithHandle(className, method, arguments);
  calls_[index].failed = !result.ok();
  return result;
}

NativeCallResult SimulatedAndroid::callWithHandle(std::string_view className,
                                                  std::string_view method,
                                                  const std::vector<std::string>& arguments) {
  const ClassEntry* entry = findClass(className);
  if (!entry) {
    return NativeCallResult::failure("java.lang.ClassNotFoundException: " + std::string(className));
  }
  NativeCallResult result;
  {
    ClassHandle handle(openHandles_);
    // Checked after the class lookup, so an unknown class reports ClassNotFoundException even for
    // a method set to fail.
    if (failing_.contains(method)) {
      result = NativeCallResult::failure("java.lang.RuntimeException: " + std::string(method) +
                                         " failed");
    } else {
      result = entry->methods(method, arguments);
    }
  }
  // The handle is released here, before the caller hears of an error.
  return result;
}

const SimulatedAndroid::ClassEntry* SimulatedAndroid::findClass(std::string_view className) const {
  // The first match wins, so adding a class name twice leaves the earlier entry in use.
  for (const ClassEntry& entry : classes_) {
    if (entry.name == className) return &entry;
  }
  return nullptr;
}

void SimulatedAndroid::failFromNow(std::string method) {
  failing_.insert(std::move(method));
}

void SimulatedAndroid::stopFailing(std::string_view method) {
  auto found = failing_.find(method);
  if (found != failing_.end()) failing_.erase(found);
}

}  // namespace cc
