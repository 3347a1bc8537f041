#pragma once
// A Gaussian-like blur of an image: three box blurs each way, with transparency beyond the edges.

class QImage;

// Blurs in place with the given standard deviation in pixels; the image becomes premultiplied ARGB.
void blurImage(QImage& image, double sigma);
