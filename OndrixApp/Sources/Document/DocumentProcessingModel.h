#pragma once
// Drives one document from its file to its generated Swift files and gathers every problem found on
// the way into one error list. Publishes presentation events (loading, done, failure, unsupported
// runtime) and generation results, and generates again from the kept source when the author or
// company of the file headers changes. Main thread only; knows nothing about views.
#include "OndrixApp/Failure.h"

#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Generator/DocumentGeneration.h"
#include "OndrixKit/Parsing/Elements/Base/TargetRuntime.h"

#include "Foundation/Data.h"
#include "Foundation/URL.h"
#include "vynFoundationObservables/DisposeBag.h"
#include "vynFoundationObservables/NotificationsBasedObservableProperty.h"
#include "vynFoundationObservables/ObservableValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ondrix {

class DocumentProcessingModel : public std::enable_shared_from_this<DocumentProcessingModel> {
public:
    using GenerationSource = ondrix::GenerationSource;

    struct GenerationResult {
        Data data;
        std::shared_ptr<DocumentElement> document;
        GeneratorResult result;
    };

    class PresentationEvent {
    public:
        enum class Kind { failure, compatibility, show, hide };

        static PresentationEvent failure(Failure error) { return {Kind::failure, std::move(error), {}}; }
        static PresentationEvent compatibility(TargetRuntime runtime)
        {
            return {Kind::compatibility, std::nullopt, runtime};
        }
        static PresentationEvent show() { return {Kind::show, std::nullopt, {}}; }
        static PresentationEvent hide() { return {Kind::hide, std::nullopt, {}}; }

        Kind kind() const { return kind_; }
        // Set for failure.
        const std::optional<Failure>& error() const { return error_; }
        // Meaningful for compatibility.
        TargetRuntime runtime() const { return runtime_; }

    private:
        PresentationEvent(Kind kind, std::optional<Failure> error, TargetRuntime runtime)
            : kind_(kind), error_(std::move(error)), runtime_(runtime)
        {
        }

        Kind kind_;
        std::optional<Failure> error_;
        TargetRuntime runtime_ = TargetRuntime::macOS;
    };

    using Errors = std::vector<Failure>;
    // The header values of one generation run.
    using SettingsSource = std::function<EncodingSettings()>;

    // The application's model: headers from the generation settings and today's date, generated again
    // when those settings change. Does not read the file.
    static std::shared_ptr<DocumentProcessingModel> make(URL url);
    // A model whose headers come from the caller (the command line); it follows no settings. Each file
    // generated passes through onFile, when given, before the result is published. With no view to show the
    // XML, it lets the document's bytes go once they are parsed: its sources and results hold none.
    static std::shared_ptr<DocumentProcessingModel> make(URL url, SettingsSource settings,
                                                         GeneratedFileHandler onFile = {});
    virtual ~DocumentProcessingModel();
    DocumentProcessingModel(const DocumentProcessingModel&) = delete;
    DocumentProcessingModel& operator=(const DocumentProcessingModel&) = delete;

    const URL& url() const { return url_; }
    qo::NotificationsBasedObservableProperty<PresentationEvent>& onPresentation() { return onPresentation_; }
    qo::NotificationsBasedObservableProperty<GenerationResult>& onGeneration() { return onGeneration_; }
    qo::ObservableValue<Errors>& errors() { return errors_; }
    // The last successfully parsed document.
    virtual const std::optional<GenerationSource>& generationSource() const { return generationSource_; }

    // Shows the loading state and queues processXib() on the main queue. Without force, a document
    // already parsed is left alone.
    virtual void process(bool force);
    // Read, parse, generate; every throw becomes a failure event and the one entry of errors().
    virtual void processXib();
    // Throws what generation throws; appends the run's problems, then publishes the result.
    virtual void generate(const GenerationSource& source);

    // Each OndrixError as a failure: processing errors of every file, then encoding errors.
    static Errors flattenErrors(const GeneratorResult& result);

protected:
    DocumentProcessingModel(URL url, SettingsSource settings, GeneratedFileHandler onFile = {}, bool keepsBytes = true);

private:
    void regenerate();
    void appendError(Failure error);

    qo::NotificationsBasedObservableProperty<PresentationEvent> onPresentation_;
    qo::NotificationsBasedObservableProperty<GenerationResult> onGeneration_;
    SettingsSource settings_;
    GeneratedFileHandler onFile_;
    bool keepsBytes_;
    std::optional<GenerationSource> generationSource_;
    URL url_;
    qo::DisposeBag bag_;
    qo::ObservableValue<Errors> errors_;
};

}  // namespace ondrix
