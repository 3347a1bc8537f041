#include "TestSupportGui/Grabs.h"

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace testsupport {

bool saveArtifact(const QImage& image, const std::string& folder, const std::string& fileName)
{
    const QString path = QString::fromStdString(folder);
    QDir().mkpath(path);
    return image.save(path + "/" + QString::fromStdString(fileName));
}

QImage grabToArtifact(QWidget& widget, const std::string& folder, const std::string& fileName,
                      std::optional<QImage::Format> format)
{
    QImage image = widget.grab().toImage();
    if (format) image = image.convertToFormat(*format);
    saveArtifact(image, folder, fileName);
    return image;
}

int countPixels(const QImage& image, const std::function<bool(const QColor&)>& passes)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (passes(image.pixelColor(x, y))) ++count;
    return count;
}

}  // namespace testsupport
