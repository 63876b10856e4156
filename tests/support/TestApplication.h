// TestApplication.h — the suite's application object in a game-data folder of its own.
// Engine code asks the application for type codes and extensions (g_pSarnic); the object
// reads and writes its settings file in the folder, which goes when the test ends.
#pragma once
#include <fstream>
#include <memory>
#include <string>

#include "sarnic/app/CSarnic.h"
#include "platform/Paths.h"
#include "support/TempFolder.h"

// Makes the suite's application object, which sets g_pSarnic: the engine's own (CTestSarnic,
// support/EngineApplication.cpp) for the engine's tests, so that they link no game layer; the
// game's (support/GameApplication.cpp) for the game's tests, benchmarks and fuzzers.
CSarnic* NewTestSarnic();

class CTestApplication {
public:
    // sSettings, when given, is the settings file the object reads as it is made (a
    // resolution, a double-size display).
    explicit CTestApplication(const std::string& sSettings = std::string())
    {
        char szFolder[MAX_PATH];
        if (GetCurrentDirectoryA(sizeof(szFolder), szFolder) < sizeof(szFolder))
            m_sPreviousFolder = szFolder;
        SetProgramFolder(m_folder.Path().c_str());
        if (!sSettings.empty())
            std::ofstream(m_folder.Path() / "Velkara2.ini", std::ios::binary) << sSettings;
        m_pApp.reset(NewTestSarnic());
    }
    // The object writes its settings back on destruction, so it goes before the folder.
    ~CTestApplication()
    {
        m_pApp.reset();
        if (!m_sPreviousFolder.empty())
            SetProgramFolder(m_sPreviousFolder.c_str());
    }
    CTestApplication(const CTestApplication&) = delete;
    CTestApplication& operator=(const CTestApplication&) = delete;

    const CTempFolder& Folder() const { return m_folder; }
    CSarnic& App() { return *m_pApp; }

private:
    CTempFolder m_folder;
    std::string m_sPreviousFolder;
    std::unique_ptr<CSarnic> m_pApp;
};
