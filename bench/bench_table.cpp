// A table of 10,000 rows in a 400 × 600 scroll view, two columns of label cells from the reuse queue, with
// row views and horizontal grid lines. Each step scrolls one page down (wrapping at the end), lets the table
// make or reuse the rows that come into view, lays the tree out and paints it offscreen.

#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSTableView.h"
#include "AppKitQt/NSTextField.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>

namespace {

const NSUserInterfaceItemIdentifier cellID("cell");

class Rows : public NSTableViewDataSource, public NSTableViewDelegate {
public:
    long numberOfRowsInTableView(NSTableView&) override { return 10000; }
    NSView* viewForTableColumn(NSTableView& table, NSTableColumn* column, long row) override
    {
        auto* cell = dynamic_cast<NSTableCellView*>(table.makeViewWithIdentifier(cellID, nullptr));
        if (!cell) {
            cell = new NSTableCellView(CGRect(0, 0, 200, 24));
            cell->setIdentifier(cellID);
            NSTextField* label = NSTextField::labelWithString("");
            label->setFrame(CGRect(2, 4, 190, 16));
            cell->addSubview(label);
            cell->setTextField(label);
            ++made;
        }
        cell->textField()->setStringValue(column->identifier().rawValue + " " + std::to_string(row));
        return cell;
    }
    long made = 0;
};

void scrollPages(benchmark::State& state)
{
    Rows rows;
    NSScrollView scrollView(CGRect(0, 0, 400, 600));
    scrollView.setHasVerticalScroller(true);
    auto* table = new NSTableView;
    table->setRowHeight(24);
    table->setGridStyleMask(NSTableView::GridLineStyle::solidHorizontalGridLineMask);
    for (const char* name : {"name", "size"}) {
        auto column = std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier(name));
        column->setTitle(name);
        table->addTableColumn(column);
    }
    scrollView.setDocumentView(table);
    table->setDelegate(&rows);
    table->setDataSource(&rows);
    QImage image(400, 600, QImage::Format_ARGB32_Premultiplied);
    CGFloat page = scrollView.contentView()->bounds().size.height;
    CGFloat end = table->frame().size.height - page;
    CGFloat y = 0;
    for (auto _ : state) {
        y = y + page > end ? 0 : y + page;
        scrollView.contentView()->scrollToPoint({0, y});
        scrollView.layoutSubtreeIfNeeded();
        QPainter painter(&image);
        scrollView.render(&painter);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["cells made"] = double(rows.made);
}
BENCHMARK(scrollPages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
