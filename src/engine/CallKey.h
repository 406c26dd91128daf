#pragma once
// CallKey: identifies "operation X of class C" so that a delayed call can be cancelled or
// queried by naming the operation again (CancelCall(&Hub::Spin)).

#include <array>
#include <cstring>
#include <typeindex>
#include <typeinfo>

namespace gild {

struct CallKey {
    const std::type_info* type = nullptr; // nullptr: an anonymous function call
    std::array<unsigned char, 16> bytes{};

    bool anonymous() const { return type == nullptr; }
    bool operator==(const CallKey& o) const {
        return type != nullptr && o.type != nullptr && *type == *o.type && bytes == o.bytes;
    }
};

template <class T>
CallKey MakeCallKey(void (T::*op)()) {
    static_assert(sizeof(op) <= 16, "member function pointers are two words here");
    CallKey key;
    key.type = &typeid(T);
    std::memcpy(key.bytes.data(), &op, sizeof(op));
    return key;
}

} // namespace gild
