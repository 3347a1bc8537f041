#pragma once
// Sounds; only the system alert is played.

#include "Foundation/NSRange.h"

class NSSound {
public:
    // The system alert sound, through Qt; silent without a Qt Gui application.
    static void beep();
    // How many times `beep` was called in this process, which tests read.
    static NSInteger beepCount();
};
