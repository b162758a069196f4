#include "platform/runtime/Runtime.h"

#include "platform/runtime/RuntimeState.h"
#include "platform/runtime/Timers.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <limits.h>
#include <unistd.h>

namespace platform {

std::string ResourceName(const std::string& fileName)
{
    // A leading "~" marks a file as built into the program; it is not part of the name.
    std::string name = !fileName.empty() && fileName.front() == '~' ? fileName.substr(1) : fileName;
    for (char& c : name)
        c = c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

namespace {

struct ThreadRecord {
    int number = 0;
    bool adopted = false;  // a thread the runtime did not start (the display, a test)
    pthread_t handle{};
    std::function<void()> body;
    EventQueue queue;
    std::atomic<bool> finished{false};
    bool joined = false;
    // Only the thread itself touches the current event.
    Event current;
};

struct State {
    std::mutex mutex;
    std::condition_variable changed;  // a thread finished or a window came or went
    std::map<int, std::shared_ptr<ThreadRecord>> threads;
    std::map<int, std::weak_ptr<Window>> windows;
    int nextThread = 1;
    int nextWindow = 1;
    ProcedureTable procedures;
    bool closing = false;
    int closer = 0;  // the thread that is ending the others
    int appFrame = 0;
    int version = rt::kRuntimeVersion;
    std::map<int, std::function<void()>> cancelHooks;
    int nextHook = 1;
};

State& state()
{
    static State s;
    return s;
}

std::atomic<DisplayPort*> g_display{nullptr};

thread_local std::shared_ptr<ThreadRecord> t_self;

// Removes an adopted thread's record when that thread ends.
struct AdoptedGuard {
    ~AdoptedGuard()
    {
        if (t_self && t_self->adopted) {
            State& s = state();
            std::lock_guard lock(s.mutex);
            s.threads.erase(t_self->number);
        }
    }
};
thread_local AdoptedGuard t_adoptedGuard;

ThreadRecord& self()
{
    if (!t_self) {
        auto rec = std::make_shared<ThreadRecord>();
        rec->adopted = true;
        State& s = state();
        {
            std::lock_guard lock(s.mutex);
            rec->number = s.nextThread++;
            s.threads[rec->number] = rec;
        }
        t_self = rec;
        (void)&t_adoptedGuard;
    }
    return *t_self;
}

void* threadMain(void* arg)
{
    auto* holder = static_cast<std::shared_ptr<ThreadRecord>*>(arg);
    t_self = *holder;
    delete holder;
    std::function<void()> body = std::move(t_self->body);
    body();
    body = nullptr;
    t_self->finished = true;
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.changed.notify_all();
    }
    t_self.reset();
    return nullptr;
}

std::size_t pageRound(std::size_t n)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (n + page - 1) / page * page;
}

void joinRecord(const std::shared_ptr<ThreadRecord>& rec)
{
    pthread_join(rec->handle, nullptr);
}

}  // namespace

// --- runtime -----------------------------------------------------------------------

namespace rt::detail {

void FrameOpened(int window)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.appFrame == 0)
        s.appFrame = window;
}

bool WindowOpened(int owner)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.changed.notify_all();
    return s.closing && owner != s.closer;
}

void WindowHidden(int window)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.appFrame == window)
        s.appFrame = 0;
}

}  // namespace rt::detail

namespace rt {

void SetDisplay(DisplayPort* display)
{
    g_display = display;
}

DisplayPort& Display()
{
    DisplayPort* d = g_display.load();
    return d ? *d : ScreenlessDisplay();
}

void SetRuntimeVersion(int version)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.version = version;
}

int CheckVersion(int major, int minor, int flags)
{
    (void)flags;
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The runtime serves programs of its own major version built for it or an older one.
    return (major == 5 && minor <= s.version) ? 1 : 0;
}

void SetProcedures(const ProcedureTable& table)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.procedures = table;
}

