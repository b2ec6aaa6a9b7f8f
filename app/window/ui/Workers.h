#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace cc {

// A few threads for drawing pictures while the window goes on showing
// frames. Tasks run in the order they were given. Nothing here touches
// OpenGL: what the tasks make is uploaded by the window's own thread.
class Workers {
 public:
  // No threads: every task runs on the thread that asks for it.
  explicit Workers(int threads = defaultThreads());
  // Tasks not yet started are dropped; those running are finished.
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // One less than the machine's cores (the window's thread has one), at
  // most eight.
  static int defaultThreads();
  int threads() const { return static_cast<int>(threads_.size()); }

  // Runs body(0) .. body(parts - 1) on the workers, then `finish` once all
  // are done, on the thread that did the last part. The future is ready
  // after `finish`. Urgent parts go before everything that waits.
  std::shared_future<void> split(int parts, std::function<void(int)> body,
                                 std::function<void()> finish = {}, bool urgent = false);
  // Waits for `done`, running waiting tasks meanwhile rather than idling.
  void helpUntil(const std::shared_future<void>& done);
  // body(0) .. body(count - 1) spread over the workers and this thread,
  // before anything else that waits; returns when all are done.
  void forEach(int count, const std::function<void(int)>& body);

 private:
  void post(std::function<void()> task, bool urgent);
  bool runOne();
  void serve(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::jthread> threads_;
};

}  // namespace cc
