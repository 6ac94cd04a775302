// An optional value kept on the heap and copied deeply: a unit owns its
// placement and its connections this way, so that the many units without
// either stay small. It reads like std::optional (bool test, *, ->, emplace,
// reset, assignment of a value or of std::nullopt).
#ifndef ZENTROVA_MODEL_OWNED_OPTIONAL_H_
#define ZENTROVA_MODEL_OWNED_OPTIONAL_H_

#include <memory>
#include <optional>
#include <utility>

namespace zentrova {

template <class T>
class OwnedOptional {
 public:
  OwnedOptional() = default;
  OwnedOptional(std::nullopt_t) {}
  OwnedOptional(const T& value) : value_(std::make_unique<T>(value)) {}
  OwnedOptional(T&& value) : value_(std::make_unique<T>(std::move(value))) {}
  OwnedOptional(const OwnedOptional& other)
      : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  OwnedOptional(OwnedOptional&& other) noexcept = default;
  OwnedOptional& operator=(const OwnedOptional& other) {
    if (this != &other)
      value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  OwnedOptional& operator=(OwnedOptional&& other) noexcept = default;
  OwnedOptional& operator=(std::nullopt_t) {
    value_.reset();
    return *this;
  }
  OwnedOptional& operator=(const T& value) {
    value_ = std::make_unique<T>(value);
    return *this;
  }
  OwnedOptional& operator=(T&& value) {
    value_ = std::make_unique<T>(std::move(value));
    return *this;
  }

  template <class... Args>
  T& emplace(Args&&... args) {
    value_ = std::make_unique<T>(std::forward<Args>(args)...);
    return *value_;
  }
  void reset() { value_.reset(); }

  bool has_value() const { return value_ != nullptr; }
  explicit operator bool() const { return value_ != nullptr; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return value_.get(); }
  const T* operator->() const { return value_.get(); }
  // The held value; null when there is none.
  T* get() { return value_.get(); }
  const T* get() const { return value_.get(); }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_OWNED_OPTIONAL_H_
