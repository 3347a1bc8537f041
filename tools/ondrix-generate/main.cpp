// ondrix-generate: converts Interface Builder documents into Swift files from the command line.

#include "OndrixGenerate/GenerateCommand.h"
#include "OndrixGenerate/OndrixDocumentConverter.h"
#include "OndrixGenerate/SilentLogger.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    ondrix::generate::silenceLogging();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    ondrix::generate::OndrixDocumentConverter converter;
    const int status = ondrix::generate::runGenerate(arguments, converter, std::cout, std::cerr);
    // The last document's trees go with the process: exit without tearing them down.
    std::exit(status);
}
