// A text that is usually empty, held in one pointer: nothing is allocated
// while it is empty, so a record with many such fields stays small (8 bytes
// a field instead of a string's 32). It reads as a const std::string& and a
// std::string_view, and assigns, appends and compares like a string.
#ifndef ZENTROVA_COMMON_SPARSE_TEXT_H_
#define ZENTROVA_COMMON_SPARSE_TEXT_H_

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace zentrova {

class SparseText {
 public:
  SparseText() = default;
  explicit SparseText(std::string_view text) { assign(text); }
  explicit SparseText(const char* text) { assign(text); }
  explicit SparseText(const std::string& text) { assign(text); }
  explicit SparseText(std::string&& text) { assignMoved(std::move(text)); }
  SparseText(const SparseText& other) { assign(other.str()); }
  SparseText(SparseText&& other) noexcept = default;
  ~SparseText() = default;

  SparseText& operator=(const SparseText& other) {
    if (this != &other)
      assign(other.str());
    return *this;
  }
  SparseText& operator=(SparseText&& other) noexcept = default;
  SparseText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  SparseText& operator=(const char* text) {
    assign(text);
    return *this;
  }
  SparseText& operator=(const std::string& text) {
    assign(text);
    return *this;
  }
  SparseText& operator=(std::string&& text) {
    assignMoved(std::move(text));
    return *this;
  }
  SparseText& operator+=(std::string_view text) {
    if (!text.empty()) {
      if (text_)
        text_->append(text);
      else
        text_ = std::make_unique<std::string>(text);
    }
    return *this;
  }

  const std::string& str() const { return text_ ? *text_ : emptyText(); }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }

  bool empty() const { return text_ == nullptr; }
  std::size_t size() const { return text_ ? text_->size() : 0; }
  const char* c_str() const { return str().c_str(); }
  const char* data() const { return str().data(); }
  void clear() { text_.reset(); }

  friend bool operator==(const SparseText& a, const SparseText& b) { return a.str() == b.str(); }
  friend bool operator==(const SparseText& a, std::string_view b) { return a.str() == b; }
  friend std::string operator+(std::string_view a, const SparseText& b) {
    std::string joined(a);
    return joined += b.str();
  }
  friend std::string operator+(const SparseText& a, std::string_view b) {
    return a.str() + std::string(b);
  }
  friend std::string operator+(const SparseText& a, const SparseText& b) {
    return a.str() + b.str();
  }
  friend std::ostream& operator<<(std::ostream& out, const SparseText& text) {
    return out << text.str();
  }

 private:
  static const std::string& emptyText() {
    static const std::string empty;
    return empty;
  }
  // Keeps the pointer null exactly when the text is empty.
  void assign(std::string_view text) {
    if (text.empty())
      text_.reset();
    else if (text_)
      text_->assign(text);
    else
      text_ = std::make_unique<std::string>(text);
  }
  void assignMoved(std::string&& text) {
    if (text.empty())
      text_.reset();
    else
      text_ = std::make_unique<std::string>(std::move(text));
  }

  std::unique_ptr<std::string> text_;
};

}  // namespace zentrova

#endif  // ZENTROVA_COMMON_SPARSE_TEXT_H_
