// The settings editor as a program: started in an empty folder and cancelled it writes
// nothing, and without a display it says so instead of aborting.
#include <QProcess>
#include <QTest>

#include <filesystem>

#include "support/QtTestRegistry.h"
#include "support/TempFolder.h"

class TestConfigMain : public QObject {
    Q_OBJECT
private slots:
    void CancelledInAnEmptyFolderWritesNothing()
    {
        CTempFolder folder;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("VKR2_CONFIG_PRESS", "cancel");
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(folder.Path().string()));
        program.start(CONFIG_PROGRAM, QStringList());
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(std::filesystem::is_empty(folder.Path()));
    }

    void WithoutADisplaySaysSoAndFails()
    {
        CTempFolder folder;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* pszName : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(pszName);
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(folder.Path().string()));
        program.start(CONFIG_PROGRAM, QStringList());
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QStringList aLines = QString::fromUtf8(program.readAllStandardError()).trimmed().split('\n');
        QCOMPARE(aLines.size(), 1);
        QVERIFY(aLines[0].contains("QT_QPA_PLATFORM=offscreen"));
    }
};

QTTEST_REGISTER(TestConfigMain);

#include <TestConfigMain.moc>
