// Cross-thread task queue drained by the frame loop.
#include "engine/base/MainThread.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
// Holds posted tasks in one mutex-guarded vector until drain takes the whole batch and runs it on
// the calling thread.
std::mutex& queueMutex() {
    static std::mutex s_mutex;
    return s_mutex;
}
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> s_queue;
    return s_queue;
}
}  // namespace

void MainThread::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().push_back(std::move(task));
}

size_t MainThread::drain() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        // The swap keeps the lock short and the tasks outside it, so a task may call post without
        // deadlocking; its new task lands in the emptied queue.
        tasks.swap(queue());
    }
    for (auto& task : tasks) task();
    return tasks.size();
}

size_t MainThread::pending() {
    std::lock_guard<std::mutex> lock(queueMutex());
    return queue().size();
}

}  // namespace engine
