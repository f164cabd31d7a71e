/*
 * Runs one worker at a time and gives each thread its own stop token, which the waits consult.
 * Start installs the token and the running flag in thread-local variables before it calls the
 * body, so StopRequested, Sleep and FinishWork need no Thread object.
 */
#include "platform/Thread.h"

#include "platform/Clock.h"

#include <condition_variable>
#include <mutex>

namespace platform {
namespace {

thread_local std::stop_token t_stopToken;
// The flag of the platform::Thread the calling thread runs for (null on other threads).
thread_local std::atomic<bool>* t_running = nullptr;
std::atomic<std::uint64_t> g_nextSerial{1};

} // namespace

std::stop_token CurrentStopToken()
{
    return t_stopToken;
}

void SetCurrentStopToken(std::stop_token token)
{
    t_stopToken = std::move(token);
}

bool StopRequested()
{
    return t_stopToken.stop_requested();
}

std::uint64_t CurrentThreadSerial()
{
    // Taken once, at the thread's first call. Counting starts at 1, so 0 stays free for "no worker
    // yet".
    thread_local const std::uint64_t serial = g_nextSerial.fetch_add(1);
    return serial;
}

bool Sleep(DWORD ms)
{
    // Nothing ever notifies this variable: only the time-out or the stop request end the wait.
    thread_local std::mutex mutex;
    thread_local std::condition_variable_any cv;
    std::unique_lock lock(mutex);
    const std::stop_token stop = CurrentStopToken();
    GetClock().WaitFor(cv, lock, stop, ms, [] { return false; });
    return !stop.stop_requested();
}

Thread::~Thread()
{
    Stop();
}

bool Thread::Start(std::function<void()> body)
{
    if (IsRunning())
        return false;
    // A worker that called FinishWork may still be returning; its last store to running_ must come
    // before the next line.
    Join();
    // Set before the thread exists; set afterwards, it could overwrite the false of a worker that
    // finished quickly.
    running_.store(true, std::memory_order_release);
    thread_ = std::jthread([this, body = std::move(body)](std::stop_token stop) {
        SetCurrentStopToken(stop);
        t_running = &running_;
        serial_.store(CurrentThreadSerial(), std::memory_order_release);
        body();
        t_running = nullptr;
        running_.store(false, std::memory_order_release);
    });
    return true;
}

void Thread::FinishWork()
{
    if (t_running)
        t_running->store(false, std::memory_order_release);
}

void Thread::RequestStop()
{
    if (thread_.joinable())
        thread_.request_stop();
}

void Thread::Join()
{
    // A thread that joins itself would get an exception from the library.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void Thread::Stop()
{
    RequestStop();
    Join();
}

} // namespace platform
