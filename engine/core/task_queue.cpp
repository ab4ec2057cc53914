/*
 * Collects tasks under a mutex and runs them in posting order on the thread that calls drain().
 */
#include "engine/core/task_queue.hpp"

namespace engine {

void TaskQueue::post(std::function<void()> task) {
  std::lock_guard lock(mutex);
  tasks.push_back(std::move(task));
}

std::size_t TaskQueue::drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex);
    // Taking the whole batch and then releasing the lock lets a task call post() without deadlock.
    batch.swap(tasks);
  }
  for (auto& t : batch)
    if (t) t();
  return batch.size();
}

std::size_t TaskQueue::pending() const {
  std::lock_guard lock(mutex);
  return tasks.size();
}

}  // namespace engine
