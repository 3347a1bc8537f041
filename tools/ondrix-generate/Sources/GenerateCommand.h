#pragma once
// The whole program but main(): parses the arguments, converts each document and prints or writes
// its files. Returns the exit status.

#include <iosfwd>
#include <string>
#include <vector>

namespace ondrix::generate {

class DocumentConverter;

enum ExitStatus { exitSuccess = 0, exitFailure = 1, exitUsage = 2 };

int runGenerate(const std::vector<std::string>& arguments, DocumentConverter& converter, std::ostream& output,
                std::ostream& errors);

}  // namespace ondrix::generate
