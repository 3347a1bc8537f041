#pragma once
// Grabs of views saved for a reviewer under the build's test-artifacts folder, and the pixel checks read on them.

#include "AppKitQt/NSView.h"

#include <QColor>
#include <QDir>
#include <QImage>

#include <functional>
#include <string>

inline QImage grabToArtifact(NSView& view, const std::string& fileName)
{
    QImage image = view.grab().toImage();
    QDir().mkpath(ONDRIX_TEST_ARTIFACTS);
    image.save(QString(ONDRIX_TEST_ARTIFACTS) + "/" + QString::fromStdString(fileName));
    return image;
}

// The pixels of the image that pass the test.
inline int countPixels(const QImage& image, const std::function<bool(const QColor&)>& passes)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (passes(image.pixelColor(x, y))) ++count;
    return count;
}
