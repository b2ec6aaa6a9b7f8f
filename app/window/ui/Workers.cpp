/*
 * Runs tasks from one shared queue on a set of threads. split() turns a job into queued parts that
 * share a countdown, and the part that brings it to zero runs the finishing step and fulfils the
 * future. A thread waiting in helpUntil() takes tasks from the same queue, so forEach() makes
 * progress even when all the workers are busy.
 */
#include "app/window/ui/Workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace cc {

namespace {

constexpr int kMostThreads = 8;

// What the parts of one split share: how many are left, and the promise
// kept by the last.
struct SplitState {
  std::function<void(int)> body;
  std::function<void()> finish;
  std::atomic<int> left;
  std::promise<void> done;
  SplitState(std::function<void(int)> b, std::function<void()> f, int parts)
      : body(std::move(b)), finish(std::move(f)), left(parts) {}
};

}  // namespace

Workers::Workers(int threads) {
  for (int i = 0; i < threads; ++i) {
    threads_.emplace_back([this](std::stop_token stop) { serve(stop); });
  }
}

Workers::~Workers() {
  {
    std::lock_guard lock(mutex_);
    // Must come before the stop request: serve() leaves its loop only when it finds the queue
    // empty. A split that loses parts here never runs its finish, and its future ends in a broken
    // promise error.
    queue_.clear();
  }
  for (std::jthread& thread : threads_) thread.request_stop();
  wake_.notify_all();
  threads_.clear();
}

int Workers::defaultThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // The core count may be reported as 0, which gives -1 and is raised to 1; 16 cores give 15, cut
  // to 8.
  return std::clamp(cores - 1, 1, kMostThreads);
}

void Workers::post(std::function<void()> task, bool urgent) {
  if (threads_.empty()) {
    task();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (urgent) {
      // Urgent parts queued one by one come out reversed: 0, 1, 2 are taken as 2, 1, 0 if none is
      // taken meanwhile.
      queue_.push_front(std::move(task));
    } else {
      queue_.push_back(std::move(task));
    }
  }
  wake_.notify_one();
}

bool Workers::runOne() {
  std::function<void()> task;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return false;
    task = std::move(queue_.front());
    queue_.pop_front();
  }
  // Run outside the lock, so that the task can post more work itself.
  task();
  return true;
}

void Workers::serve(std::stop_token stop) {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
}

std::shared_future<void> Workers::split(int parts, std::function<void(int)> body,
                                        std::function<void()> finish, bool urgent) {
  auto state = std::make_shared<SplitState>(std::move(body), std::move(finish), std::max(parts, 1));
  std::shared_future<void> done = state->done.get_future().share();
  if (parts <= 0) {
    if (state->finish) state->finish();
    state->done.set_value();
    return done;
  }
  for (int part = 0; part < parts; ++part) {
    post(
        [state, part] {
          state->body(part);
          // fetch_sub returns the count before the subtraction: three parts see 3, 2 and 1, and
          // only the one that sees 1 finishes.
          if (state->left.fetch_sub(1) == 1) {
            if (state->finish) state->finish();
            state->done.set_value();
          }
        },
        urgent);
  }
  return done;
}

void Workers::helpUntil(const std::shared_future<void>& done) {
  if (!done.valid()) return;
  while (done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    // The task it waits for may be running elsewhere: then just wait.
    if (!runOne()) done.wait_for(std::chrono::milliseconds(1));
  }
}

void Workers::forEach(int count, const std::function<void(int)>& body) {
  // The parts hold `body` by reference, which works because this call waits for the last of them.
  helpUntil(split(
      count, [&body](int i) { body(i); }, {}, true));
}

}  // namespace cc
