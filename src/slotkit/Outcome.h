#pragma once
// Outcome<T>: a value, or the reason there is none.
//
// The kit's utilities answer with it wherever the input can be wrong (a damaged cipher
// text, a wrong key, a malformed date, an unsafe file name), so the caller decides what to
// do and nothing is thrown at the player:
//
//   const auto plain = VexaUtil::Decrypt(saved);
//   if (!plain) {
//       gild::Log::Warn("saved text unreadable: {}", plain.error());
//       return;
//   }
//   Use(plain.value());

#include <optional>
#include <string>
#include <utility>

namespace Vexa {

template <class T>
class Outcome {
public:
    static Outcome Success(T value) { return Outcome(std::move(value), {}); }
    /// A failure; `error` says what was wrong in one line, for the log or a message.
    static Outcome Failure(std::string error) { return Outcome(std::nullopt, std::move(error)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    /// The value. Asking a failure for its value is misuse: std::bad_optional_access.
    const T& value() const { return value_.value(); }
    /// Empty on success.
    const std::string& error() const { return error_; }
    /// The value, or `fallback` on failure.
    T value_or(T fallback) const { return value_.value_or(std::move(fallback)); }

private:
    Outcome(std::optional<T> value, std::string error)
        : value_(std::move(value)), error_(std::move(error)) {}

    std::optional<T> value_;
    std::string error_;
};

} // namespace Vexa
