#pragma once
// The alert that presents an error: a warning box with the error's description as plain, selectable text (an
// address or a path in it can be copied) and one OK button. It blocks nothing: on a window it is modal to that
// window, alone it is modal to the application. It deletes itself once closed. A window of its own takes no
// palette from the window it belongs to, so it is drawn in the appearance given (none: the application's).
#include "AppKit/NSAppearance.h"
#include "Foundation/NSError.h"

#include <memory>

class QWidget;

void showErrorAlert(const NSError& error, QWidget* window, const std::shared_ptr<NSAppearance>& appearance = nullptr);
