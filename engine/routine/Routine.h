#pragma once
// Routines: C++20 coroutines hosted by a component and resumed by the frame
// loop's routine phase.
//
//   Routine Blink(Handle<Image> img) {            // parameters by value
//       auto shown = [this] { return isShown; };   // predicates in named locals
//       co_await WaitUntil(shown);
//       co_await WaitSeconds{0.5};
//       Routine inner = FadeOut(img);              // nested routines too
//       co_await std::move(inner);
//   }
//   RoutineId id = host->StartRoutine(Blink(img));
//
// Rules (GCC 12): parameters by value, no capturing lambda coroutines, a
// routine touches only its host and what it holds by handle; put awaited
// objects in named locals. Every awaitable here is trivially destructible and
// only stores a wait instruction in the promise; the scheduler
// (engine/routine/RoutineScheduler.h) reads it. await_suspend never returns a
// coroutine handle, so any chain of instant steps runs in the scheduler's
// loop without growing the stack.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

// Names one started routine; stays valid (answering "done") after it ends.
struct RoutineId {
    uint32_t index = 0xFFFFFFFFu;
    uint32_t generation = 0;
    bool valid() const { return index != 0xFFFFFFFFu; }
    bool operator==(const RoutineId&) const = default;
};

enum class WaitKind : uint8_t {
    None,         // resume at the next look (a skipped wait, or just started)
    NextFrame,    // the next frame's routine pass
    Frames,       // until the frame count reaches `frame`
    Seconds,      // until scaled game time reaches `until`
    RealSeconds,  // until real time since start reaches `until`
    Until,        // until the predicate holds
    While,        // while the predicate holds
    Routine,      // until another started routine has ended
    Child,        // a nested routine runs on top of this one
    EndOfFrame,   // the end-of-frame pass of this frame
};

// The instruction a suspended routine waits on. Trivially copyable.
struct WaitInstruction {
    WaitKind kind = WaitKind::None;
    int64_t frame = 0;
    double until = 0;
    bool (*predicate)(void*) = nullptr;
    void* context = nullptr;
    RoutineId other{};
    std::coroutine_handle<> child{};
};

// Wait instructions as awaitables.
struct NextFrame {};
struct WaitFrames {
    int32_t count = 1;
};
struct WaitSeconds {
    double seconds = 0;
};
struct WaitRealSeconds {
    double seconds = 0;
};
struct WaitEndOfFrame {};

// Waits until (or while) a callable answers true. The callable must be a
// named local that outlives the wait; it is tested first at the co_await (a
// predicate that already holds costs no suspension), then once per pass.
class WaitUntil {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, WaitUntil>>>
    explicit WaitUntil(F& callable)
        : context_(static_cast<void*>(&callable)),
          fn_([](void* c) { return static_cast<bool>((*static_cast<F*>(c))()); }) {}
    template <class F>
    WaitUntil(const F&&) = delete;  // temporaries die too early: use a named local
    bool (*fn() const)(void*) { return fn_; }
    void* context() const { return context_; }

private:
    void* context_;
    bool (*fn_)(void*);
};
class WaitWhile {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, WaitWhile>>>
    explicit WaitWhile(F& callable)
        : context_(static_cast<void*>(&callable)),
          fn_([](void* c) { return static_cast<bool>((*static_cast<F*>(c))()); }) {}
    template <class F>
    WaitWhile(const F&&) = delete;
    bool (*fn() const)(void*) { return fn_; }
    void* context() const { return context_; }

private:
    void* context_;
    bool (*fn_)(void*);
};

class Routine;

namespace RoutineDetail {
// Frame storage from the routine frame pool (main thread only).
void* AllocateFrame(std::size_t size);
void FreeFrame(void* p, std::size_t size) noexcept;
// Current frame count, scaled time and real time, as the scheduler sees them.
int64_t CurrentFrame();
double CurrentTime();
double CurrentRealTime();
bool IsRoutineDone(RoutineId id);
}  // namespace RoutineDetail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // The awaiter every wait becomes: it writes its instruction into the
    // promise; await_suspend returns void.
    struct WaitAwaiter {
        WaitInstruction instruction;
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(Handle h) const noexcept { h.promise().wait = instruction; }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitInstruction wait{};
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        static void* operator new(std::size_t size) { return RoutineDetail::AllocateFrame(size); }
        static void operator delete(void* p, std::size_t size) noexcept { RoutineDetail::FreeFrame(p, size); }

        WaitAwaiter await_transform(NextFrame) noexcept {
            WaitInstruction w;
            w.kind = WaitKind::NextFrame;
            w.frame = RoutineDetail::CurrentFrame();
            return {w};
        }
        WaitAwaiter await_transform(WaitFrames f) noexcept {
            WaitInstruction w;
            w.kind = WaitKind::Frames;
            w.frame = RoutineDetail::CurrentFrame() + f.count;
            return {w, f.count <= 0};
        }
        WaitAwaiter await_transform(WaitSeconds s) noexcept {
            WaitInstruction w;
            w.kind = WaitKind::Seconds;
            w.until = RoutineDetail::CurrentTime() + s.seconds;
            return {w};
        }
        WaitAwaiter await_transform(WaitRealSeconds s) noexcept {
            WaitInstruction w;
            w.kind = WaitKind::RealSeconds;
            w.until = RoutineDetail::CurrentRealTime() + s.seconds;
            return {w};
        }
        WaitAwaiter await_transform(WaitEndOfFrame) noexcept {
            WaitInstruction w;
            w.kind = WaitKind::EndOfFrame;
            return {w};
        }
        WaitAwaiter await_transform(const WaitUntil& u) {
            WaitInstruction w;
            w.kind = WaitKind::Until;
            w.predicate = u.fn();
            w.context = u.context();
            return {w, u.fn()(u.context())};
        }
        WaitAwaiter await_transform(const WaitWhile& u) {
            WaitInstruction w;
            w.kind = WaitKind::While;
            w.predicate = u.fn();
            w.context = u.context();
            return {w, !u.fn()(u.context())};
        }
        WaitAwaiter await_transform(RoutineId id) noexcept {
            WaitInstruction w;
            w.kind = WaitKind::Routine;
            w.other = id;
            return {w, RoutineDetail::IsRoutineDone(id)};
        }
        // A nested routine: it runs on top of this one, as part of the same
        // routine (stopped with it), starting at once.
        WaitAwaiter await_transform(Routine&& nested) noexcept;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_{};
};

// GCC 12 may destroy a co_await operand twice: every awaitable stays trivial.
static_assert(std::is_trivially_destructible_v<Routine::WaitAwaiter>);
static_assert(std::is_trivially_destructible_v<WaitUntil> && std::is_trivially_destructible_v<WaitWhile>);
static_assert(std::is_trivially_destructible_v<WaitFrames> && std::is_trivially_destructible_v<WaitSeconds>);

inline Routine::WaitAwaiter Routine::promise_type::await_transform(Routine&& nested) noexcept {
    WaitInstruction w;
    w.kind = WaitKind::Child;
    Handle h = nested.Release();
    w.child = h;
    // A routine object that holds nothing (moved from) is nothing to wait for.
    return {w, !h};
}
