#pragma once
// Groups layer changes: the repaints they ask for wait until the outermost transaction commits, then each
// observer is told once. Outside a transaction a change is told at once. Main thread only.

#include "QuartzCore/CAAnimation.h"

#include <functional>
#include <memory>

class CATransaction {
public:
    static void begin();
    // Ends the innermost transaction; the outermost one tells the observers, then runs its completion block.
    // A commit without a begin does nothing.
    static void commit();
    // Tells the waiting observers now, without ending the transactions.
    static void flush();
    static bool isOpen();

    // Kept for the animations the views add explicitly; nothing animates implicitly either way.
    static bool disableActions();
    static void setDisableActions(bool disable);
    static CFTimeInterval animationDuration();
    static void setAnimationDuration(CFTimeInterval duration);
    static void setCompletionBlock(std::function<void()> block);

    // A layer asks for a repaint through its observer.
    static void displayNeeded(const std::shared_ptr<std::function<void()>>& observer);
};
