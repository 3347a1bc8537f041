// The file-system explorer over a temporary folder of 10,000 files, with one view-based column of item cells
// in a 400 × 600 view. `reload` times a full reload that keeps one selected file; `scrollPages` scrolls one
// page down per step (wrapping at the end), lays the tree out and paints it offscreen.

#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/C0FileSystemOutlineView.h"
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/CFileSystemItemCellView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableView.h"

#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "AppKitQt/NSClipView.h"
#include "Foundation/NSUserDefaults.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace qo;

class NameColumnOutlineView : public C0FileSystemOutlineView {
public:
    using C0FileSystemOutlineView::C0FileSystemOutlineView;

    NSView* viewForTableColumnItem(NSOutlineView& outline, NSTableColumn*, const NSOutlineItem& object) override
    {
        auto item = std::dynamic_pointer_cast<CFileSystemItem>(object);
        if (!item) return nullptr;
        auto* cell = makeReusableView<CFileSystemItemCellView>(outline);
        resizingWithSuperview(usingAutoresizingMask(*cell));
        setText(cell->textField(), item->attributes.resourceLocalizedName.value_or(""));
        return cell;
    }

protected:
    void setupColumns() override
    {
        auto column = std::make_shared<NSTableColumn>(NSUserInterfaceItemIdentifier("name"));
        column->setWidth(380);
        outlineView().addTableColumn(column);
    }
};

// A folder of 10,000 empty files, made once and removed at exit.
const std::string& bigFolder()
{
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fsoutline-XXXXXX").string();
        std::string made = ::mkdtemp(pattern.data());
        for (int i = 0; i < 10000; ++i) std::ofstream(made + "/file" + std::to_string(i) + ".txt");
        std::atexit([] { std::filesystem::remove_all(bigFolder()); });
        return made;
    }();
    return path;
}

struct Explorer {
    Explorer()
    {
        NSUserDefaults::setStandardInMemory(true);
        view = make<NameColumnOutlineView>(CGRect(0, 0, 400, 600));
        view->onLoadItem.set(std::nullopt, [](const C0FileSystemOutlineView::Item& item) { item->expand(); });
        root = CRootFileSystemItem::create(bigFolder(), FileManager::defaultManager());
        view->setRootFileSystemItems({root});
        view->outlineView().expandItem(root);
        view->layoutSubtreeIfNeeded();
    }
    std::unique_ptr<NameColumnOutlineView> view;
    std::shared_ptr<CRootFileSystemItem> root;
};

void reload(benchmark::State& state)
{
    Explorer explorer;
    explorer.view->outlineView().selectRowIndexes(NSIndexSet::indexSetWithIndex(5000), false);
    for (auto _ : state) {
        explorer.view->reload();
        explorer.view->layoutSubtreeIfNeeded();
    }
    state.counters["rows"] = double(explorer.view->outlineView().numberOfRows());
}
BENCHMARK(reload)->Unit(benchmark::kMillisecond);

void scrollPages(benchmark::State& state)
{
    Explorer explorer;
    NSScrollView& scrollView = explorer.view->scrollView();
    QImage image(400, 600, QImage::Format_ARGB32_Premultiplied);
    CGFloat page = scrollView.contentView()->bounds().size.height;
    CGFloat end = explorer.view->outlineView().frame().size.height - page;
    CGFloat y = 0;
    for (auto _ : state) {
        y = y + page > end ? 0 : y + page;
        scrollView.contentView()->scrollToPoint({0, y});
        explorer.view->layoutSubtreeIfNeeded();
        QPainter painter(&image);
        explorer.view->render(&painter);
        benchmark::DoNotOptimize(image.bits());
    }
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
