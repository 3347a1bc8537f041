#pragma once
// Grabs and images saved for a reviewer under the build's test-artifacts folder, and the pixel checks read on
// them. Over Qt alone, so that the tests of every layer share them: a view of the platform is a widget.

#include <QColor>
#include <QImage>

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

// The pixels of the image that pass the test.
int countPixels(const QImage& image, const std::function<bool(const QColor&)>& passes);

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
#endif

}  // namespace testsupport
