#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "base/stack_trace.h"

namespace qv {

/// Each kind has an exception type of its own on the scripts' side, and crosses the boundary as that, both ways.
enum class ErrorKind {
    General,
    Argument,
    ArgumentNull,
    ArgumentOutOfRange,
    IndexOutOfRange,
    InvalidOperation,
    InvalidCast,
    KeyNotFound,
    NotSupported,
    ObjectDisposed,
    Overflow,
    NullReference,
    DivideByZero,
    Format,
    Io,
    InvalidData,
    StackOverflow,
};

/// The root of everything that the host raises, and itself the general error.
class Error : public std::exception {
public:
    explicit Error(std::string_view message) : Error(ErrorKind::General, message, {}) {}

    ErrorKind Kind() const { return mKind; }
    const std::string& Message() const { return mMessage; }
    /// The name of the offending argument; empty for errors that have none.
    const std::string& ArgumentName() const { return mArgumentName; }

    /// The line that the log shows: the kind, the message and the argument's name.
    virtual std::string ToString() const;
    /// Where it was raised, a call to a line.
    virtual std::string StackText() const { return mStack.ToString(); }

    const char* what() const noexcept override { return mMessage.c_str(); }

protected:
    /// An empty message stands for the kind's usual one.
    Error(ErrorKind kind, std::string_view message, std::string_view argumentName);

private:
    ErrorKind mKind;
    std::string mMessage;
    std::string mArgumentName;
    StackTrace mStack;
};

class ArgumentError : public Error {
public:
    explicit ArgumentError(std::string_view message, std::string_view argumentName = {})
        : Error(ErrorKind::Argument, message, argumentName) {}

protected:
    using Error::Error;
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string_view argumentName, std::string_view message = {})
        : ArgumentError(ErrorKind::ArgumentNull, message, argumentName) {}
};

class ArgumentOutOfRangeError : public ArgumentError {
public:
    explicit ArgumentOutOfRangeError(std::string_view argumentName, std::string_view message = {})
        : ArgumentError(ErrorKind::ArgumentOutOfRange, message, argumentName) {}
};

/// An error that carries nothing but its kind and message.
template <ErrorKind kKind>
class ErrorOf : public Error {
public:
    explicit ErrorOf(std::string_view message = {}) : Error(kKind, message, {}) {}
};

using IndexOutOfRangeError = ErrorOf<ErrorKind::IndexOutOfRange>;
using InvalidOperationError = ErrorOf<ErrorKind::InvalidOperation>;
using InvalidCastError = ErrorOf<ErrorKind::InvalidCast>;
using KeyNotFoundError = ErrorOf<ErrorKind::KeyNotFound>;
using NotSupportedError = ErrorOf<ErrorKind::NotSupported>;
using ObjectDisposedError = ErrorOf<ErrorKind::ObjectDisposed>;
using OverflowError = ErrorOf<ErrorKind::Overflow>;
using NullReferenceError = ErrorOf<ErrorKind::NullReference>;
using DivideByZeroError = ErrorOf<ErrorKind::DivideByZero>;
/// Text that is not in the form asked for.
using FormatError = ErrorOf<ErrorKind::Format>;
using IoError = ErrorOf<ErrorKind::Io>;
/// Bytes from a file or a peer that are not in the form asked for.
using InvalidDataError = ErrorOf<ErrorKind::InvalidData>;
using StackOverflowError = ErrorOf<ErrorKind::StackOverflow>;

// The errors of inlined checks, out of line so that a check costs its callers a compare and a branch.
[[noreturn, gnu::cold]] void ThrowNullReference();
[[noreturn, gnu::cold]] void ThrowInvalidCast();
[[noreturn, gnu::cold]] void ThrowIndexOutOfRange();
[[noreturn, gnu::cold]] void ThrowKeyNotFound();
[[noreturn, gnu::cold]] void ThrowCollectionModified();
[[noreturn, gnu::cold]] void ThrowArgumentNull(const char* argumentName);
[[noreturn, gnu::cold]] void ThrowArgumentOutOfRange(const char* argumentName);

/// Whether 0 <= index < count.
constexpr bool InRange(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

/// The checked subscript for standard containers, wherever a script or a file can influence the index.
template <class Container>
decltype(auto) At(Container&& container, int index) {
    if (!InRange(index, std::size(container))) ThrowIndexOutOfRange();
    return container[static_cast<std::size_t>(index)];
}

}  // namespace qv
