// The window as drawn. Each page is grabbed to <build>/tests/config/look/<page>.png and
// compared with tests/config/reference/<page>.png: at most 0.5 % of the pixels may be off by
// more than 32 in a channel. With VKR2_CONFIG_WRITE_REFERENCES=1 the grabs are written over
// the references instead (look at them before committing them).
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <cstdlib>

#include "support/ConfigForm.h"
#include "support/QtTestRegistry.h"

namespace {

constexpr int LOOK_CHANNEL_TOLERANCE = 32;
constexpr double LOOK_PIXELS_OFF_MAX = 0.005;

int ChannelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The share of pixels off by more than the tolerance; 1 when the sizes differ.
double PixelsOff(const QImage& image, const QImage& reference)
{
    if (image.size() != reference.size())
        return 1.0;
    qint64 nOff = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ChannelDistance(image.pixel(x, y), reference.pixel(x, y)) > LOOK_CHANNEL_TOLERANCE)
                ++nOff;
    return (double)nOff / ((double)image.width() * image.height());
}

// Pixels of the text colour #800000, as drawn (the strokes, not their blended edges).
int MaroonPixels(const QImage& image)
{
    int nMaroon = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QRgb rgb = image.pixel(x, y);
            if (qRed(rgb) - qGreen(rgb) > 60 && qRed(rgb) - qBlue(rgb) > 60)
                ++nMaroon;
        }
    return nMaroon;
}

QImage Grab(QWidget* pWidget)
{
    return pWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestCFrmMain_Look : public QObject {
    Q_OBJECT
private slots:
    void PagesLookAsTheirReferences()
    {
        CConfigForm fixture(ReadSourceFile("tools/sample/language.ini"));
        CFrmMain& form = fixture.Form();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTabWidget* pPages = form.GetControlAs<QTabWidget>("pcMain");
        const QString sLook = QString(VKR2_BINARY_DIR) + "/tests/config/look";
        const QString sReference = QString(VKR2_SOURCE_DIR) + "/tests/config/reference";
        QDir().mkpath(sLook);
        const bool bWrite = getenv("VKR2_CONFIG_WRITE_REFERENCES") != nullptr;
        struct Page {
            const char* pszName;
            int nIndex;
        };
        const Page aPages[] = {{"General", 0}, {"Game", 1}, {"Keyboard", 2}, {"Graphics", 3}};
        for (const Page& page : aPages) {
            pPages->setCurrentIndex(page.nIndex);
            // The key map page is never shown: it is drawn on its own, at the size of the others.
            QImage image = page.nIndex == 2 ? Grab(pPages->widget(2)) : Grab(&form);
            const QString sFile = QString(page.pszName) + ".png";
            QVERIFY(image.save(sLook + "/" + sFile));
            if (bWrite) {
                QVERIFY(image.save(sReference + "/" + sFile));
                continue;
            }
            QImage reference(sReference + "/" + sFile);
            QVERIFY2(!reference.isNull(), qPrintable(sFile));
            const double dOff = PixelsOff(image, reference.convertToFormat(QImage::Format_RGB32));
            QVERIFY2(dOff <= LOOK_PIXELS_OFF_MAX, qPrintable(QString("%1: %2 % of the pixels differ")
                                                                 .arg(sFile)
                                                                 .arg(dOff * 100, 0, 'f', 2)));
        }
    }

    void DrawsWarningsInMaroon()
    {
        CConfigForm fixture(ReadSourceFile("tools/sample/language.ini"));
        CFrmMain& form = fixture.Form();
        form.show();
        for (const char* pszName : {"cbDiffNightmare", "lSystemBelowMin", "lSystemBelowMinNum", "lResUnsupported"})
            QVERIFY2(MaroonPixels(Grab(form.GetControl(pszName))) > 0, pszName);
        QCOMPARE(MaroonPixels(Grab(form.GetControl("cbSystemLock"))), 0);
    }

    void DrawsTheInfoStripInTheButtonColourUnderThreeTabs()
    {
        CConfigForm fixture(ReadSourceFile("tools/sample/language.ini"));
        CFrmMain& form = fixture.Form();
        form.show();
        QWidget* pInfo = form.GetControl("mInfo");
        const QImage info = Grab(pInfo);
        const QRgb rgbButton = form.palette().color(QPalette::Button).rgb();
        QCOMPARE(QColor(info.pixel(info.width() / 2, info.height() / 2)), QColor(rgbButton));

        // Three tabs side by side, the hidden one taking no room.
        QTabBar* pTabs = form.GetControlAs<QTabWidget>("pcMain")->tabBar();
        QRect aRects[] = {pTabs->tabRect(0), pTabs->tabRect(1), pTabs->tabRect(3)};
        QVERIFY(!aRects[0].isEmpty() && !aRects[1].isEmpty() && !aRects[2].isEmpty());
        QVERIFY(aRects[0].right() < aRects[1].left() + 2 && aRects[1].right() < aRects[2].left() + 2);
        QVERIFY(!pTabs->tabRect(2).intersects(aRects[1]) || pTabs->tabRect(2).isEmpty());
    }
};

QTTEST_REGISTER(TestCFrmMain_Look);

#include <TestCFrmMain_Look.moc>
