using System;
using System.Reflection;
using System.Runtime.CompilerServices;

namespace Engine {

/// A callback of the host that a script has been given: a delegate of the asked type calls it.
public sealed class NativeCallback : NativeObject {
    NativeCallback(Unbound unbound) : base(unbound) {}

    [MethodImpl(MethodImplOptions.InternalCall)] static extern object Call(IntPtr self, object[] arguments);

    /// What a binding gives for a callback: the script's own delegate, or one over the host's callback. Two delegates
    /// over the same callback are equal.
    public static D As<D>(object value) where D : class {
        if (value == null) return null;
        D same = value as D;
        if (same != null) return same;
        var native = (NativeCallback)value;
        MethodInfo invoke = typeof(D).GetMethod("Invoke");
        ParameterInfo[] parameters = invoke.GetParameters();
        bool returns = invoke.ReturnType != typeof(void);
        var types = new Type[parameters.Length + (returns ? 1 : 0)];
        for (int index = 0; index < parameters.Length; ++index) types[index] = parameters[index].ParameterType;
        if (returns) types[parameters.Length] = invoke.ReturnType;
        MethodInfo method = typeof(NativeCallback).GetMethod((returns ? "Function" : "Action") + parameters.Length,
                                                             BindingFlags.NonPublic | BindingFlags.Instance);
        if (method == null) throw new NotSupportedException("A callback of " + parameters.Length + " arguments.");
        if (method.IsGenericMethodDefinition) method = method.MakeGenericMethod(types);
        return (D)(object)Delegate.CreateDelegate(typeof(D), native, method);
    }

    // For the host: a delegate of the type over a native callback that a script's callback is given as an argument.
    static Delegate Over(object native, Type type) {
        MethodInfo made = typeof(NativeCallback).GetMethod("As").MakeGenericMethod(type);
        return (Delegate)made.Invoke(null, new object[] { native });
    }

    void Action0() { Call(Self, new object[0]); }
    void Action1<A>(A a) { Call(Self, new object[] { a }); }
    void Action2<A, B>(A a, B b) { Call(Self, new object[] { a, b }); }
    void Action3<A, B, C>(A a, B b, C c) { Call(Self, new object[] { a, b, c }); }
    void Action4<A, B, C, E>(A a, B b, C c, E e) { Call(Self, new object[] { a, b, c, e }); }
    R Function0<R>() { return Result<R>(Call(Self, new object[0])); }
    R Function1<A, R>(A a) { return Result<R>(Call(Self, new object[] { a })); }
    R Function2<A, B, R>(A a, B b) { return Result<R>(Call(Self, new object[] { a, b })); }
    R Function3<A, B, C, R>(A a, B b, C c) { return Result<R>(Call(Self, new object[] { a, b, c })); }
    R Function4<A, B, C, E, R>(A a, B b, C c, E e) { return Result<R>(Call(Self, new object[] { a, b, c, e })); }

    static R Result<R>(object result) { return result == null ? default(R) : (R)result; }
}

}
