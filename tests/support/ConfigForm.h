// ConfigForm.h — the settings editor's window made in a folder of its own (the game-data
// folder for its life), with its questions answered by the test.
#pragma once
#include "support/FileBytes.h"
#include "support/TestPaths.h"
#include <QMessageBox>
#include <QString>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/CConfigPrompt.h"
#include "config/CFrmMain.h"
#include "support/ProgramFolder.h"
#include "support/TempFolder.h"

// Answers the queued buttons in turn, then the box's escape button; keeps every text asked.
class CScriptedPrompt : public CConfigPrompt {
public:
    QMessageBox::StandardButton Ask(QWidget* /*pParent*/, QMessageBox::Icon /*nIcon*/, const QString& sText,
                                    QMessageBox::StandardButtons buttons) override
    {
        m_aAsked.push_back(sText);
        if (!m_aAnswers.empty()) {
            QMessageBox::StandardButton answer = m_aAnswers.front();
            m_aAnswers.pop_front();
            return answer;
        }
        return (buttons & QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    }

    std::deque<QMessageBox::StandardButton> m_aAnswers;
    std::vector<QString> m_aAsked;
};


#ifdef VKR2_SOURCE_DIR
// A file of the source tree, by its path from the top.
inline std::string ReadSourceFile(const std::string& sPath)
{
    return ReadFileBytes(std::filesystem::path(VKR2_SOURCE_DIR) / sPath);
}
#endif

class CConfigForm {
public:
    CConfigForm() : m_programFolder(m_folder.Path().string()) {}
    // The folder holds language.ini with these bytes.
    explicit CConfigForm(const std::string& sLanguage) : CConfigForm() { WriteFile("language.ini", sLanguage); }

    void WriteFile(const std::string& sName, const std::string& sBytes)
    {
        std::ofstream(m_folder.Path() / sName, std::ios::binary) << sBytes;
    }
    const std::filesystem::path& Folder() const { return m_folder.Path(); }
    CScriptedPrompt& Prompt() { return m_prompt; }
    // The window, made on first use.
    CFrmMain& Form()
    {
        if (!m_pForm)
            m_pForm = std::make_unique<CFrmMain>(&m_prompt);
        return *m_pForm;
    }

private:
    CTempFolder m_folder;
    CProgramFolder m_programFolder;
    CScriptedPrompt m_prompt;
    std::unique_ptr<CFrmMain> m_pForm;
};
