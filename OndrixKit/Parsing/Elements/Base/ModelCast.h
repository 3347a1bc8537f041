#pragma once
// Type tests between the classes of the document model (elements, properties, nodes, tokens), which loops
// over mixed lists make by the thousand. modelCast answers exactly as dynamic_cast does; each thread
// remembers, per target class, where the target lies within objects of each class it has met, so that a
// repeated test costs a look-up instead of a walk of the class hierarchy with comparisons of type names.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace ondrix {

namespace modelcast_detail {

// What dynamic_cast gave for one target class, one class of object and one place of the source within it.
struct Entry {
    const std::type_info* target;  // null while the slot is empty
    const std::type_info* type;    // the object's own class
    std::ptrdiff_t source;         // where the source pointer lies within the object
    std::ptrdiff_t result;         // where the result lies within the object, or noResult
};
inline constexpr std::ptrdiff_t noResult = PTRDIFF_MIN;
inline constexpr unsigned slotBits = 10;

// One table per thread; zero-initialised, so it needs no guard. A slot holds the last answer that fell in it.
inline Entry& slot(const std::type_info* target, const std::type_info* type, std::ptrdiff_t source)
{
    thread_local Entry table[std::size_t(1) << slotBits];
    const auto key = reinterpret_cast<std::uintptr_t>(type) ^ (reinterpret_cast<std::uintptr_t>(target) << 1) ^
                     std::uintptr_t(source);
    return table[std::uint64_t(key) * 0x9E3779B97F4A7C15ull >> (64 - slotBits)];
}

}  // namespace modelcast_detail

template <class T, class U>
T* modelCast(U* object)
{
    static_assert(std::is_polymorphic_v<U>);
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<U>>) {
        return dynamic_cast<T*>(object);
    } else {
        using namespace modelcast_detail;
        if (!object)
            return nullptr;
        const std::type_info* target = &typeid(T);
        const std::type_info* type = &typeid(*object);
        const auto* whole = static_cast<const char*>(dynamic_cast<const void*>(object));
        const std::ptrdiff_t source = reinterpret_cast<const char*>(object) - whole;
        Entry& entry = slot(target, type, source);
        if (entry.target != target || entry.type != type || entry.source != source) {
            T* cast = dynamic_cast<T*>(object);
            entry = {target, type, source, cast ? reinterpret_cast<const char*>(cast) - whole : noResult};
            return cast;
        }
        if (entry.result == noResult)
            return nullptr;
        return static_cast<T*>(const_cast<void*>(static_cast<const void*>(whole + entry.result)));
    }
}

template <class T, class U>
std::shared_ptr<T> modelCast(const std::shared_ptr<U>& object)
{
    if (T* cast = modelCast<T>(object.get()))
        return std::shared_ptr<T>(object, cast);
    return nullptr;
}

}  // namespace ondrix
