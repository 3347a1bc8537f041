/*
 * Names an item for constraint descriptions and asks its tree's engine whether its frame is
 * ambiguous.
 */
#include "AppKit/Layout/LayoutItem.h"

#include "AppKit/Layout/LayoutEngine_p.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

LayoutItem::~LayoutItem() = default;

std::string LayoutItem::layoutDescription() const {
    // The dynamic type, so a subclass shows its own name; the mangled form stands in when
    // demangling fails.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    char address[32];
    std::snprintf(address, sizeof address, ":%p", static_cast<const void*>(this));
    return name + address;
}

bool LayoutItem::hasAmbiguousLayout() const {
    LayoutView* host = hostView();
    if (!host) return true;
    return host->preparedEngine().isAmbiguous(*this);
}
