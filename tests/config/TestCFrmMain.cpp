// The settings editor's window: its controls as the form description makes them, the
// language file's texts on them, the info strip, the summary, and closing without a trace.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <map>

#include "support/ConfigForm.h"
#include "support/QtTestRegistry.h"

namespace fs = std::filesystem;

namespace {

// Read during static initialisation, before main creates the QApplication, so ReadSourceFile must
// not need one. It is also read when another test class is run alone.
const std::string s_sEnglish = ReadSourceFile("tools/sample/language.ini");

// A control the form lacks arrives as null and gives false, since qobject_cast passes null through
// and the tab sheet case tests for it.
bool HasKind(QWidget* pControl, ConfigKind nKind)
{
    switch (nKind) {
    case CONFIGKIND_PAGECONTROL: return qobject_cast<QTabWidget*>(pControl) != nullptr;
    // A page is a bare QWidget. A cast to QWidget would accept any control, so the meta object
    // itself is compared, which needs a null check first.
    case CONFIGKIND_TABSHEET: return pControl != nullptr && pControl->metaObject() == &QWidget::staticMetaObject;
    case CONFIGKIND_GROUPBOX: return qobject_cast<QGroupBox*>(pControl) != nullptr;
    case CONFIGKIND_LABEL:
    case CONFIGKIND_STATICTEXT: return qobject_cast<QLabel*>(pControl) != nullptr;
    case CONFIGKIND_BUTTON: return qobject_cast<QPushButton*>(pControl) != nullptr;
    case CONFIGKIND_CHECKBOX: return qobject_cast<QCheckBox*>(pControl) != nullptr;
    case CONFIGKIND_RADIOBUTTON: return qobject_cast<QRadioButton*>(pControl) != nullptr;
    case CONFIGKIND_TRACKBAR: return qobject_cast<QSlider*>(pControl) != nullptr;
    // An edit field with up and down arrows is one QSpinBox in this form, as ebCache and
    // ebPathNodes are, so both widgets count as an edit.
    case CONFIGKIND_EDIT: return qobject_cast<QLineEdit*>(pControl) != nullptr || qobject_cast<QSpinBox*>(pControl);
    case CONFIGKIND_UPDOWN: return qobject_cast<QSpinBox*>(pControl) != nullptr;
    case CONFIGKIND_MEMO: {
        QPlainTextEdit* pMemo = qobject_cast<QPlainTextEdit*>(pControl);
        return pMemo != nullptr && pMemo->isReadOnly();
    }
    case CONFIGKIND_COMBOBOX: {
        QComboBox* pCombo = qobject_cast<QComboBox*>(pControl);
        return pCombo != nullptr && !pCombo->isEditable();
    }
    case CONFIGKIND_LISTBOX: return qobject_cast<QListWidget*>(pControl) != nullptr;
    case CONFIGKIND_STRINGGRID: return qobject_cast<QTableWidget*>(pControl) != nullptr;
    // The loosest check of all: QFrame is also a base of QLabel and of the list, table and text
    // widgets, so those would pass too.
    case CONFIGKIND_BEVEL: return qobject_cast<QFrame*>(pControl) != nullptr;
    }
    // Reached only by a value that has no case above.
    return false;
}

// Finds the text where the kind of control keeps it. QAbstractButton covers push buttons, check
// boxes and radio buttons in one step.
QString Caption(CFrmMain& form, const char* pszName)
{
    QWidget* pControl = form.GetControl(pszName);
    if (QLabel* pLabel = qobject_cast<QLabel*>(pControl))
        return pLabel->text();
    if (QGroupBox* pGroup = qobject_cast<QGroupBox*>(pControl))
        return pGroup->title();
    if (QAbstractButton* pButton = qobject_cast<QAbstractButton*>(pControl))
        return pButton->text();
    // A page holds no caption itself; the text belongs to its tab in pcMain. indexOf gives -1 for
    // a widget that is not a page, and the caption is then empty.
    QTabWidget* pPages = form.GetControlAs<QTabWidget>("pcMain");
    if (pPages->indexOf(pControl) >= 0)
        return pPages->tabText(pPages->indexOf(pControl));
    return QString();
}

// The event goes straight to the widget and is handled before sendEvent returns, so the strip can
// be read at once. This works without a real cursor and for controls on a page that is not
// showing. sendEvent does not take ownership, so the event can live on the stack.
void MoveMouseOver(QWidget* pControl)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), pControl->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pControl, &move);
}

