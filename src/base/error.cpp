#include "base/error.h"

namespace qv {
namespace {

struct KindTexts {
    const char* name;
    const char* usualMessage;
};

KindTexts TextsOf(ErrorKind kind) {
    using enum ErrorKind;
    switch (kind) {
        case General: break;
        case Argument: return {"ArgumentError", "An argument is not valid."};
        case ArgumentNull: return {"ArgumentNullError", "An argument is null."};
        case ArgumentOutOfRange: return {"ArgumentOutOfRangeError", "An argument is outside its range."};
        case IndexOutOfRange: return {"IndexOutOfRangeError", "The index is outside the array."};
        case InvalidOperation: return {"InvalidOperationError", "The object's state does not allow this."};
        case InvalidCast: return {"InvalidCastError", "The value is of another type."};
        case KeyNotFound: return {"KeyNotFoundError", "The key is not present."};
        case NotSupported: return {"NotSupportedError", "The operation is not supported."};
        case ObjectDisposed: return {"ObjectDisposedError", "The object has been destroyed."};
        case Overflow: return {"OverflowError", "The result does not fit."};
        case NullReference: return {"NullReferenceError", "An empty reference was followed."};
        case DivideByZero: return {"DivideByZeroError", "Division by zero."};
        case Format: return {"FormatError", "The text is not in the expected form."};
        case Io: return {"IoError", "Reading or writing failed."};
        case InvalidData: return {"InvalidDataError", "The data is damaged."};
        case StackOverflow: return {"StackOverflowError", "Calls are nested too deeply."};
    }
    return {"Error", "An error occurred."};
}

}  // namespace

Error::Error(ErrorKind kind, std::string_view message, std::string_view argumentName)
    : mKind(kind),
      mMessage(message.empty() ? TextsOf(kind).usualMessage : message),
      mArgumentName(argumentName),
      mStack(StackTrace::Capture(1)) {}

std::string Error::ToString() const {
    std::string text = std::string(TextsOf(mKind).name) + ": " + mMessage;
    if (!mArgumentName.empty()) text += " (argument '" + mArgumentName + "')";
    return text;
}

void ThrowNullReference() {
    throw NullReferenceError();
}

void ThrowInvalidCast() {
    throw InvalidCastError();
}

void ThrowIndexOutOfRange() {
    throw IndexOutOfRangeError();
}

void ThrowKeyNotFound() {
    throw KeyNotFoundError();
}

void ThrowCollectionModified() {
    throw InvalidOperationError("The collection changed while it was being walked.");
}

void ThrowArgumentNull(const char* argumentName) {
    throw ArgumentNullError(argumentName);
}

void ThrowArgumentOutOfRange(const char* argumentName) {
    throw ArgumentOutOfRangeError(argumentName);
}

}  // namespace qv