std::size_t StackFloor()
{
#if defined(QUILLERY_SANITIZED)
    // Sanitizer builds: redzones and instrumentation make frames several times larger.
    return 1u << 20;
#else
    // The system's minimum; procedure threads never draw or decode (the display and
    // the audio threads do), so a requested 25,000 bytes is honoured as asked.
    return static_cast<std::size_t>(PTHREAD_STACK_MIN);
#endif
}

int StartThread(std::function<void()> body, std::size_t stackSize)
{
    State& s = state();
    auto rec = std::make_shared<ThreadRecord>();
    rec->body = std::move(body);
    {
        std::lock_guard lock(s.mutex);
        rec->number = s.nextThread++;
        s.threads[rec->number] = rec;
    }
    std::size_t size = pageRound(std::max(stackSize, StackFloor()));
    for (int attempt = 0; attempt < 8; ++attempt, size *= 2) {
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, size);
        auto* holder = new std::shared_ptr<ThreadRecord>(rec);
        const int rc = pthread_create(&rec->handle, &attr, threadMain, holder);
        pthread_attr_destroy(&attr);
        if (rc == 0)
            return rec->number;
        delete holder;
        // EINVAL: the system needs more room (its static TLS lives in the stack).
        if (rc != EINVAL)
            break;
    }
    std::lock_guard lock(s.mutex);
    s.threads.erase(rec->number);
    return 0;
}

int Start(const std::string& procedure, std::size_t stackSize)
{
    Procedure proc = nullptr;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        if (s.closing)
            return 0;
        auto it = s.procedures.find(procedure);
        if (it == s.procedures.end() || !it->second)
            return 0;
        proc = it->second;
    }
    ReapThreads();
    return StartThread(std::move(proc), stackSize);
}

int ThreadNumber()
{
    return t_self ? t_self->number : 0;
}

int ReapThreads()
{
    State& s = state();
    std::vector<std::shared_ptr<ThreadRecord>> done;
    int running = 0;
    {
        std::lock_guard lock(s.mutex);
        for (auto it = s.threads.begin(); it != s.threads.end();) {
            const auto& rec = it->second;
            if (!rec->adopted && rec->finished && !rec->joined) {
                rec->joined = true;
                done.push_back(rec);
                it = s.threads.erase(it);
                continue;
            }
            if (!rec->adopted && (!t_self || rec.get() != t_self.get()))
                ++running;
            ++it;
        }
    }
    for (auto& rec : done)
        joinRecord(rec);
    return running;
}

bool WaitForThreads(int timeoutMs)
{
    State& s = state();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (ReapThreads() == 0)
            return true;
        std::unique_lock lock(s.mutex);
        if (s.changed.wait_until(lock, deadline) == std::cv_status::timeout) {
            lock.unlock();
            return ReapThreads() == 0;
        }
    }
}

void EndOtherThreads()
{
    State& s = state();
    const int me = ThreadNumber();
    {
        std::lock_guard lock(s.mutex);
        s.closing = true;
        s.closer = me;
    }
    for (;;) {
        // Ask every window of every other thread to close, and answer what they wait for.
        std::vector<WindowPtr> others;
        bool anyRunning = false;
        {
            std::lock_guard lock(s.mutex);
            for (auto& [id, weak] : s.windows)
                if (WindowPtr w = weak.lock(); w && w->Owner() != me)
                    others.push_back(w);
            for (auto& [n, rec] : s.threads)
                if (!rec->adopted && n != me && !rec->finished)
                    anyRunning = true;
        }
        for (const WindowPtr& w : others)
            w->PostClose();
        Display().CancelPendingRequests();
        std::vector<std::function<void()>> hooks;
        {
            std::lock_guard lock(s.mutex);
            for (const auto& [token, hook] : s.cancelHooks)
                hooks.push_back(hook);
        }
        for (const auto& hook : hooks)
            hook();
        if (!anyRunning)
            break;
        std::unique_lock lock(s.mutex);
        s.changed.wait_for(lock, std::chrono::milliseconds(50));
    }
    ReapThreads();
}

bool ClosingDown()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.closing;
}

