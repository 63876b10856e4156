// MonsterTables.h — the large-monster families' tables as tests/Tarsen/animations/
// MonsterFamilyTables.txt writes them down, one kind of line per letter, read apart from
// the families' own tables.
#pragma once
#include "support/TestPaths.h"
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef VKR2_SOURCE_DIR
struct MonsterTableLines {
    // Every line of the letter, split at blanks; the letter itself dropped.
    static std::vector<std::vector<std::string>> Read(char chKind)
    {
        std::vector<std::vector<std::string>> aLines;
        std::ifstream file(std::string(VKR2_SOURCE_DIR) + "/tests/Tarsen/animations/MonsterFamilyTables.txt");
        std::string sLine;
        while (std::getline(file, sLine)) {
            if (sLine.empty() || sLine[0] != chKind)
                continue;
            std::istringstream words(sLine.substr(1));
            std::vector<std::string> aWords;
            for (std::string s; words >> s;)
                aWords.push_back(s);
            aLines.push_back(aWords);
        }
        return aLines;
    }
    static int Hex(const std::string& s) { return std::stoi(s, nullptr, 16); }
    static int Int(const std::string& s) { return std::stoi(s); }
};
#endif