QString InfoStrip(CFrmMain& form)
{
    return form.GetControlAs<QPlainTextEdit>("mInfo")->toPlainText();
}

// Names and modification times of every file in the folder.
std::map<std::string, fs::file_time_type> FolderState(const fs::path& folder)
{
    // Sorted by name, so two states compare equal whatever order the directory is listed in.
    // Subfolders are listed but not entered.
    std::map<std::string, fs::file_time_type> mapFiles;
    for (const auto& entry : fs::directory_iterator(folder))
        mapFiles[entry.path().filename().string()] = entry.last_write_time();
    return mapFiles;
}

} // namespace

// Every test makes its own CConfigForm, so a caption, box or slider changed in one test does not
// reach the next.
class TestCFrmMain : public QObject {
    Q_OBJECT
private slots:
    void HasEveryControlOfTheFormInItsKind()
    {
        CConfigForm fixture(s_sEnglish);
        CFrmMain& form = fixture.Form();
        QCOMPARE(form.size(), QSize(616, 453));
        // Equal minimum and maximum sizes are what keep the window from being resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));

        int nCount = 0;
        const CONFIG_COMPONENT* pComponents = GetConfigComponents(nCount);
        // Walks the form's own component table, so a component added there is checked without a
        // change here. The name is passed as the message because the loop would otherwise not tell
        // which control failed.
        for (int i = 0; i < nCount; ++i) {
            QWidget* pControl = form.GetControl(pComponents[i].pszName);
            QVERIFY2(HasKind(pControl, pComponents[i].nKind), pComponents[i].pszName);
        }
        for (const char* pszHidden : {"cb3ESneak", "rbRes640", "rbRes1280", "gb3DOptions"}) {
            QWidget* pControl = form.GetControl(pszHidden);
            // isHidden tells whether the control itself was hidden. isVisible would be false for
            // every control here, because the form is never shown.
            QVERIFY2(pControl->isHidden() && !pControl->isEnabled(), pszHidden);
        }
        QVERIFY(!form.GetControl("strCompany")->isEnabled());
        QCOMPARE(form.GetControlAs<QLabel>("strCompany")->text(), QString("Ashfen Studios"));
    }

