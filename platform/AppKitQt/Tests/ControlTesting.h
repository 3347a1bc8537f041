#pragma once
// What the control tests share: a shown window to put controls in, an action target that records its
// senders, and grabs saved for a reviewer.

#include "AppKit/NSColor.h"
#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSControl.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

namespace controltesting {

class ShownWindow {
public:
    ShownWindow() : window(CGRect(100, 100, 320, 160), NSWindow::StyleMask::titled)
    {
        NSApplication::shared();
        window.makeKeyAndOrderFront();
    }
    // Takes the control, at the origin.
    template <class Control>
    Control* add(Control* control, CGPoint origin = {10, 10})
    {
        window.contentView()->addSubview(control);
        control->setFrameOrigin(origin);
        return control;
    }

    NSWindow window;
};

// A view filled with the window's background, as the application's views stand on it.
class WindowBackground : public NSView {
public:
    using NSView::NSView;
    void drawRect(const CGRect&) override
    {
        NSColor::windowBackgroundColor()->setFill();
        NSGraphicsContext::currentContext()->cgContext().fillRect(bounds());
    }
};

// Runs the block for every action it receives under the selector.
class Receiver : public ActionTarget {
public:
    explicit Receiver(std::function<void(NSControl&)> block)
    {
        implementAction("act:", [block = std::move(block)](NSObject* sender) { block(*dynamic_cast<NSControl*>(sender)); });
    }
};

inline QImage grabbed(QWidget& widget, const std::string& name)
{
    return testsupport::grabToArtifact(widget, name + ".png", QImage::Format_ARGB32);
}

// Whether some pixel is within `tolerance` of the colour in each channel.
inline bool showsColor(const QImage& image, QColor color, int tolerance = 3)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) <= tolerance && std::abs(pixel.green() - color.green()) <= tolerance &&
                std::abs(pixel.blue() - color.blue()) <= tolerance && pixel.alpha() == 255)
                return true;
        }
    return false;
}

} // namespace controltesting
