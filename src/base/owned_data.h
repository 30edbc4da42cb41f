#pragma once

namespace qv {

/// A second base for a bound class whose objects are part of the component that refers to them, such as a curve or an
/// anchor. Templates write such an object out in place, and a clone gets a copy of its stored fields.
class OwnedData {};

}  // namespace qv
