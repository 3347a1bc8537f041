#pragma once
// A passkey: a member that takes a `Badge<T>` can be called only from `T`, which alone can make one. It
// narrows access to the one member a collaborator needs, where a class-wide `friend` opens every private
// member to it.
//
//     void NSView::adoptWindow(Badge<NSWindow>, NSWindow* window);   // only NSWindow calls it
//     view->adoptWindow({}, this);                                   // inside NSWindow

template <typename T>
class Badge {
    friend T;
    constexpr Badge() = default;

public:
    Badge(const Badge&) = delete;
    Badge& operator=(const Badge&) = delete;
};
