/*
 * Counts each beep in an atomic counter, and sounds it under a QGuiApplication.
 */
#include "AppKitQt/NSSound.h"

#include <QApplication>

#include <atomic>

namespace {

std::atomic<NSInteger> beeps{0};

} // namespace

void NSSound::beep()
{
    ++beeps;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QApplication::beep();
}

NSInteger NSSound::beepCount() { return beeps; }
