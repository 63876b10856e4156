// FileBytes.h — a file's whole content, for the tests that check what something wrote.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The file's bytes ("" while it does not exist or cannot be read).
inline std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream ss;
    ss << file.rdbuf();
    return ss.str();
}
