/*
 * Builds the box on the heap and opens it without waiting for an answer. The call returns while
 * the box is still showing, so nothing here can depend on the user having seen it.
 */
#include "AppKitQt/ErrorAlert.h"

#include "AppKitQt/AppearancePalette.h"

#include "AppKitGui/QtConversions.h"

#include <QGuiApplication>
#include <QMessageBox>

void showErrorAlert(const NSError& error, QWidget* window, const std::shared_ptr<NSAppearance>& appearance)
{
    QString title = window ? window->windowTitle() : QGuiApplication::applicationDisplayName();
    // The window is the box's parent, so a window destroyed first takes the box with it.
    auto* box = new QMessageBox(QMessageBox::Warning, title, toQString(error.localizedDescription()), QMessageBox::Ok,
                                window);
    // A description may quote a document or a server; Qt would read markup in it.
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (appearance)
        takeAppearancePalette(*box, appearance);
    box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
