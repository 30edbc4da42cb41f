#include "base/object.h"

#include "base/type.h"

namespace qv {
namespace {

void CutWeakLink(const Object& object) {
    if (detail::WeakLink* link = std::exchange(detail::ObjectAccess::WeakLinkOf(object), nullptr)) {
        link->target = nullptr;
        detail::ObjectAccess::Drop(*link);
    }
}

}  // namespace

Object::~Object() {
    // Still linked only if it never came from `New`, or its constructor raised.
    CutWeakLink(*this);
}

int Object::GetHashCode() const {
    // Allocations are 16-byte aligned: the low bits say nothing.
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(this) >> 4);
}

std::string Object::ToString() const {
    return FullNameOf(typeid(*this));
}

namespace detail {

void ObjectAccess::Delete(const Object& object) {
    CutWeakLink(object);
    // A destructor that takes a passing reference to its own object must not delete it again.
    Hold(object);
    delete &object;
}

Ref<WeakLink> WeakLink::To(Object* object) {
    if (!object) return nullptr;
    WeakLink*& link = ObjectAccess::WeakLinkOf(*object);
    if (!link) {
        link = new WeakLink;
        link->target = object;
    }
    return link;
}

}  // namespace detail
}  // namespace qv
