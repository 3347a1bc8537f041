#pragma once
// Grabs of widgets saved for a reviewer under the build's test-artifacts folder, and the pixel checks read on them.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

namespace testsupport {

inline QImage grabToArtifact(QWidget& widget, const std::string& fileName)
{
    QImage image = widget.grab().toImage();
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

}  // namespace testsupport
