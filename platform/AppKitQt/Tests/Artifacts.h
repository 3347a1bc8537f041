#pragma once
// Grabs of views saved for a reviewer under the build's test-artifacts folder.

#include "AppKitQt/NSView.h"

#include <QDir>
#include <QImage>

inline QImage grabToArtifact(NSView& view, const char* fileName)
{
    QImage image = view.grab().toImage();
    QDir().mkpath(ONDRIX_TEST_ARTIFACTS);
    image.save(QString(ONDRIX_TEST_ARTIFACTS) + "/" + fileName);
    return image;
}
