/*
 * Approximates a Gaussian blur by running three box blurs over the rows and columns of an image in
 * place. The cost per pixel does not grow with the radius, because each box keeps a running sum.
 */
#include "AppKitGui/QtImageBlur_p.h"

#include <QImage>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kPasses = 3;

// The radii of three box blurs whose sum approximates a Gaussian of that deviation.
std::array<int, kPasses> boxRadii(double sigma)
{
    double ideal = std::sqrt(12 * sigma * sigma / kPasses + 1);
    int lower = int(std::floor(ideal));
    // Box widths must be odd to have a centre pixel. For a deviation of 2 the ideal is 4.12, so
    // the widths are 3 and 5; the count of narrow boxes comes to 1.5, rounded to 2, which gives
    // radii 1, 1 and 2.
    if (lower % 2 == 0) --lower;
    int upper = lower + 2;
    double lowerCount = (12 * sigma * sigma - kPasses * lower * lower - 4 * kPasses * lower - 3 * kPasses) / (-4.0 * lower - 4);
    int m = int(std::lround(lowerCount));
    std::array<int, kPasses> radii{};
    for (int i = 0; i < kPasses; ++i) radii[i] = ((i < m ? lower : upper) - 1) / 2;
    return radii;
}

// One box blur along a line of `count` pixels `stride` bytes apart, four channels each.
void blurLine(std::uint8_t* line, int count, qsizetype stride, int radius, std::vector<std::uint8_t>& scratch)
{
    // The line is overwritten while the sum still needs its old values, so it reads from a copy.
    scratch.resize(std::size_t(count) * 4);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c) scratch[std::size_t(i) * 4 + c] = line[i * stride + c];
    const int width = 2 * radius + 1;
    for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int k = 0; k <= radius && k < count; ++k) sum += scratch[std::size_t(k) * 4 + c];
        for (int i = 0; i < count; ++i) {
            // Dividing by the full width even at the ends makes pixels outside count as
            // transparent: a lone 255 with radius 1 spreads as 85, 85, 85, and at an edge a third
            // of it is lost.
            line[i * stride + c] = std::uint8_t((sum + width / 2) / width);
            if (int next = i + radius + 1; next < count) sum += scratch[std::size_t(next) * 4 + c];
            if (int gone = i - radius; gone >= 0) sum -= scratch[std::size_t(gone) * 4 + c];
        }
    }
}

} // namespace

void blurImage(QImage& image, double sigma)
{
    // The conversion comes before the early return, so the format is settled even when nothing is
    // blurred. Premultiplied channels can be averaged separately without colour bleeding from
    // transparent pixels.
    if (image.format() != QImage::Format_ARGB32_Premultiplied) image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (sigma <= 0 || image.isNull()) return;
    const int width = image.width(), height = image.height();
    const qsizetype rowBytes = image.bytesPerLine();
    std::uint8_t* bits = image.bits();
    std::vector<std::uint8_t> scratch;
    for (int radius : boxRadii(sigma)) {
        if (radius <= 0) continue;
        for (int y = 0; y < height; ++y) blurLine(bits + y * rowBytes, width, 4, radius, scratch);
        for (int x = 0; x < width; ++x) blurLine(bits + x * 4, height, rowBytes, radius, scratch);
    }
}
