// ProgramFolder.h — makes a folder the game-data folder for the life of the object.
#pragma once
#include <string>

#include "platform/Paths.h"

class CProgramFolder {
public:
    explicit CProgramFolder(const std::string& sFolder)
    {
        char szOld[4096];
        if (GetCurrentDirectoryA(sizeof(szOld), szOld) < sizeof(szOld))
            m_sOld = szOld;
        SetProgramFolder(sFolder.c_str());
    }
    ~CProgramFolder()
    {
        if (!m_sOld.empty())
            SetProgramFolder(m_sOld.c_str());
    }
    CProgramFolder(const CProgramFolder&) = delete;
    CProgramFolder& operator=(const CProgramFolder&) = delete;

private:
    std::string m_sOld;
};
