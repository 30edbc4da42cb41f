using System;
using System.Collections;

namespace Engine {

/// A routine of the host that a script has been given. Start it, or yield it from an iterator that runs as a
/// routine, which then goes on when it has ended. It runs once.
public sealed class NativeRoutine : NativeObject, IEnumerator {
    NativeRoutine(Unbound unbound) : base(unbound) {}

    bool IEnumerator.MoveNext() {
        throw new NotSupportedException("A native routine runs when it is started or yielded.");
    }
    object IEnumerator.Current { get { return null; } }
    void IEnumerator.Reset() { throw new NotSupportedException("A native routine cannot be reset."); }
}

}
