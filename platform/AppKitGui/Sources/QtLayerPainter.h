#pragma once
// Paints a layer tree through a QPainter: each layer at its frame, with its background, its cached drawing,
// the content it paints each time, its sublayers and its border. A layer that needs display draws into its
// cache, an image at its contents scale; otherwise the cache is painted again as it is.

class CALayer;
class QPainter;

// Paints the layer with its top left at the painter's origin.
void paintLayer(CALayer& layer, QPainter& painter);
// Paints the layer's sublayers, in the layer's bounds coordinates, as the view that shows the layer does.
void paintSublayers(CALayer& layer, QPainter& painter);
