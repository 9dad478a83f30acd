#pragma once
// How a layer reaches what it needs from the layers above it.
//
// Each layer that needs something from above declares one services struct:
// borrowed pointers to interfaces (and, for a single question such as a
// table lookup, a function). The struct derives from LayerServices<Self> and
// gives
//   static void FillDefaults(Self& s);              // the layer's stand-ins
//   std::vector<ServiceSlotInfo> Slots() const;     // for the start-up check
// The client fills the slots in one place, its start-up wiring, before the
// root object boots; nothing else assigns them. Reset() puts the stand-ins
// back; tests use ScopedServices<Self> to start from the stand-ins and get
// the previous filling back at the end of the scope.
//
// Main thread only. The pointed-to objects stay owned by whoever filled the
// slot; they must outlive their use.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An implementation that stands in for a part not built yet (or a test's
// double). It says what it is and which subsystem replaces it.
class IStandin {
public:
    virtual ~IStandin() = default;
    virtual std::string_view standinReplacedBy() const = 0;
};

// One slot as the start-up check sees it: `standinFor` is empty when the
// slot holds the real part, else the subsystem that replaces the stand-in.
struct ServiceSlotInfo {
    std::string name;
    std::string standinFor;
};

// A pointer slot. `whenNull` says what answers while it is null: empty when
// the owner's built-in default is the real behaviour, else what replaces the
// default.
template <class T>
ServiceSlotInfo DescribeSlot(std::string name, const T* filled, std::string whenNull = "nothing (empty slot)") {
    const auto* standin = dynamic_cast<const IStandin*>(filled);
    if (filled == nullptr) return {std::move(name), std::move(whenNull)};
    return {std::move(name), standin ? std::string(standin->standinReplacedBy()) : std::string()};
}

// A function slot has no identity of its own: an empty one is answered by the
// layer's default behaviour, which `replacedBy` names.
template <class F>
ServiceSlotInfo DescribeHook(std::string name, const std::function<F>& hook, std::string replacedBy) {
    return {std::move(name), hook ? std::string() : std::move(replacedBy)};
}

template <class S>
class LayerServices {
public:
    static S& Get() {
        static S s = Fresh();
        return s;
    }
    // Back to the stand-ins (fresh ones: whatever the old ones recorded is gone).
    static void Reset() { Get() = Fresh(); }

    // Keeps the stand-ins FillDefaults made alive as long as a copy of the
    // struct points at them (a scoped override's saved copy, for one).
    std::shared_ptr<void> standins;

private:
    static S Fresh() {
        S s;
        S::FillDefaults(s);
        return s;
    }
};

// Within a scope, the services of one layer start from the stand-ins; the
// filling from before comes back at the end. Make<T>() creates an object kept
// for the scope, to put in a slot.
template <class S>
class ScopedServices {
public:
    ScopedServices() : saved_(S::Get()) { S::Reset(); }
    ~ScopedServices() { S::Get() = std::move(saved_); }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

    S& operator*() const { return S::Get(); }
    S* operator->() const { return &S::Get(); }

    template <class T, class... A>
    T& Make(A&&... args) {
        auto p = std::make_shared<T>(std::forward<A>(args)...);
        owned_.push_back(p);
        return *p;
    }

private:
    S saved_;
    std::vector<std::shared_ptr<void>> owned_;
};
