#pragma once
// Application switches; shouldHighlightDocument is answered from memory and kept in the store.
#include "vynSettings/QORInMemorySettingsProperty.h"
#include "vynSettings/Settings.h"

#include <memory>

namespace ondrix {

class AppSettings : public qo::Settings {
public:
    AppSettings();

    // The instance the document window and the previews share.
    static const std::shared_ptr<AppSettings>& shared();

    virtual bool shouldHighlightDocument() const { return shouldHighlightDocument_.wrappedValue(); }
    virtual void setShouldHighlightDocument(bool value) { shouldHighlightDocument_.setWrappedValue(value); }
    virtual qo::QORInMemorySettingsProperty<bool>& shouldHighlightDocumentSetting() { return shouldHighlightDocument_; }

private:
    qo::QORInMemorySettingsProperty<bool> shouldHighlightDocument_;
};

}  // namespace ondrix
