#pragma once
// A shown window for the preview views: a text view controller over a Swift preview filling its content, the
// generated file's lines, the toasts shown and the pointer moved to a point of a view.
#include "DocumentViewTest.h"

#include "OndrixAppUI/Preview/Swift/SwiftPreviewView.h"
#include "OndrixAppUI/Preview/TextViewController.h"
#include "OndrixAppUI/Preview/ToastPopOver.h"

#include "OndrixApp/Settings/Persisted/AppSettings.h"

#include "Foundation/NSNotificationCenter.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>

#include <memory>
#include <string>
#include <vector>

namespace ondrix::test {

// One generated line per word, made from no node.
inline std::vector<SourceIdentityPtr> codeLines(const std::vector<std::string>& words)
{
    std::vector<SourceIdentityPtr> lines;
    for (const auto& word : words) lines.push_back(SourceIdentity::make("", std::nullopt, SourceCode::keyword(word) + SourceCode::newLine()));
    return lines;
}

// "let 0" to "let <count - 1>", one per line.
inline std::vector<std::string> numberedWords(int count)
{
    std::vector<std::string> words;
    for (int index = 0; index < count; ++index) words.push_back("let" + std::to_string(index));
    return words;
}

// The model loaded with the lines and the view showing their text.
inline void load(SwiftPreviewView& view, const std::vector<std::string>& words)
{
    view.model()->load(codeLines(words));
    view.qor_setText(NSString(view.model()->code().string()));
}

class PreviewViewTest : public DocumentViewTest {
protected:
    void SetUp() override
    {
        DocumentViewTest::SetUp();
        AppSettings::shared()->setShouldHighlightDocument(false);
        shownObserver = NSNotificationCenter::defaultCenter()->addObserverForName(
            NSPopoverDidShowNotification, nullptr, nullptr, [this](const NSNotification& notification) {
                auto* popover = const_cast<NSPopover*>(static_cast<const NSPopover*>(notification.object()));
                toasts.push_back(std::dynamic_pointer_cast<ToastPopOver>(popover->shared_from_this()));
            });
    }
    void TearDown() override
    {
        NSNotificationCenter::defaultCenter()->removeObserver(shownObserver);
        for (const auto& weak : toasts)
            if (auto toast = weak.lock()) toast->close();
        controller.reset();
        AppSettings::shared()->setShouldHighlightDocument(false);
        DocumentViewTest::TearDown();
    }

    // The controller's view fills the window's content.
    SwiftPreviewView& host(std::unique_ptr<SwiftPreviewView> made = qo::make<SwiftPreviewView>())
    {
        SwiftPreviewView& view = *made;
        controller = std::make_shared<TextViewController>(std::move(made));
        NSView& root = *controller->view();
        root.setFrame(content().bounds());
        content().addSubview(&root);
        content().layoutSubtreeIfNeeded();
        return view;
    }
    NSView& root() { return *controller->view(); }

    // A point of the view's bounds.
    static void moveTo(NSView& view, CGPoint point)
    {
        CGFloat y = view.isFlipped() ? point.y : view.bounds().size.height - point.y;
        QTest::mouseMove(&view, QPoint(int(point.x), int(y)));
    }
    static Qt::CursorShape shapeUnderPointer()
    {
        QWidget* widget = QApplication::widgetAt(QCursor::pos());
        return widget ? widget->cursor().shape() : Qt::BlankCursor;
    }

    std::shared_ptr<TextViewController> controller;
    std::vector<std::weak_ptr<ToastPopOver>> toasts;
    NSNotificationCenter::Token shownObserver;
};

}  // namespace ondrix::test
