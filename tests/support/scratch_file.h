#pragma once

#include <filesystem>
#include <string>

namespace bl::test {

// A path for `name` in the temporary folder that no other test process uses: ctest runs test
// processes side by side, and other suites may run on the same machine at once, so a fixed
// name there can be written or removed by another test while this one reads it. What it names
// is removed when the process ends.
std::filesystem::path scratchFile(const std::string& name);

}  // namespace bl::test