    void ShowsThreePagesAndHidesTheKeyMap()
    {
        CConfigForm fixture(s_sEnglish);
        QTabWidget* pPages = fixture.Form().GetControlAs<QTabWidget>("pcMain");
        // All four pages exist and the key map is only hidden, so the pages after it keep their
        // index: Graphics is 3, not 2.
        QCOMPARE(pPages->count(), 4);
        const char* const apszTabs[] = {" General ", " Game ", " Keyboard ", " Graphics "};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(pPages->tabText(i), QString(apszTabs[i]));
            QCOMPARE(pPages->isTabVisible(i), i != 2);
            QCOMPARE(pPages->isTabEnabled(i), i != 2);
        }
        QCOMPARE(pPages->widget(2), fixture.Form().GetControl("tsKeyboard"));
        QCOMPARE(pPages->currentIndex(), 0);
    }

    void TakesCaptionsByTheKindOfControl()
    {
        struct Case {
            const char* pszName;
            const char* pszLine;
            const char* pszControl;
            const char* pszCaption;
        };
        // The text before the bar is the caption and the rest is the hint. So lFrameRate=Frames
        // shows "Frames " with the added space, and lFrameRate=Frames|Updates shows "Frames"
        // without it. An empty value still counts as a text: the label becomes a single space and
        // does not keep the form's caption.
        const Case aCases[] = {
            {"a button takes the value", "btnOK=Accept", "btnOK", "Accept"},
            {"the key in any case", "BTNOK=Accept", "btnOK", "Accept"},
            {"a label gains a space", "lFrameRate=Frames", "lFrameRate", "Frames "},
            {"a label with a hint loses it", "lFrameRate=Frames|Updates", "lFrameRate", "Frames"},
            {"a check box takes the short text", "cbWeather=Rain|Rain and snow", "cbWeather", "Rain"},
            {"a group between spaces", "gbSystem=System", "gbSystem", " System "},
            {"a page between spaces", "tsGeneral=System", "tsGeneral", " System "},
            {"a radio button takes the value", "rbWindowed=In a window", "rbWindowed", "In a window"},
            {"a static text keeps its caption", "strCompany=Someone", "strCompany", "Ashfen Studios"},
            {"markup shows as typed", "lMegs=<b>x</b>", "lMegs", "<b>x</b> "},
            {"markup in a box as well", "cbCheats=<img src=x.png>", "cbCheats", "<img src=x.png>"},
            {"an empty value", "lMegs=", "lMegs", " "},
        };
        // A new form for each line, so a caption left by the case before cannot make the next one
        // pass.
        for (const Case& c : aCases) {
            CConfigForm fixture(std::string("[Components]\n") + c.pszLine + "\n");
            QCOMPARE_EQ(Caption(fixture.Form(), c.pszControl), QString(c.pszCaption));
        }
        CConfigForm markup("[Components]\nlMegs=<b>x</b>\n");
        // text() returns the markup as typed in either format, so the comparison above cannot show
        // whether the label would render it in bold. The format has to be checked by itself.
        QCOMPARE(markup.Form().GetControlAs<QLabel>("lMegs")->textFormat(), Qt::PlainText);
    }

    void LeavesTrackBarsEditsAndStaticTextsAlone()
    {
        CConfigForm fixture(ReadSourceFile("tests/config/data/language-edge.ini"));
        CFrmMain& form = fixture.Form();
        QCOMPARE(form.GetControlAs<QSlider>("tbFrameRate")->value(), 30);
        QCOMPARE(form.GetControlAs<QSpinBox>("ebCache")->text(), QString("175"));
        QCOMPARE(Caption(form, "strCompany"), QString("Ashfen Studios"));
        // A dynamic property that was never set reads as an invalid QVariant, whose isNull is
        // true: no hint was stored on the slider.
        QVERIFY(form.GetControl("tbFrameRate")->property(CFrmMain::PROPERTY_HINT).isNull());
    }

    void KeepsTheFormTextsWithoutALanguageFile()
    {
        CConfigForm fixture;
        CFrmMain& form = fixture.Form();
        // Among the captions checked here the star marks words from the form that a language file
        // would replace. The resolution 800 x 600 carries none.
        QCOMPARE(Caption(form, "tsGeneral"), QString("*General"));
        QCOMPARE(Caption(form, "btnOK"), QString("*OK"));
        QCOMPARE(Caption(form, "gbSystem"), QString("*System"));
        QCOMPARE(Caption(form, "lDiffInsane"), QString("*Insane"));
        QCOMPARE(Caption(form, "rbRes800"), QString("800 x 600"));
        QCOMPARE(form.windowTitle(), QString("Velkara Reach II Config Utility"));
        // The display name belongs to the whole application and not to one form, so a name left by
        // an earlier test would show here.
        QCOMPARE(QApplication::applicationDisplayName(), QString("Velkara Reach II Config Utility"));
        QCOMPARE(form.GetControlAs<QComboBox>("cGameSpyCountry")->count(), 0);
        const QStringList aSummary = form.GetControlAs<QPlainTextEdit>("mSystemInfo")->toPlainText().split('\n');
        // Lines count from 0: six lines for the general part and the head of the graphics part
        // come first, so sprite mirroring is 6, and ambient sounds, after the audio heading, is
        // 14. A message without a text shows its own key, here msgOff. value() gives an empty
        // string for a summary that is too short, so the comparison fails without reading past the
        // end.
        QCOMPARE(aSummary.value(6), QString("*Sprite Mirroring = msgOff"));
        QCOMPARE(aSummary.value(14), QString("*Ambient Sounds = msgOn"));
        QCOMPARE(std::string(form.GetLanguage().GetMessage(CONFIGMESSAGE_HOTKEYRESET)), std::string("msgHotkeyReset"));
    }

    void ListsTheCountriesInFileOrder()
    {
        CConfigForm fixture(s_sEnglish);
        QComboBox* pCountries = fixture.Form().GetControlAs<QComboBox>("cGameSpyCountry");
        QStringList aNames;
        for (int i = 0; i < pCountries->count(); ++i)
            aNames << pCountries->itemText(i);
        // The name is what follows the first three characters, not what follows the equals sign.
        // "DE=Deutschland" gives Deutschland, while the three-letter code in "GBR=United Kingdom"
        // leaves the equals sign at the front.
        QCOMPARE(aNames, QStringList({"United States", "Deutschland", "France", "=United Kingdom"}));
        QCOMPARE(pCountries->currentIndex(), 0); // the settings' default, US
        // The lines are kept whole and in the order of the combo box, so an index in the box also
        // finds the line with its country code.
        const std::vector<std::string>& aLines = fixture.Form().GetLanguage().GetCountryLines();
        QCOMPARE(aLines.size(), size_t(4));
        QCOMPARE(aLines[1], std::string("DE=Deutschland"));
        QCOMPARE(aLines[3], std::string("GBR=United Kingdom"));
    }

    void ReadsTextsInTheFilesCodePage()
    {
        // "Общие" (general) in code page 1251, and "設定" (settings) in Shift-JIS.
        const std::string sRussian = "\xCE\xE1\xF9\xE8\xE5";
        // CHARSET, Charset and CharSet in this test are the same key. The number picks the code
        // page for all texts of the file, including the window title taken from FrmMain.
        CConfigForm russian("[Config]\nCHARSET=204\nFrmMain=" + sRussian + "\n[Components]\ntsGeneral=" + sRussian +
                            "\n");
        QCOMPARE(Caption(russian.Form(), "tsGeneral"), QString::fromUtf8(" Общие "));
        QCOMPARE(russian.Form().windowTitle(), QString::fromUtf8("Общие"));
        QCOMPARE(russian.Form().GetFontCharSet(), 204);

        CConfigForm japanese("[Config]\nCharset=128\n[Components]\nbtnOK=\x90\xDD\x92\xE8\n");
        QCOMPARE(Caption(japanese.Form(), "btnOK"), QString::fromUtf8("設定"));

        // A value is cut at 2047 bytes, here inside its last double-byte character.
        std::string sLong;
        // 1024 characters of two bytes make 2048 bytes, one more than the limit. The cut leaves
        // 1023 whole characters and a lone lead byte, which decodes to U+FFFD.
        for (int i = 0; i < 1024; ++i)
            sLong += "\x90\xDD";
        CConfigForm cut("[Config]\nCharSet=128\n[Components]\nbtnOK=" + sLong + "\n");
        QCOMPARE(Caption(cut.Form(), "btnOK"), QString::fromUtf8("設").repeated(1023) + QChar(0xFFFD));

        // 0x98 is the one byte code page 1251 leaves undefined.
        CConfigForm bad("[Config]\nCharSet=204\n[Components]\nbtnOK=A\x98" "B\n");
        // EF BF BD is U+FFFD in UTF-8: the undefined byte is replaced and the letters on both
        // sides stay. The literal is split because B is a hexadecimal digit and would otherwise be
        // read as part of the escape before it.
        QCOMPARE(Caption(bad.Form(), "btnOK"), QString::fromUtf8("A\xEF\xBF\xBD" "B"));
    }

    void ShowsTheLongHintOfTheControlUnderTheMouse()
    {
        CConfigForm fixture(s_sEnglish);
        CFrmMain& form = fixture.Form();
        int nCount = 0, nStrip = 0;
        const CONFIG_COMPONENT* pComponents = GetConfigComponents(nCount);
        for (int i = 0; i < nCount; ++i) {
            if (!(pComponents[i].dwFlags & CONFIGCOMPONENT_INFOSTRIP))
                continue;
            ++nStrip;
            QWidget* pControl = form.GetControl(pComponents[i].pszName);
            const QString sHint = pControl->property(CFrmMain::PROPERTY_HINT).toString();
            MoveMouseOver(pControl);
            // The strip shows what follows the first bar. Without a bar indexOf gives -1, so mid
            // starts at 0 and the whole hint is expected.
            QCOMPARE_EQ(InfoStrip(form), sHint.mid(sHint.indexOf('|') + 1));
        }
        // Without this count the loop would pass untested if the components lost their flag.
        QCOMPARE(nStrip, 44);
        MoveMouseOver(form.GetControl("cbWeather"));
        // A fixed text, because the loop compares the strip only with the property stored on the
        // same control.
        QCOMPARE(InfoStrip(form), QString("Shows rain and snow."));
        // Controls that are not bound leave the strip as it is, also inside a bound group.
        MoveMouseOver(form.GetControl("tbDifficulty"));
        MoveMouseOver(form.GetControl("btnOK"));
        QCOMPARE(InfoStrip(form), QString("Shows rain and snow."));
        // The text part of the path-nodes spin box is the spin box: it has no hint, so the strip empties.
        MoveMouseOver(form.GetControl("ebPathNodes")->findChild<QLineEdit*>());
        QCOMPARE(InfoStrip(form), QString());
        // The strip is already empty at this point and must be filled again, or the clearing on a
        // page change could not be seen.
        MoveMouseOver(form.GetControl("cbWeather"));
        form.GetControlAs<QTabWidget>("pcMain")->setCurrentIndex(1);
        QCOMPARE(InfoStrip(form), QString());
    }

    void SummarisesTheSettingsInSeventeenLines()
    {
        CConfigForm fixture(ReadSourceFile("tests/config/data/language-edge.ini"));
        CFrmMain& form = fixture.Form();
        form.GetControlAs<QSlider>("tbFrameRate")->setValue(45);
        // Written into the spin box's inner line edit, the way typed text arrives, and not through
        // setValue.
        form.GetControlAs<QSpinBox>("ebPathNodes")->findChild<QLineEdit*>()->setText("32050");
        form.GetControlAs<QRadioButton>("rbRes1024")->setChecked(true);
        form.GetControlAs<QCheckBox>("cbSpriteMirror")->setChecked(true);
        form.GetControlAs<QCheckBox>("cbStaticAnims")->setChecked(false);
        form.GetControlAs<QCheckBox>("cbTransBlts")->setChecked(false);
        form.GetControlAs<QCheckBox>("cbAmbientSounds")->setChecked(false);
        form.GetControlAs<QCheckBox>("cbAttackSounds")->setChecked(false);
        // A partly checked box also answers true to isChecked, yet the summary below calls it off,
        // so the summary has to tell a full check from a partial one.
        form.GetControlAs<QCheckBox>("cbTransShadows")->setCheckState(Qt::PartiallyChecked);
        form.GetControlAs<QCheckBox>("cbWeather")->setChecked(true);
        form.GetControlAs<QCheckBox>("cbFootsteps")->setChecked(true);
        form.GetControlAs<QSpinBox>("ebTilePreCache")->setValue(75);
        // Rebuilds the summary after the last change, so the result does not rest on which
        // controls refresh it by themselves.
        form.UpdateSystemInfo();
        // The captions are used as they stand on the controls. "Frames " keeps the space a label
        // without a hint gains, which gives two spaces before the equals sign, while "Path Nodes"
        // has one.
        const QStringList aExpected = {
            "General ",
            "Frames  = 45",
            "Path Nodes = 32050",
            "",
            "Graphics ",
            "Resolution = 1024 x 768",
            "Sprite Mirroring = on",
            "Static Animations = off",
            "Transparent Shadows = off",
            "Translucent Spells = off",
            "Rain = on",
            "Tile Pre-Cache  = 75%",
            "",
            "Audio ",
            "Ambient Sounds = off",
            "Attack Sounds = off",
            "Footstep Sounds = on",
        };
        QCOMPARE(form.GetControlAs<QPlainTextEdit>("mSystemInfo")->toPlainText().split('\n'), aExpected);
        QCOMPARE(form.GetControlAs<QLabel>("lNumAIUpdates")->text(), QString("45"));
    }

    void ClosesWithoutWritingAFile()
    {
        CConfigForm fixture(s_sEnglish);
        fixture.WriteFile("velkara2.ini", "[Game Options]\r\nCheats=1\r\n");
        fixture.WriteFile("keymap.ini", "[Keymap]\r\nMap=M\r\n");
        // Taken after both files are written and before the window is shown, so whatever the form
        // does from here on counts as a change.
        const auto before = FolderState(fixture.Folder());
        CFrmMain& form = fixture.Form();
        form.show();
        // Gives Cancel something to throw away: the file says Cheats=1 and the box now says
        // otherwise.
        form.GetControlAs<QCheckBox>("cbCheats")->setChecked(false);
        form.GetControlAs<QPushButton>("btnCancel")->click();
        QVERIFY(!form.isVisible());
        // The second window goes through close() and not the Cancel button, so both ways out are
        // covered.
        CFrmMain second(&fixture.Prompt());
        second.show();
        second.close();
        QCOMPARE(FolderState(fixture.Folder()), before);
        // The bytes are compared as well, since a rewrite within the resolution of the file
        // system's clock could leave the time unchanged.
        QCOMPARE(ReadFileBytes(fixture.Folder() / "velkara2.ini"), std::string("[Game Options]\r\nCheats=1\r\n"));
        QCOMPARE(form.GetKeyMapPath(), QString(".\\keymap.ini"));
        QCOMPARE(form.GetSettingsPath(), QString(".\\velkara2.ini"));
    }
};

QTTEST_REGISTER(TestCFrmMain);

#include <TestCFrmMain.moc>
