#pragma once

#include "base/script.h"

// The marks of the callback types that scripts know by name. Only the headers that declare such a type include them.

/// On an alias of a `Callback`, `using Name QV_DELEGATE = Callback<...>;`: scripts see a delegate type of that name and
/// shape, nested where the alias is, and every member spelt with the alias takes or gives that type.
#define QV_DELEGATE QV_MARK("delegate")

/// On an `Event` field, `QV_HANDLER(Name) Event<...> field;`: scripts see an event of the delegate type `Name`, an
/// alias marked QV_DELEGATE in the same class, in place of the shape's own.
#define QV_HANDLER(alias) QV_MARK("handler:" #alias)
