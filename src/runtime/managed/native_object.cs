using System;
using System.Runtime.CompilerServices;

namespace Engine {

/// The base of every class whose objects live in the host. A wrapper holds its native object alive; the same native
/// object always has the same wrapper while a script can reach it.
public class NativeObject {
    // Set by the host: the native object, on which this wrapper owns one count, and the host's handle on the wrapper.
    internal IntPtr nativeObject;
    internal uint link;

    protected NativeObject() {}
    protected NativeObject(Unbound unbound) {}

    // Runs on the runtime's own thread, so it only queues the release; the host performs it between frames. The field is
    // cleared first: the collector may still look at a finalized object, and must not follow it to a released one.
    ~NativeObject() {
        IntPtr native = nativeObject;
        if (native == IntPtr.Zero) return;
        nativeObject = IntPtr.Zero;
        Host.QueueRelease(native, link);
    }

    /// The native object, for the bindings. Raises the null-reference error for a wrapper that has none.
    internal IntPtr Self {
        get {
            if (nativeObject == IntPtr.Zero) throw new NullReferenceException("The object has no native side.");
            return nativeObject;
        }
    }

    /// The native object of a wrapper that may be null.
    internal static IntPtr Of(NativeObject wrapper) {
        return (object)wrapper == null ? IntPtr.Zero : wrapper.nativeObject;
    }

    /// The native object of an argument that must be there.
    internal static IntPtr Required(NativeObject wrapper, string argumentName) {
        if ((object)wrapper == null) throw new ArgumentNullException(argumentName);
        return wrapper.Self;
    }

    /// The native object behind an argument of a native interface, which may be null. An object of the script's own
    /// that implements the interface has none: the invalid-cast error.
    internal static IntPtr OfInterface(object implementation) {
        if (implementation == null) return IntPtr.Zero;
        var wrapper = implementation as NativeObject;
        if ((object)wrapper == null) throw new InvalidCastException(implementation.GetType().FullName + " is no native object.");
        return wrapper.Self;
    }

    /// The items of a native result as the type that a generic method's caller asked for.
    internal static T[] CastAll<T>(NativeObject[] items) where T : class {
        var result = new T[items.Length];
        for (int index = 0; index < items.Length; ++index) result[index] = (T)(object)items[index];
        return result;
    }

    /// A destroyed object stays usable memory while it is referenced, but most of its operations change nothing.
    public bool IsDestroyed { get { return Host.IsDestroyed(Self); } }

    public override bool Equals(object other) {
        var wrapper = other as NativeObject;
        return (object)wrapper != null && (wrapper.nativeObject == nativeObject || Host.Equals(Self, wrapper.Self));
    }

    public override int GetHashCode() { return Host.GetHashCode(Self); }
    public override string ToString() { return Host.ToString(Self); }

    /// False for null and for a destroyed object, as the host tests its references.
    public static implicit operator bool(NativeObject wrapper) {
        return (object)wrapper != null && wrapper.nativeObject != IntPtr.Zero && !Host.IsDestroyed(wrapper.nativeObject);
    }
}

/// Marks the constructors that make a wrapper without a native object, for subclasses to chain through.
public struct Unbound {}

/// The host's side of what every wrapper needs.
internal static class Host {
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void QueueRelease(IntPtr native, uint link);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Bind(NativeObject wrapper, IntPtr native);
    /// Gives a script's object of a class derived from a bound class its native counterpart, as it is made.
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Adapt(NativeObject wrapper);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool IsDestroyed(IntPtr native);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool Equals(IntPtr native, IntPtr other);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern int GetHashCode(IntPtr native);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern string ToString(IntPtr native);

    [MethodImpl(MethodImplOptions.InternalCall)] static extern void LogUncaught(string message, string stack);

    // An error that nothing caught on a script's own thread or a pool thread is logged with its stack, and the process
    // goes on. Once for each domain, as it starts.
    static void WatchUncaught() {
        AppDomain.CurrentDomain.UnhandledException += (sender, uncaught) => {
            var error = uncaught.ExceptionObject as Exception;
            if (error == null) {
                LogUncaught("An uncaught script error: " + uncaught.ExceptionObject, "");
            } else {
                LogUncaught("An uncaught script error: " + error.GetType().FullName + ": " + error.Message,
                            error.StackTrace ?? "");
            }
        };
    }

    // A full collection whose finalizers have run, for the host.
    static void Collect() {
        GC.Collect();
        GC.WaitForPendingFinalizers();
    }
}

}
