// A flow: something the game does over time, written as a C++20 coroutine that reads like
// the rules. A move sows a ball, then waits while that ball is shown; the computer's turn
// waits for its search, then for its pause before each move it plays.
//
//     TFlow<int> TMirvelTable::Move(int pit, bool byComputer)
//     {
//         ... drop a ball ...
//         co_await TWait::Ball(kind);   // the window shows it, then resumes the move
//         ...
//         co_return playable;
//     }
//
// A flow does nothing until it is started. It then runs until it waits, and hands what it
// waits for to whoever drives it (the window's timer, or a test), who resumes it when the
// wait is over. A flow can run another one to its end, `T result = co_await Other();`: the
// inner flow's waits are then the outer one's, and the driver sees one flow.
//
// Write co_await as a statement or as the initialiser of a variable, never inside a condition:
// GCC 12 miscompiles `while (co_await Other())`.
//
// An exception inside a flow ends it and every flow that awaits it, and comes out of the
// driver's Start or Resume. Destroying a flow that has not ended drops it where it waits,
// with every flow it awaits.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

// How a dropped ball lands.
enum class TDropKind {
    IntoPit,    // any ball that falls into a pit
    IntoStore,  // the last ball of a move, into the mover's store
};

// A search the flow asks for (SearchJob.h).
struct TSearchJob;

// What a flow waits for.
struct TWait {
    enum class TKind { Ball, Pause, Search };
    TKind Kind = TKind::Ball;
    TDropKind Drop = TDropKind::IntoPit;  // a Ball: how the ball just dropped landed
    int Milliseconds = 0;                 // a Pause: how long it lasts
    int Pit = -1;                         // a Pause: the pit that is played after it
    TSearchJob* Job = nullptr;            // a Search: the job to run, kept by the flow

    // A ball has been dropped: show it fall and roll, then go on.
    static TWait Ball(TDropKind drop) { return {TKind::Ball, drop, 0, -1, nullptr}; }
    // The computer's pause before it plays the pit.
    static TWait Pause(int milliseconds, int pit) { return {TKind::Pause, TDropKind::IntoPit, milliseconds, pit, nullptr}; }
    // Run the search, wherever the host likes, and fill its moves; then go on.
    static TWait Search(TSearchJob& job) { return {TKind::Search, TDropKind::IntoPit, 0, -1, &job}; }
};

// Runs the job at once on this thread (SearchJob.cpp).
void RunSearchHere(TSearchJob& job);

template <typename T = void>
class TFlow;

namespace flow {

// What every flow's coroutine keeps beside its result.
struct TPromiseBase {
    TPromiseBase* Outermost = this;       // the flow the driver holds
    std::coroutine_handle<> Waiting;      // at the outermost: the innermost flow, which waits
    TWait Wait;                           // at the outermost: what that flow waits for
    std::coroutine_handle<> Awaiter;      // the flow that goes on when this one ends
    std::exception_ptr Error;

    std::suspend_always initial_suspend() noexcept { return {}; }

    // At its end a flow hands control back to the flow that awaited it, if any.
    struct TEnd {
        std::coroutine_handle<> Awaiter;
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept
        {
            return Awaiter ? Awaiter : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    TEnd final_suspend() noexcept { return {Awaiter}; }
    void unhandled_exception() { Error = std::current_exception(); }

    // co_await TWait: the outermost flow is told what the innermost waits for, and the
    // driver gets control back.
    struct TWaiting {
        TPromiseBase& Self;
        TWait Wait;
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) noexcept
        {
            Self.Outermost->Wait = Wait;
            Self.Outermost->Waiting = handle;
        }
        void await_resume() noexcept {}
    };
    TWaiting await_transform(TWait wait) { return {*this, wait}; }

    // co_await of another flow: it runs now, inside this one, to its end.
    template <typename U>
    auto await_transform(TFlow<U>&& inner);
};

template <typename T>
struct TResult {
    std::optional<T> Value;
    void return_value(T value) { Value = std::move(value); }
    T Take() { return std::move(*Value); }
};

template <>
struct TResult<void> {
    void return_void() {}
    void Take() {}
};

} // namespace flow

template <typename T>
class [[nodiscard]] TFlow {
public:
    struct promise_type : flow::TPromiseBase, flow::TResult<T> {
        TFlow get_return_object() { return TFlow(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using THandle = std::coroutine_handle<promise_type>;

    TFlow() = default;
    TFlow(TFlow&& other) noexcept : Handle(std::exchange(other.Handle, {})) {}
    TFlow& operator=(TFlow&& other) noexcept
    {
        if (this != &other) {
            Drop();
            Handle = std::exchange(other.Handle, {});
        }
        return *this;
    }
    ~TFlow() { Drop(); }

    // Whether there is a flow, started or not, ended or not.
    bool Exists() const { return static_cast<bool>(Handle); }
    // The flow has ended (or there is none).
    bool Done() const { return !Handle || Handle.done(); }
    // What the flow waits for, while it has not ended.
    const TWait& Waiting() const { return Handle.promise().Wait; }

    // Runs the flow until it waits or ends.
    void Start() { Run(Handle); }
    // The wait is over: runs the flow on until it waits again or ends.
    void Resume() { Run(Handle.promise().Waiting); }
    // What the flow ended with.
    T Result() { return Handle.promise().Take(); }

    // Stops the flow where it waits and forgets it.
    void Drop()
    {
        if (Handle)
            Handle.destroy();
        Handle = {};
    }

private:
    explicit TFlow(THandle handle) : Handle(handle) {}
    friend struct flow::TPromiseBase;

    void Run(std::coroutine_handle<> from)
    {
        from.resume();
        if (Handle.done() && Handle.promise().Error)
            std::rethrow_exception(std::exchange(Handle.promise().Error, {}));
    }

    THandle Handle;
};

template <typename U>
auto flow::TPromiseBase::await_transform(TFlow<U>&& inner)
{
    struct TInner {
        TPromiseBase& Self;
        TFlow<U> Flow;  // kept here, so that it lives as long as this flow waits for it
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> handle) noexcept
        {
            auto& promise = Flow.Handle.promise();
            promise.Outermost = Self.Outermost;
            promise.Awaiter = handle;
            return Flow.Handle;
        }
        U await_resume()
        {
            auto& promise = Flow.Handle.promise();
            if (promise.Error)
                std::rethrow_exception(promise.Error);
            return promise.Take();
        }
    };
    return TInner{*this, std::move(inner)};
}

// Runs the flow to its end at once, calling onWait for each of its waits (which are then over
// at once; a search has run by then, here): for a host without a window, and for tests.
template <typename T, typename OnWait>
T RunToEnd(TFlow<T> flow, OnWait&& onWait)
{
    flow.Start();
    while (!flow.Done()) {
        if (flow.Waiting().Kind == TWait::TKind::Search)
            RunSearchHere(*flow.Waiting().Job);
        onWait(flow.Waiting());
        flow.Resume();
    }
    return flow.Result();
}

template <typename T>
T RunToEnd(TFlow<T> flow)
{
    return RunToEnd(std::move(flow), [](const TWait&) {});
}
