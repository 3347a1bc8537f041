#include "AppKitQt/NSOpenPanel.h"

#include "AppKitQt/AppearancePalette.h"
#include "AppKitQt/NSApplication.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <utility>

namespace {

// Refuses to end with a file of a type the panel does not allow, as a name typed into the dialog may be.
class PanelDialog : public QFileDialog {
public:
    void setTypes(QStringList types) { types_ = std::move(types); }

    void accept() override
    {
        for (const QString& file : selectedFiles()) {
            QFileInfo info(file);
            // A folder is opened in the dialog, which the base class does.
            if (info.isDir() || isAllowed(info)) continue;
            QApplication::beep();
            return;
        }
        QFileDialog::accept();
    }

private:
    bool isAllowed(const QFileInfo& info) const
    {
        if (types_.isEmpty()) return true;
        QString name = info.fileName();
        qsizetype dot = name.lastIndexOf('.');
        return dot > 0 && types_.contains(name.mid(dot + 1), Qt::CaseInsensitive);
    }

    QStringList types_;
};

}  // namespace

NSOpenPanel::NSOpenPanel() = default;

NSOpenPanel::~NSOpenPanel()
{
    if (!dialog_) return;
    QObject::disconnect(dialog_, &QDialog::finished, nullptr, nullptr);
    dialog_->hide();
    dialog_->deleteLater();
}

void NSOpenPanel::begin(std::function<void(NSModalResponse)> completionHandler)
{
    completionHandler_ = std::move(completionHandler);
    urls_.clear();
    if (!dialog_) {
        auto* dialog = new PanelDialog;
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setWindowModality(Qt::NonModal);
        QObject::connect(dialog, &QDialog::finished, dialog, [this](int result) { finish(result == QDialog::Accepted); });
        dialog_ = dialog;
    }
    // The settings of this begin, whatever an earlier one had.
    auto* dialog = static_cast<PanelDialog*>(dialog_.data());
    QStringList types, patterns;
    for (const std::string& type : allowedFileTypes_) {
        types << QString::fromStdString(type);
        patterns << "*." + types.back();
    }
    dialog->setTypes(types);
    dialog->setNameFilter(patterns.isEmpty() ? QStringLiteral("*") : patterns.join(' '));
    dialog->setOption(QFileDialog::ShowDirsOnly, canChooseDirectories_);
    // A window of Qt's own, in the application's appearance.
    takeAppearancePalette(*dialog, NSApplication::shared().effectiveAppearance());
    if (canChooseDirectories_) dialog->setFileMode(QFileDialog::Directory);
    else dialog->setFileMode(allowsMultipleSelection_ ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    makeKeyAndOrderFront();
}

bool NSOpenPanel::isVisible() const { return dialog_ && dialog_->isVisible(); }

void NSOpenPanel::makeKeyAndOrderFront()
{
    if (!dialog_) return;
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void NSOpenPanel::finish(bool accepted)
{
    urls_.clear();
    if (accepted)
        for (const QString& file : dialog_->selectedFiles())
            urls_.push_back(URL::fileURLWithPath(file.toStdString(), QFileInfo(file).isDir()));
    // The handler may release the panel: it runs from a local.
    auto handler = std::exchange(completionHandler_, nullptr);
    if (handler) handler(accepted ? NSModalResponse::OK : NSModalResponse::cancel);
}
