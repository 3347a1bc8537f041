// ondrix-generate: converts Interface Builder documents into Swift files from the command line.

#include "OndrixGenerate/GenerateCommand.h"
#include "OndrixGenerate/OndrixDocumentConverter.h"

#include "vynRuntime/Logger.h"

#include <iostream>

namespace {

// The library logs every document problem; the command reports them itself, one line each on
// standard error, and keeps standard output for the generated files.
class SilentLogger : public qo::Logger {
public:
    using Logger::Logger;
    void write(qo::LogLevel, std::string_view, std::string_view, qo::ImageHandle) override {}
};

}  // namespace

int main(int argc, char** argv)
{
    qo::Logger::setLoggerClass(qo::Logger::factory<SilentLogger>());
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    ondrix::generate::OndrixDocumentConverter converter;
    return ondrix::generate::runGenerate(arguments, converter, std::cout, std::cerr);
}
