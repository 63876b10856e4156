// The settings editor's entry. Qt needs the arguments, so the program has its own main,
// which captures the game-data folder as the platform's entry does.
//
// VKR2_CONFIG_PRESS=ok|cancel presses that button as soon as the window shows (for tests of
// the whole program).
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "config/CConfigMessageBox.h"
#include "config/CFrmMain.h"
#include "config/ConfigApplication.h"
#include "config/core/CConfigLanguage.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

void PressWhenShown(CFrmMain& form)
{
    const char* pszPress = getenv("VKR2_CONFIG_PRESS");
    if (pszPress == nullptr)
        return;
    const char* pszButton = strcmp(pszPress, "ok") == 0 ? "btnOK" : strcmp(pszPress, "cancel") == 0 ? "btnCancel" : nullptr;
    if (pszButton == nullptr)
        return;
    QPushButton* pButton = form.GetControlAs<QPushButton>(pszButton);
    QTimer::singleShot(0, pButton, &QPushButton::click);
}

} // namespace

int main(int argc, char** argv)
{
    InitProgramFolder();
    // Without a platform to open on, Qt aborts the process: say what to do instead.
    if (!HasConfigDisplay()) {
        fprintf(stderr, "config: no display; set DISPLAY, or QT_QPA_PLATFORM=offscreen to run without one\n");
        return 1;
    }
    QApplication app(argc, argv);
    SetUpConfigApplication(app);
    CConfigMessageBox prompt;
    // Without its language file the window shows the names of its texts: say which file it lacks.
    if (GetFileAttributesA(CCONFIGLANGUAGE_FILE) == INVALID_FILE_ATTRIBUTES) {
        char szFolder[MAX_PATH] = "";
        GetCurrentDirectoryA(sizeof(szFolder), szFolder);
        prompt.Ask(nullptr, QMessageBox::Warning,
                   QString("language.ini is missing in %1: the window shows the names of its texts instead. "
                           "Start config inside the game-data folder, which holds language.ini.")
                       .arg(QString::fromLocal8Bit(szFolder)),
                   QMessageBox::Ok);
    }
    try {
        CFrmMain form(&prompt);
        form.show();
        PressWhenShown(form);
        return app.exec();
    } catch (const std::exception& error) {
        // A start that fails is a failure: the box says why and the exit code says so.
        prompt.Ask(nullptr, QMessageBox::Critical, QString::fromUtf8(error.what()), QMessageBox::Ok);
        return 1;
    }
}
