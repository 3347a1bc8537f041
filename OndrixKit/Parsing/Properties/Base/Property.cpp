#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include "OndrixKit/Parsing/Elements/Base/ModelLogger.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"

namespace ondrix {

namespace {

constexpr std::string_view loggedFile = "OndrixKit/Parsing/Properties/Base/Property";

qo::Logger& propertyLogger()
{
    static const std::shared_ptr<qo::Logger> logger = makeModelLogger();
    return *logger;
}

}  // namespace

Property::Property(NodeRef node, ContextRef context)
    : traits_(PropertyTraits::isEncodableProperty | PropertyTraits::isDefinesProperty),
      context_(std::move(context)),
      node_(std::move(node)),
      expression_(Expression::property(""))
{
}

Property::~Property() = default;

std::optional<std::string> Property::attributeID() const
{
    if (!attribute_)
        return std::nullopt;
    return attribute_->attributeName();
}

std::string Property::nodeID() const
{
    return node_ ? node_->nodeID() : std::string();
}

OndrixError Property::makeError(OndrixError::Kind kind, std::string file, int line) const
{
    return OndrixError(simpleTypeNameOf(*this), nodeID(), attributeID(), std::move(kind), std::move(file), line);
}

void Property::addProcessingError(OndrixError::Kind kind, std::string file, int line)
{
    processingErrors_.push_back(makeError(std::move(kind), std::move(file), line));
    logRecordedError(propertyLogger(), processingErrors_.back(), "addProcessingError(_:file:line:)", loggedFile, 110);
}

void Property::addEncodingError(OndrixError::Kind kind, std::string file, int line)
{
    encodingErrors_.push_back(makeError(std::move(kind), std::move(file), line));
    logRecordedError(propertyLogger(), encodingErrors_.back(), "addEncodingError(_:file:line:)", loggedFile, 116);
}

SourceCode Property::value(const EncodingContext&)
{
    return SourceCode::empty();
}

SourceCode Property::statement(const EncodingContext& context)
{
    return statement(value(context));
}

std::vector<SourceCode> Property::statements(const EncodingContext& context)
{
    return {statement(context)};
}

SourceCode Property::statement(const SourceCode& value) const
{
    if (expression_.kind() == Expression::Kind::method)
        return SourceCode::expand("[*]([*])", {SourceCode::methodName(expression_.name()), value});
    return SourceCode::expand("[*] = [*]", {SourceCode::propertyName(expression_.name()), value});
}

}  // namespace ondrix
