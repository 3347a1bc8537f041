#pragma once
// The windows that show as tabs of one top-level frame (see NSWindow's window tabs). The group lives while
// it has windows; each of its windows holds it.

#include "Foundation/Badge.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class NSWindow;
class QSize;
class QTabBar;
class QWidget;

class NSWindowTabGroup : public std::enable_shared_from_this<NSWindowTabGroup> {
public:
    explicit NSWindowTabGroup(std::string identifier);
    ~NSWindowTabGroup();
    NSWindowTabGroup(const NSWindowTabGroup&) = delete;
    NSWindowTabGroup& operator=(const NSWindowTabGroup&) = delete;

    const std::string& identifier() const { return identifier_; }
    // In tab order.
    const std::vector<NSWindow*>& windows() const { return windows_; }
    NSWindow* selectedWindow() const { return selected_; }
    // The strip shows while the group has two windows or more.
    bool isTabBarVisible() const { return windows_.size() > 1; }

    // The top-level frame, and its strip of tabs, which sits in the selected window's widget.
    QWidget* frameWidget() const;
    QTabBar* tabBar() const { return tabBar_; }
    // The strip's height while it shows, else 0.
    int tabBarHeight() const;

    // For a window joining the group at the index, leaving it, being selected or being retitled.
    void insert(Badge<NSWindow>, NSWindow& window, std::size_t index) { insert(window, index); }
    NSWindow* remove(Badge<NSWindow>, NSWindow& window) { return remove(window); }
    void select(Badge<NSWindow>, NSWindow& window) { select(window); }
    void refreshTitles(Badge<NSWindow>, NSWindow& window) { refreshTitles(&window); }
    // The frame is never smaller than the largest of its windows' smallest sizes.
    void applySizeLimits(Badge<NSWindow>) { applySizeLimits(); }
    QSize minimumSize(Badge<NSWindow>) const { return minimumSize(); }

private:
    class Frame;
    class TabBar;

    // Takes the window's widget into the frame, hidden, with a tab at the index.
    void insert(NSWindow& window, std::size_t index);
    // Gives the window's widget back, hidden, as a top-level widget with the frame's geometry. When it was
    // selected, its neighbour becomes selected; answers the window selected after it.
    NSWindow* remove(NSWindow& window);
    // Shows the window's widget and hides the one selected before; while the frame shows, both windows'
    // controllers hear the change, and the window takes the keyboard focus at its first responder.
    void select(NSWindow& window);
    // The window's tab's title, when it is given, and the frame's title, from the windows.
    void refreshTitles(NSWindow* window = nullptr);
    // After the windows changed: the strip shows or goes. Every window's content makes room for it while it
    // shows, so all of them lay out again when it comes or goes; otherwise only the windows given, those the
    // strip moved between or that joined, do.
    void refreshStrip(std::initializer_list<NSWindow*> changed);
    void applySizeLimits();
    QSize minimumSize() const;
    // The frame's close button closes the selected tab, when its window agrees.
    void closeSelected();
    // After the frame moved or resized.
    void autosaveFrames();
    void tabClicked(int index);
    void tabCloseRequested(int index);

    std::string identifier_;
    std::vector<NSWindow*> windows_;
    NSWindow* selected_ = nullptr;
    // The strip's height that the windows made room for last.
    int stripHeight_ = 0;
    Frame* frame_;
    QTabBar* tabBar_;
};
