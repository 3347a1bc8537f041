/*
 * Writes a small bundle folder to disk and makes it the process's main bundle until the object is
 * destroyed, so code that reads the main bundle must run within its lifetime.
 */
#pragma once
// A main bundle of the test's own while it lives: an information file with the given entries and an icon.

#include "Foundation/Bundle.h"

#include "TestSupport/TemporaryDirectory.h"

#include <QImage>
#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ScopedMainBundle {
public:
    explicit ScopedMainBundle(const std::vector<std::pair<std::string, std::string>>& entries)
        : saved_(Bundle::mainBundle())
    {
        std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        for (const auto& [key, value] : entries) plist += "<key>" + key + "</key><string>" + value + "</string>\n";
        plist += "</dict>\n</plist>\n";
        folder_.writeFile("Info.plist", plist);
        folder_.makeDirectory("Resources");
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::darkCyan);
        icon.save(QString::fromStdString(folder_ / "Resources/Icon.png"));
        // Comes last, when the files the bundle may look for are already there.
        Bundle::setMainBundle(std::make_shared<Bundle>(folder_.path()));
    }
    // Runs before the members are destroyed, so the earlier bundle is back before the folder goes.
    ~ScopedMainBundle() { Bundle::setMainBundle(saved_); }

private:
    testsupport::TemporaryDirectory folder_;
    std::shared_ptr<Bundle> saved_;
};
