/*
 * Captures widgets and windows as images, saves them, and measures their pixels for the tests. The
 * grabbing functions return the image whether or not saving worked, so checks can go on without
 * the file. The rectangle-based checks first cut the rectangle to the image, so no pixel outside
 * it is read.
 */
#include "TestSupportGui/Grabs.h"

#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <unordered_map>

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

QImage shownToArtifact(QWidget& window, const std::string& folder, const std::string& fileName)
{
    // Runs the event loop for 30 milliseconds so that pending paints reach the screen before it is
    // captured.
    QEventLoop paints;
    QTimer::singleShot(30, &paints, &QEventLoop::quit);
    paints.exec();
    QImage image = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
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

double contrast(const QColor& a, const QColor& b)
{
    // Undoes the sRGB curve for each channel, then weighs the three. White gives 1 and black 0, so
    // their contrast is 1.05 / 0.05 = 21.
    auto luminance = [](const QColor& colour) {
        auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double highestContrast(const QImage& image, const QRect& rect, const QColor& against)
{
    // 1 is the lowest ratio possible, and also the answer when the rectangle lies outside the
    // image.
    double highest = 1;
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) highest = std::max(highest, contrast(image.pixelColor(x, y), against));
    return highest;
}

int countStandingOut(const QImage& image, const QRect& rect, const QColor& against, double ratio)
{
    int count = 0;
    const QRect inside = rect & image.rect();
    // `bottom()` and `right()` are the last row and column inside the rectangle, hence `<=`; an
    // empty rectangle runs no loop.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (contrast(image.pixelColor(x, y), against) >= ratio) ++count;
    return count;
}

QColor mostFrequentColor(const QImage& image, const QRect& rect)
{
    std::unordered_map<QRgb, int> counts;
    const QRect inside = rect & image.rect();
    // Alpha is forced to opaque, so pixels that differ only in alpha count as one colour.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    // No pixels give an invalid colour, and `max_element` would otherwise return an end iterator
    // that can't be read.
    if (counts.empty()) return {};
    return QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
}

}  // namespace testsupport
