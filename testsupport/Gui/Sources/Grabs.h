#pragma once
// Grabs and images saved for a reviewer under the build's test-artifacts folder, and the pixel checks read on
// them. Over Qt alone, so that the tests of every layer share them: a view of the platform is a widget.

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace testsupport {

// Saves the image as the file in the folder, which is made when missing; answers whether it was written.
bool saveArtifact(const QImage& image, const std::string& folder, const std::string& fileName);

// The widget as it paints now, converted to the format when one is given, saved as `saveArtifact` does.
QImage grabToArtifact(QWidget& widget, const std::string& folder, const std::string& fileName,
                      std::optional<QImage::Format> format = std::nullopt);

// What the window shows on its screen once the paints that are due have run (what was painted, not drawn afresh
// as a grab of the widget is), in RGB, saved as `saveArtifact` does.
QImage shownToArtifact(QWidget& window, const std::string& folder, const std::string& fileName);

// The pixels of the image that pass the test.
int countPixels(const QImage& image, const std::function<bool(const QColor&)>& passes);

// The contrast ratio of two colours by their relative luminances, from 1 (the same) to 21 (black and white).
// Text reads against its background from 4.5; an edge or a dimmed control stands out from 3.
double contrast(const QColor& a, const QColor& b);

// The highest contrast of a pixel of the rectangle (within the image) against the colour: how far the most
// visible mark there stands out from it.
double highestContrast(const QImage& image, const QRect& rect, const QColor& against);

// The pixels of the rectangle (within the image) that stand out from the colour by at least the ratio.
int countStandingOut(const QImage& image, const QRect& rect, const QColor& against, double ratio);

// The most frequent colour of the rectangle (within the image): the background a mark stands on.
QColor mostFrequentColor(const QImage& image, const QRect& rect);

#ifdef ONDRIX_TEST_ARTIFACTS
// In the test executable's own artifacts folder, which its build names.
inline bool saveArtifact(const QImage& image, const std::string& fileName)
{
    return saveArtifact(image, ONDRIX_TEST_ARTIFACTS, fileName);
}

inline QImage grabToArtifact(QWidget& widget, const std::string& fileName,
                             std::optional<QImage::Format> format = std::nullopt)
{
    return grabToArtifact(widget, ONDRIX_TEST_ARTIFACTS, fileName, format);
}

inline QImage shownToArtifact(QWidget& window, const std::string& fileName)
{
    return shownToArtifact(window, ONDRIX_TEST_ARTIFACTS, fileName);
}
#endif

}  // namespace testsupport
