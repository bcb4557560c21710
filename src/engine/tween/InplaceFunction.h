// A move-only callable that keeps its target inside the object.
//
// Tween callbacks, getters and setters live in pooled tween slots; storing
// them here instead of in std::function means recycling a slot never touches
// the heap, whatever the lambda captures (std::function only skips the heap
// for small, trivially copyable targets, and silently allocates otherwise).
// A callable larger than the buffer is a compile error rather than a hidden
// allocation: capture a pointer or a reference to bigger state instead.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <typename R, typename... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  InplaceFunction() noexcept = default;
  InplaceFunction(std::nullptr_t) noexcept {}  // NOLINT: implicit, like std::function

  template <typename F, typename D = std::decay_t<F>,
            typename = std::enable_if_t<!std::is_same_v<D, InplaceFunction> &&
                                        std::is_invocable_r_v<R, D&, Args...>>>
  InplaceFunction(F&& f) {  // NOLINT: implicit so lambdas pass straight in
    static_assert(sizeof(D) <= Capacity,
                  "callable too large for the inline buffer: capture a pointer or reference instead");
    static_assert(alignof(D) <= alignof(std::max_align_t), "over-aligned callable");
    static_assert(std::is_nothrow_move_constructible_v<D>, "callable must be nothrow movable");
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
      if (f == nullptr) {
        return;
      }
    }
    ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
    ops_ = &kOps<D>;
  }

  InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }

  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }

  InplaceFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }

  InplaceFunction(const InplaceFunction&) = delete;
  InplaceFunction& operator=(const InplaceFunction&) = delete;

  ~InplaceFunction() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }

  // Calling an empty function is a programming error; it returns a default value
  // instead of crashing so a missing setter in release builds only loses the value.
  R operator()(Args... args) const {
    if (ops_ == nullptr) {
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return R{};
      }
    }
    return ops_->invoke(storage_, std::forward<Args>(args)...);
  }

  void Reset() noexcept {
    if (ops_ != nullptr) {
      ops_->destroy(storage_);
      ops_ = nullptr;
    }
  }

 private:
  struct Ops {
    R (*invoke)(void*, Args&&...);
    void (*move)(void* dst, void* src) noexcept;
    void (*destroy)(void*) noexcept;
  };

  template <typename D>
  static R Invoke(void* p, Args&&... args) {
    return (*static_cast<D*>(p))(std::forward<Args>(args)...);
  }
  template <typename D>
  static void Move(void* dst, void* src) noexcept {
    ::new (dst) D(std::move(*static_cast<D*>(src)));
    static_cast<D*>(src)->~D();
  }
  template <typename D>
  static void Destroy(void* p) noexcept {
    static_cast<D*>(p)->~D();
  }
  template <typename D>
  static constexpr Ops kOps{&Invoke<D>, &Move<D>, &Destroy<D>};

  void MoveFrom(InplaceFunction& other) noexcept {
    if (other.ops_ != nullptr) {
      other.ops_->move(storage_, other.storage_);
      ops_ = other.ops_;
      other.ops_ = nullptr;
    }
  }

  // Mutable: like std::function, a const call may run a lambda that mutates its captures.
  alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
