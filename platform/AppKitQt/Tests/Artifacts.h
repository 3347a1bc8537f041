#pragma once
// Grabs of views saved for a reviewer under the build's test-artifacts folder.

#include "AppKitQt/NSView.h"

#include <QDir>
#include <QImage>

// A plain view painted white, for grabs to be read against.
inline NSView* whiteBackground(const CGRect& frame)
{
    auto* view = new NSView(frame);
    view->setWantsLayer(true);
    view->layer()->setBackgroundColor(CGColor::sRGB(1, 1, 1, 1));
    return view;
}

inline QImage grabToArtifact(NSView& view, const char* fileName)
{
    QImage image = view.grab().toImage();
    QDir().mkpath(ONDRIX_TEST_ARTIFACTS);
    image.save(QString(ONDRIX_TEST_ARTIFACTS) + "/" + fileName);
    return image;
}
