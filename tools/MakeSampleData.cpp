// Makes the sample data set from the readable sources in tools/sample:
//   MakeSampleData <source folder> <destination folder>
// The key file is written from Sarnic.manifest, override files are copied as they are, and
// the settings file is copied only when the destination has none (the game writes it back).
#include <filesystem>
#include <iostream>
#include <string>

#include "KeyFileWriter.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: MakeSampleData <source folder> <destination folder>\n";
        return 2;
    }
    fs::path source(argv[1]), dest(argv[2]);
    std::error_code ec;
    fs::create_directories(dest / "override", ec);

    std::string sManifest, sError;
    fixtures::KeyManifest manifest;
    if (!fixtures::ReadTextFile((source / "Sarnic.manifest").string(), sManifest) ||
        !fixtures::ParseKeyManifest(sManifest, manifest, &sError)) {
        std::cerr << "Sarnic.manifest: " << (sError.empty() ? "cannot be read" : sError) << "\n";
        return 1;
    }
    if (!fixtures::WriteFile((dest / "Sarnic.key").string(), fixtures::WriteKeyFile(manifest))) {
        std::cerr << "cannot write " << (dest / "Sarnic.key") << "\n";
        return 1;
    }
    for (const auto& entry : fs::directory_iterator(source / "override", ec))
        fs::copy_file(entry.path(), dest / "override" / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
    if (!fs::exists(dest / "Velkara2.ini"))
        fs::copy_file(source / "Velkara2.ini", dest / "Velkara2.ini", ec);
    std::cout << "sample data set in " << dest.string() << "\n";
    return 0;
}
