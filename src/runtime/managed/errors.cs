using System;
using System.Collections.Generic;
using System.IO;

namespace Engine {

/// The host's kinds of error and the scripts' exceptions, both ways. The numbers are those of the host's kinds.
internal static class Errors {
    static readonly Type[] kinds = {
        typeof(Exception), typeof(ArgumentException), typeof(ArgumentNullException),
        typeof(ArgumentOutOfRangeException), typeof(IndexOutOfRangeException), typeof(InvalidOperationException),
        typeof(InvalidCastException), typeof(KeyNotFoundException), typeof(NotSupportedException),
        typeof(ObjectDisposedException), typeof(OverflowException), typeof(NullReferenceException),
        typeof(DivideByZeroException), typeof(FormatException), typeof(IOException), typeof(InvalidDataException),
        typeof(StackOverflowException),
    };

    // An empty message keeps the exception's usual one.
    static Exception Make(int kind, string message, string argumentName) {
        bool usual = string.IsNullOrEmpty(message);
        switch (kind) {
        case 1: return new ArgumentException(usual ? null : message, argumentName);
        case 2: return usual ? new ArgumentNullException(argumentName) : new ArgumentNullException(argumentName, message);
        case 3:
            return usual ? new ArgumentOutOfRangeException(argumentName)
                         : new ArgumentOutOfRangeException(argumentName, message);
        case 9: return new ObjectDisposedException(null, usual ? null : message);
        }
        if (kind < 0 || kind >= kinds.Length) kind = 0;
        return usual ? (Exception)Activator.CreateInstance(kinds[kind])
                     : (Exception)Activator.CreateInstance(kinds[kind], message);
    }

    // The nearest kind that the exception is, so that a script's own exception classes map to their bases.
    static int KindOf(Exception error) {
        for (Type type = error.GetType(); type != null; type = type.BaseType) {
            int kind = Array.IndexOf(kinds, type);
            if (kind >= 0) return kind;
        }
        return 0;
    }

    static string ArgumentOf(Exception error) {
        var argument = error as ArgumentException;
        return argument == null ? "" : argument.ParamName ?? "";
    }

    // The class, the message and the script's stack, innermost exception first.
    static string Describe(Exception error) {
        return error.GetType().FullName + ": " + error.Message;
    }

    static string StackOf(Exception error) { return error.StackTrace ?? ""; }
}

}
