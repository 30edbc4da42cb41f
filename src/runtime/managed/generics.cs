using System;
using System.Runtime.CompilerServices;

namespace Engine {

/// The host's side of the generic classes: each closed class keeps the table of its native instantiation, and passes
/// it to every internal call of its members.
internal static class Generics {
    /// Raises the not-supported error for a closed class that the host never instantiates.
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern IntPtr Table(Type closed);
    /// A new native object of the instantiation, whose count the wrapper adopts.
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern IntPtr Create(IntPtr table);
}

}
