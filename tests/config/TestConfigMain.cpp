// The settings editor as a program: started in an empty folder and cancelled it writes
// nothing, OK writes the defaults, and without a display it says so instead of aborting.
#include <QProcess>
#include <QTest>

#include <filesystem>

#include "support/ConfigForm.h"
#include "support/QtTestRegistry.h"
#include "support/TempFolder.h"

namespace {

// Runs the program in the folder with these variables set (an empty value removes one); its
// exit code, -1 when it did not end normally within a minute.
int RunConfig(const CTempFolder& folder, const std::vector<std::pair<QString, QString>>& aVariables,
              QString* pErrors = nullptr)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& variable : aVariables) {
        if (variable.second.isEmpty())
            environment.remove(variable.first);
        else
            environment.insert(variable.first, variable.second);
    }
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QString::fromStdString(folder.Path().string()));
    program.start(CONFIG_PROGRAM, QStringList());
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        return -1;
    if (pErrors != nullptr)
        *pErrors = QString::fromUtf8(program.readAllStandardError());
    return program.exitCode();
}

} // namespace

class TestConfigMain : public QObject {
    Q_OBJECT
private slots:
    void CancelledInAnEmptyFolderWritesNothing()
    {
        CTempFolder folder;
        QString sErrors;
        QCOMPARE(RunConfig(folder, {{"QT_QPA_PLATFORM", "offscreen"}, {"VKR2_CONFIG_PRESS", "cancel"}}, &sErrors), 0);
        QVERIFY(std::filesystem::is_empty(folder.Path()));
        // It says which file it lacks and where.
        QVERIFY2(sErrors.contains("language.ini is missing in " + QString::fromStdString(folder.Path().string())),
                 qPrintable(sErrors));
    }

    void OKInAFolderWithTheLanguageFileWritesTheDefaults()
    {
        CTempFolder folder;
        std::filesystem::copy_file(std::filesystem::path(VKR2_SOURCE_DIR) / "tools/sample/language.ini",
                                   folder.Path() / "language.ini");
        QCOMPARE(RunConfig(folder, {{"QT_QPA_PLATFORM", "offscreen"}, {"VKR2_CONFIG_PRESS", "ok"}}), 0);
        QCOMPARE(ReadFileBytes(folder.Path() / "velkara2.ini"), ReadSourceFile("tests/config/data/empty-saved.ini"));
    }

    void StartsOnAFrameRateThatIsNoNumber()
    {
        CTempFolder folder;
        std::ofstream(folder.Path() / "velkara2.ini") << "[Program Options]\nMaximum Frame Rate=fast\n";
        QCOMPARE(RunConfig(folder, {{"QT_QPA_PLATFORM", "offscreen"}, {"VKR2_CONFIG_PRESS", "ok"}}), 0);
        QVERIFY(ReadFileBytes(folder.Path() / "velkara2.ini").find("Maximum Frame Rate=30\n") != std::string::npos);
    }

    void WithoutADisplaySaysSoAndFails()
    {
        CTempFolder folder;
        QString sErrors;
        QCOMPARE(RunConfig(folder, {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, &sErrors), 1);
        const QStringList aLines = sErrors.trimmed().split('\n');
        QCOMPARE(aLines.size(), 1);
        QVERIFY(aLines[0].contains("QT_QPA_PLATFORM=offscreen"));
    }
};

QTTEST_REGISTER(TestConfigMain);

#include <TestConfigMain.moc>
