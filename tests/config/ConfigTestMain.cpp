// The settings editor's tests: every registered Qt Test class in turn, on the look the program
// itself sets up (style, palette, font). A class name as the first argument runs that class alone.
#include <QApplication>
#include <QTest>

#include <cstring>

#include "config/ConfigApplication.h"
#include "support/QtTestRegistry.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpConfigApplication(app);
    app.setQuitOnLastWindowClosed(false);
    const char* pszOnly = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
    int nFailed = 0;
    for (const QtTestFactory& factory : QtTestFactories()) {
        std::unique_ptr<QObject> pTest = factory();
        if (pszOnly != nullptr && strcmp(pTest->metaObject()->className(), pszOnly) != 0)
            continue;
        nFailed += QTest::qExec(pTest.get(), pszOnly != nullptr ? argc - 1 : argc,
                                pszOnly != nullptr ? argv + 1 : argv);
    }
    return nFailed == 0 ? 0 : 1;
}
