#include "OndrixApp/Document/DocumentProcessingModel.h"

#include "OndrixApp/App.h"
#include "OndrixApp/AppLog.h"
#include "OndrixApp/Settings/Persisted/GenerationSettings.h"
#include "OndrixApp/State.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Date.h"
#include "vynRuntime/Assertion.h"

namespace ondrix {

namespace {

// Seconds from a request to the processing it starts: time for a window to be shown and painted first.
constexpr double firstPaintDelay = 0.02;

const char* const processingOperation = "Processing the document";
const char* const generationOperation = "Generating the document's files";

DocumentProcessingModel::GenerationResult placeholderResult()
{
    GeneratorResult result;
    result.runtime = TargetRuntime::macOS;
    return {Data(), DocumentElement::makeEmpty(), std::move(result)};
}

void logError(const Failure& error)
{
    appLog()->error(error.message());
}

}  // namespace

DocumentProcessingModel::DocumentProcessingModel(URL url, SettingsSource settings, GeneratedFileHandler onFile,
                                                 bool keepsBytes)
    : onPresentation_(PresentationEvent::hide()), onGeneration_(placeholderResult()), settings_(std::move(settings)),
      onFile_(std::move(onFile)), keepsBytes_(keepsBytes), url_(std::move(url))
{
    appLog()->traceInit();
}

DocumentProcessingModel::~DocumentProcessingModel()
{
    appLog()->traceDeinit();
}

std::shared_ptr<DocumentProcessingModel> DocumentProcessingModel::make(URL url)
{
    auto generation = std::make_shared<GenerationSettings>();
    std::shared_ptr<DocumentProcessingModel> model(new DocumentProcessingModel(std::move(url), [generation] {
        return EncodingSettings(generation->author(), generation->company(), "Project", Date::now());
    }));
    model->bag_ += App::shared().state().onGenerationSettingsDidChanged().observe(
        model, false, DispatchQueue::main(), [](DocumentProcessingModel& target) { target.regenerate(); });
    return model;
}

std::shared_ptr<DocumentProcessingModel> DocumentProcessingModel::make(URL url, SettingsSource settings,
                                                                      GeneratedFileHandler onFile)
{
    return std::shared_ptr<DocumentProcessingModel>(
        new DocumentProcessingModel(std::move(url), std::move(settings), std::move(onFile), false));
}

void DocumentProcessingModel::process(bool force)
{
    if (!force && generationSource_)
        return;
    onPresentation_.setValue(PresentationEvent::show());
    // A new window is painted only once the display system has shown it, which takes longer than a turn of
    // the loop: the work waits a moment, so that the window is painted with its loading state before anything
    // is read.
    DispatchQueue::main().asyncAfter(DispatchTime::now() + firstPaintDelay, [self = shared_from_this()] { self->processXib(); });
}

void DocumentProcessingModel::processXib()
{
    generationSource_.reset();
    errors_.setValue({});
    appLog()->verbose("Processing file: " + url_.absoluteString());
    try {
        generationSource_ = readGenerationSource(url_.path());
        if (!keepsBytes_)
            generationSource_->data = Data();
        if (!isGenerated(*generationSource_)) {
            onPresentation_.setValue(PresentationEvent::compatibility(generationSource_->document->runtime()));
            return;
        }
        generate(*generationSource_);
        onPresentation_.setValue(PresentationEvent::hide());
    } catch (...) {
        auto error = Failure::current(processingOperation);
        onPresentation_.setValue(PresentationEvent::failure(error));
        logError(error);
        appendError(error);
    }
}

void DocumentProcessingModel::generate(const GenerationSource& source)
{
    GeneratorResult result = generateFiles(source, settings_(), onFile_);
    qo::Assertion::verify(!result.files.empty(), "");
    auto runErrors = flattenErrors(result);
    errors_.modifyValue([&](Errors& errors) { errors.insert(errors.end(), runErrors.begin(), runErrors.end()); });
    onGeneration_.setValue({source.data, source.document, std::move(result)});
}

DocumentProcessingModel::Errors DocumentProcessingModel::flattenErrors(const GeneratorResult& result)
{
    Errors errors;
    for (const auto& error : ondrix::flattenErrors(result))
        errors.emplace_back(generationOperation, error);
    return errors;
}

void DocumentProcessingModel::regenerate()
{
    errors_.setValue({});
    // A watchKit document stays under its compatibility notice and is never generated.
    if (!generationSource_ || !isGenerated(*generationSource_))
        return;
    try {
        generate(*generationSource_);
    } catch (...) {
        auto error = Failure::current(generationOperation);
        logError(error);
        appendError(error);
    }
}

void DocumentProcessingModel::appendError(Failure error)
{
    errors_.modifyValue([&](Errors& errors) { errors.push_back(std::move(error)); });
}

}  // namespace ondrix
