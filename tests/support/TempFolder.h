// TempFolder.h — a fresh folder for one test, removed with everything in it at the end.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class CTempFolder {
public:
    // The name comes from mkdtemp, so tests running side by side never share a folder.
    CTempFolder()
    {
        std::string sTemplate = (std::filesystem::temp_directory_path() / "vkr2-test-XXXXXX").string();
        if (mkdtemp(sTemplate.data()) != nullptr)
            m_path = sTemplate;
    }
    ~CTempFolder()
    {
        std::error_code error;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, error);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& Path() const { return m_path; }
    // The host path with a trailing separator, as directory lists want it.
    std::string Directory() const { return m_path.string() + "/"; }

private:
    std::filesystem::path m_path;
};
