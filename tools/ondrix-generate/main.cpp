// ondrix-generate: converts Interface Builder documents into Swift files from the command line.

#include "OndrixGenerate/GenerateCommand.h"
#include "OndrixGenerate/OndrixDocumentConverter.h"
#include "OndrixGenerate/SilentLogger.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    // A standard stream the caller closed is held by /dev/null, opened for reading only: no file opened
    // later takes its number, and writing the Swift to a closed standard output still fails, as it must.
    for (int descriptor = 0; descriptor <= 2; ++descriptor)
        if (::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF)
            ::open("/dev/null", O_RDONLY);
    ondrix::generate::silenceLogging();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    ondrix::generate::OndrixDocumentConverter converter;
    const int status = ondrix::generate::runGenerate(arguments, converter, std::cout, std::cerr);
    // The last document's trees go with the process: exit without tearing them down.
    std::exit(status);
}
