#pragma once
// Values associated with an object under a key, kept in a process-wide side table.
//
// An object given as a shared pointer is tracked weakly: its entries end with it. An object given by
// address only must call removeAssociations() when it is destroyed. The table is locked, so the
// atomic and non-atomic policies behave alike. Assigned (non-owning) shared pointers are kept weakly
// and read back as none once their object is gone.

#include <any>
#include <memory>
#include <optional>

namespace qo {

namespace association_detail {
template <class V>
inline constexpr bool isSharedPointer = false;
template <class E>
inline constexpr bool isSharedPointer<std::shared_ptr<E>> = true;
}  // namespace association_detail

class ObjCAssociation {
public:
    using Key = const void*;

    enum class Policy { assign = 0, retainNonatomic = 1, copyNonatomic = 3, retain = 769, copy = 771 };

    // The object an association belongs to: its address, and its lifetime when it is shared.
    struct Object {
        template <class T>
        Object(const std::shared_ptr<T>& object) : identity(object.get()), lifetime(object), isTracked(true) {}
        Object(const void* object) : identity(object) {}

        const void* identity;
        std::weak_ptr<const void> lifetime;
        bool isTracked = false;
    };

    // The value under the key, or none when there is none or it is of another type.
    template <class V>
    static std::optional<V> value(const Object& object, Key key) {
        const std::optional<std::any> stored = storedValue(object, key);
        if (!stored) return std::nullopt;
        if (const V* value = std::any_cast<V>(&*stored)) return *value;
        if constexpr (association_detail::isSharedPointer<V>) {
            if (const auto* weak = std::any_cast<std::weak_ptr<typename V::element_type>>(&*stored))
                if (auto strong = weak->lock()) return V(std::move(strong));
        }
        return std::nullopt;
    }

    // Each writer stores the value under the key; no value removes the association.
    template <class V>
    static void setAssign(const std::optional<V>& value, const Object& object, Key key) {
        if constexpr (association_detail::isSharedPointer<V>) {
            store(value ? std::optional<std::any>(std::weak_ptr<typename V::element_type>(*value)) : std::nullopt, object, key);
        } else {
            set(value, object, key);
        }
    }
    template <class V>
    static void setRetained(const std::optional<V>& value, const Object& object, Key key) { set(value, object, key); }
    template <class V>
    static void setCopied(const std::optional<V>& value, const Object& object, Key key) { set(value, object, key); }
    template <class V>
    static void setRetainedAtomic(const std::optional<V>& value, const Object& object, Key key) { set(value, object, key); }
    template <class V>
    static void setCopiedAtomic(const std::optional<V>& value, const Object& object, Key key) { set(value, object, key); }

    // Drops every association of an object that is given by address.
    static void removeAssociations(const void* object);

private:
    template <class V>
    static void set(const std::optional<V>& value, const Object& object, Key key) {
        store(value ? std::optional<std::any>(*value) : std::nullopt, object, key);
    }
    static void store(std::optional<std::any> value, const Object& object, Key key);
    static std::optional<std::any> storedValue(const Object& object, Key key);
};

}  // namespace qo
