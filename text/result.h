#pragma once
// Result<T>: a value or the reason there is none, the one way the core reports a failure that
// the caller must tell apart from an empty answer. Result<void> carries only the reason.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace nw {

// Which failure it was, so that a caller can tell a cancelled search from a bad query.
enum class ErrorKind {
  kInvalidInput,  // the request itself cannot be answered (bad query, date, option)
  kCancelled,     // stopped on request before it finished
  kUnavailable,   // what it needs is not there or does not answer (service, database)
  kIo,            // a file could not be read or written
};

// The reason of a failure (GBK, shown to the user where a window shows it) and its kind.
struct Error {
  std::string reason;
  ErrorKind kind = ErrorKind::kUnavailable;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  // Only when ok().
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  // Empty when ok().
  const std::string& error() const {
    static const std::string none;
    return ok() ? none : std::get<1>(state_).reason;
  }
  // Only when !ok().
  ErrorKind kind() const { return std::get<1>(state_).kind; }
  const Error& failure() const { return std::get<1>(state_); }
  T value_or(T fallback) const { return ok() ? value() : std::move(fallback); }

 private:
  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const {
    static const std::string none;
    return error_ ? error_->reason : none;
  }
  // Only when !ok().
  ErrorKind kind() const { return error_->kind; }
  const Error& failure() const { return *error_; }

 private:
  std::optional<Error> error_;
};

}  // namespace nw