int AddCancelHook(std::function<void()> hook)
{
    State& s = state();
    bool closing = false;
    int token = 0;
    {
        std::lock_guard lock(s.mutex);
        token = s.nextHook++;
        s.cancelHooks[token] = hook;
        closing = s.closing;
    }
    if (closing)
        hook();
    return token;
}

void RemoveCancelHook(int token)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.cancelHooks.erase(token);
}

void ResetClosingDown()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.closing = false;
    s.closer = 0;
}

WindowPtr Prepare(const std::string& label, const std::string& structure)
{
    const WindowLayout* layout = LayoutRegistry::Find(label, structure);
    if (!layout)
        return nullptr;
    return Prepare(*layout);
}

WindowPtr Prepare(const WindowLayout& layout)
{
    const int owner = self().number;
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto w = std::make_shared<Window>(s.nextWindow++, owner, layout);
    s.windows[w->Id()] = w;
    return w;
}

void Release(WindowPtr& window)
{
    if (!window)
        return;
    if (window->Layout().mainWindow)
        EndOtherThreads();
    window->Hide();
    self().queue.DropEventsFor(window->Id());
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        s.windows.erase(window->Id());
        s.changed.notify_all();
    }
    window.reset();
}

std::vector<WindowPtr> Windows()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<WindowPtr> out;
    for (auto& [id, weak] : s.windows)
        if (WindowPtr w = weak.lock())
            out.push_back(w);
    return out;
}

WindowPtr FindWindow(int id)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.windows.find(id);
    return it == s.windows.end() ? nullptr : it->second.lock();
}

int AppFrame()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.appFrame;
}

void Post(int event, int field, const WindowPtr& window)
{
    if (window)
        Post(event, field, window->Id());
}

void Post(int eventCode, int field, int window, int keyCode)
{
    std::shared_ptr<ThreadRecord> owner;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        auto w = s.windows.find(window);
        if (w == s.windows.end())
            return;
        WindowPtr win = w->second.lock();
        if (!win)
            return;
        auto t = s.threads.find(win->Owner());
        if (t == s.threads.end())
            return;
        owner = t->second;
    }
    const Event e{window, eventCode, field, keyCode};
    if (eventCode == event::Timer || eventCode == event::MouseMove || eventCode == event::Sized)
        owner->queue.PushCoalesced(e);
    else
        owner->queue.Push(e);
}

EventQueue& Queue()
{
    return self().queue;
}

void SetCurrentEvent(const Event& e)
{
    self().current = e;
}

int EventCode()
{
    return self().current.event;
}

int Field()
{
    return self().current.field;
}

int Accepted()
{
    const Event& e = self().current;
    return e.event == event::Accepted ? e.field : 0;
}

int KeyCode()
{
    return self().current.keyCode;
}

void SetKeyCode(int keyCode)
{
    self().current.keyCode = keyCode;
}

void InputAccepted(int window, int field)
{
    WindowPtr w = FindWindow(window);
    if (!w)
        return;
    const ControlState c = w->Control(field);
    if (c.field == 0 || c.hidden || c.disabled)
        return;
    Post(event::Accepted, field, window);
}

void InputKey(int window, int keyCode, int field)
{
    WindowPtr w = FindWindow(window);
    if (!w)
        return;
    if (field != 0 && w->IsAlert(keyCode, field))
        Post(event::AlertKey, field, window, keyCode);
    else if (w->IsAlert(keyCode))
        Post(event::AlertKey, 0, window, keyCode);
}

void InputClose(int window)
{
    Post(event::CloseWindow, 0, window);
}

void InputSized(int window, const Rect& rect)
{
    WindowPtr w = FindWindow(window);
    if (!w)
        return;
    w->SetWindowRect(rect);
    Post(event::Sized, 0, window);
}

void InputFocusLost(int window)
{
    Post(event::LoseFocus, 0, window);
}

void InputEvent(int window, int eventCode, int field)
{
    Post(eventCode, field, window);
}

}  // namespace rt
}  // namespace platform
