// Owning guards for the configuration engine's value handles and iterators:
// each frees its handle when it goes out of scope, so no path can leak one.
#ifndef MODEL_ENGINE_HANDLE_H_
#define MODEL_ENGINE_HANDLE_H_

#include <cstdint>
#include <utility>

#include "sbeng/sbeng.h"

namespace zentrova {

// One engine handle, 0 meaning none, released with `Free` unless it is 0.
template <int32_t (*Free)(uint32_t)>
class EngineHandle {
 public:
  EngineHandle() = default;
  explicit EngineHandle(uint32_t handle) : handle_(handle) {}
  ~EngineHandle() { reset(); }
  EngineHandle(EngineHandle&& other) noexcept : handle_(other.release()) {}
  EngineHandle& operator=(EngineHandle&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = other.release();
    }
    return *this;
  }
  EngineHandle(const EngineHandle&) = delete;
  EngineHandle& operator=(const EngineHandle&) = delete;

  uint32_t get() const { return handle_; }
  explicit operator bool() const { return handle_ != 0; }

  // Frees the held handle and gives the slot for an engine call to fill.
  uint32_t* receive() {
    reset();
    return &handle_;
  }
  // Gives the handle up without freeing it.
  uint32_t release() { return std::exchange(handle_, 0); }
  void reset() {
    if (handle_ != 0)
      Free(std::exchange(handle_, 0));
  }

 private:
  uint32_t handle_ = 0;
};

using EngineValue = EngineHandle<sb_FreeAttrValue>;
using EngineIterator = EngineHandle<sb_FreeIterator>;

}  // namespace zentrova

#endif  // MODEL_ENGINE_HANDLE_H_
