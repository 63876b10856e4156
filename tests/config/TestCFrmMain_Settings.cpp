// The settings file through the window: what loading shows, what OK writes (and keeps),
// a save that fails, and the rules that tie controls together while the player edits.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <chrono>
#include <set>

#include "platform/Profile.h"
#include "platform/ProfileTest.h"
#include "support/ConfigForm.h"
#include "support/QtTestRegistry.h"

namespace fs = std::filesystem;

namespace {

// Read once, during static initialisation, and handed to each fixture in place of reading it again
// for every case.
const std::string s_sEnglish = ReadSourceFile("tools/sample/language.ini");

// What a control shows: a number's text, a caption, a choice, a check state (0, 1, 2).
QString Shown(CFrmMain& form, const char* pszControl)
{
    QWidget* pControl = form.GetControl(pszControl);
    // Takes the text of the inner line edit and not value(), so a test sees what the player reads,
    // including text typed but not yet corrected.
    if (QSpinBox* pSpin = qobject_cast<QSpinBox*>(pControl))
        return pSpin->findChild<QLineEdit*>()->text();
    if (QLabel* pLabel = qobject_cast<QLabel*>(pControl))
        return pLabel->text();
    if (QLineEdit* pEdit = qobject_cast<QLineEdit*>(pControl))
        return pEdit->text();
    if (QComboBox* pCombo = qobject_cast<QComboBox*>(pControl))
        return pCombo->currentText();
    // A partly checked box is told apart from a checked one, since isChecked() is true for both. A
    // setting such as SoftBlt=2 shows as "2".
    if (QCheckBox* pBox = qobject_cast<QCheckBox*>(pControl))
        return pBox->checkState() == Qt::PartiallyChecked ? "2" : pBox->checkState() == Qt::Checked ? "1" : "0";
    if (QRadioButton* pRadio = qobject_cast<QRadioButton*>(pControl))
        return pRadio->isChecked() ? "1" : "0";
    if (QSlider* pSlider = qobject_cast<QSlider*>(pControl))
        return QString::number(pSlider->value());
    // A control of any other kind gives a null string, which compares equal to an empty one.
    return QString();
}

// Reads from the file on disk and follows the profile rules: names match in any case and the first
// section of a name counts. "<missing>" marks a key that is not there, as against one saved empty.
std::string Saved(const CConfigForm& fixture, const char* pszSection, const char* pszKey)
{
    char szValue[256];
    GetPrivateProfileStringA(pszSection, pszKey, "<missing>", szValue, sizeof(szValue),
                             (fixture.Folder() / "velkara2.ini").c_str());
    return szValue;
}

// The tests read the file straight after this call, so they rely on the save being finished when
// click() returns. A successful save also closes the window; call show() before sending keys to it
// again.
void PressOK(CFrmMain& form)
{
    form.GetControlAs<QPushButton>("btnOK")->click();
}

// The lines of a settings file without the first occurrence, in the first section of its name,
// of each of the editor's keys.
std::vector<std::string> OtherLines(const std::string& sText)
{
    // The names are in lower case because each line is lowered before it is looked up; an entry
    // with a capital would never match. Sections are not listed, so a key is taken out of
    // whichever section it stands in.
    static const std::set<std::string> s_setKeys = {
        "difficulty level", "nightmare mode", "general", "graphics", "audio", "lock", "cachesize",
        "path search nodes", "maximum frame rate", "critical hit screen shake", "all screen shake",
        "show quest xp", "duplicate floating text", "cheats", "darkvision", "heal party on rest", "maximum hp",
        "display movie subtitles", "environmental audio", "attack sounds", "footsteps", "volume ambients",
        "nt smooth sound", "enabled", "resolution", "bitsperpixel", "full screen", "softblt", "softmirrorblt",
        "softsrckeyblt", "3d acceleration", "glsetup driver", "16bit textures", "always dither", "weather",
        "sprite mirror", "static animations", "translucent blts", "translucent shadows", "tiles precache percent",
        "location"};
    std::vector<std::string> aLines;
    std::set<std::string> setSections, setSeen;
    // Starts as false, so lines ahead of the first section header are all kept.
    bool bFirstSection = false;
    std::string sSection;
    size_t nStart = 0;
    while (nStart < sText.size()) {
        size_t nEnd = sText.find("\r\n", nStart);
        // On a last line without a line end nEnd is npos; the length is then huge and substr stops
        // at the end of the text.
        std::string sLine = sText.substr(nStart, nEnd - nStart);
        nStart = nEnd == std::string::npos ? sText.size() : nEnd + 2;
        std::string sLower = QString::fromStdString(sLine).toLower().toStdString();
        if (!sLower.empty() && sLower[0] == '[') {
            sSection = sLower;
            // insert() reports true only for a name not met before. In a second [Config] the flag
            // is false and its lines all stay, keys included. The header itself is kept either
            // way.
            bFirstSection = setSections.insert(sSection).second;
        } else if (bFirstSection && sLower.find('=') != std::string::npos) {
            std::string sKey = QString::fromStdString(sLower.substr(0, sLower.find('='))).trimmed().toStdString();
            // Section and key together form the entry, so the same key in two sections is dropped
            // from both. Given Cheats=1 and then cheats=0 in one [Game Options], the first line is
            // dropped and the second is kept.
            if (s_setKeys.count(sKey) && setSeen.insert(sSection + sKey).second)
                continue;
        }
        // The line goes in as it was read: lower case serves only for the look-up, so a save that
        // changed the case of a foreign line would show.
        aLines.push_back(sLine);
    }
    return aLines;
}

} // namespace

// Each slot works in the folder of its own CConfigForm. A settings file has to be written before
// the window is made, because the window loads it then. Where a slot makes a further CFrmMain on
// the same prompt, that window loads what the earlier one saved.
class TestCFrmMain_Settings : public QObject {
    Q_OBJECT
private slots:
    void ShowsAndSavesTheDefaultsOfAnEmptyFolder()
    {
        CConfigForm fixture(s_sEnglish);
        CFrmMain& form = fixture.Form();
        // No settings file exists yet, so these are the form's own defaults. The difficulty slider
        // and the three system sliders stand at their middle position, 3.
        const std::pair<const char*, const char*> aShown[] = {
            {"tbDifficulty", "3"},  {"cbDiffNightmare", "0"}, {"tbSystemGeneral", "3"},  {"tbSystemGraphics", "3"},
            {"tbSystemAudio", "3"}, {"cbSystemLock", "1"},    {"ebCache", "175"},        {"ebPathNodes", "32000"},
            {"lNumAIUpdates", "30"}, {"rbRes800", "1"},       {"rbColor16bit", "1"},     {"rbFullscreen", "1"},
            {"ebTilePreCache", "100"}, {"cbGameSpy", "0"},     {"cGameSpyCountry", "United States"},
            {"cbAmbientSounds", "1"},
        };
        for (const auto& shown : aShown)
            QCOMPARE_EQ(Shown(form, shown.first), QString(shown.second));
        PressOK(form);
        // A comparison of the whole file also fixes the order of sections and keys and the line
        // ends, which the look-ups by key elsewhere would not notice.
        QCOMPARE(ReadFileBytes(fixture.Folder() / "velkara2.ini"), ReadSourceFile("tests/config/data/empty-saved.ini"));
    }

    // What OK writes for the keys a file lacks is what the game takes without them: a first OK
    // changes nothing in how the game plays. The editor's own keys (the presets, Lock) and the
    // driver of a 3D mode that is off are not the game's.
    void WritesTheGamesOwnValuesForTheKeysAFileLacks()
    {
        CConfigForm fixture(s_sEnglish);
        PressOK(fixture.Form());
        // The values are spelled out here instead of being taken from the form, so a changed
        // default in the form makes the test fail.
        const struct {
            const char* pszSection;
            const char* pszKey;
            const char* pszGames;
        } aKeys[] = {
            {"Game Options", "Difficulty Level", "3"},          {"Game Options", "Nightmare Mode", "0"},
            {"Config", "CacheSize", "175"},                     {"Program Options", "Path Search Nodes", "32000"},
            {"Program Options", "Maximum Frame Rate", "30"},    {"Game Options", "Critical Hit Screen Shake", "1"},
            {"Game Options", "All Screen Shake", "1"},          {"Game Options", "Show Quest XP", "0"},
            {"Game Options", "Duplicate Floating Text", "0"},   {"Game Options", "Cheats", "0"},
            {"Game Options", "Darkvision", "0"},                {"Game Options", "Heal Party on Rest", "0"},
            {"Game Options", "Maximum HP", "0"},                {"Program Options", "Display Movie Subtitles", "0"},
            {"Game Options", "Environmental Audio", "1"},       {"Game Options", "Attack Sounds", "1"},
            {"Game Options", "Footsteps", "1"},                 {"Program Options", "Volume Ambients", "100"},
            {"Program Options", "NT Smooth Sound", "1"},        {"GameSpy", "Enabled", "0"},
            {"Program Options", "Resolution", "800"},           {"Program Options", "BitsPerPixel", "16"},
            {"Program Options", "Full Screen", "1"},            {"Program Options", "SoftBlt", "0"},
            {"Program Options", "SoftMirrorBlt", "0"},          {"Program Options", "SoftSrcKeyBlt", "0"},
            {"Program Options", "3D Acceleration", "0"},        {"Program Options", "16Bit Textures", "0"},
            {"Game Options", "Always Dither", "1"},             {"Game Options", "Weather", "1"},
            {"Program Options", "Sprite Mirror", "0"},          {"Game Options", "Static Animations", "1"},
            {"Game Options", "Translucent Blts", "1"},          {"Program Options", "Translucent Shadows", "1"},
            {"Game Options", "Tiles Precache Percent", "100"},  {"GameSpy", "Location", "US"},
        };
        for (const auto& key : aKeys)
            QCOMPARE_EQ(Saved(fixture, key.pszSection, key.pszKey), std::string(key.pszGames));
    }

    void KeepsEveryOtherLineOfTheFile()
    {
        CConfigForm fixture(s_sEnglish);
        const std::string sBefore = ReadSourceFile("tests/config/data/full.ini");
        fixture.WriteFile("velkara2.ini", sBefore);
        PressOK(fixture.Form());
        const std::string sAfter = ReadFileBytes(fixture.Folder() / "velkara2.ini");
        // The one section the file lacks comes last.
        std::vector<std::string> aExpected = OtherLines(sBefore);
        // The keys saved under the new header are the editor's own and OtherLines drops them, so
        // the header is all that is left to expect.
        aExpected.push_back("[GameSpy]");
        QCOMPARE(OtherLines(sAfter), aExpected);
        // Looks at the first line end only: the first line feed must be the second half of the
        // first CR LF. A file with no line end fails too, as the sides are then npos and 0.
        QCOMPARE(sAfter.find('\n'), sAfter.find("\r\n") + 1);
        QCOMPARE(Saved(fixture, "Game Options", "Cheats"), std::string("1"));
        QCOMPARE(Saved(fixture, "Program Options", "Path Search Nodes"), std::string("32000"));
        // The second [Config] is not the settings' section: its Lock=0 is neither read nor written.
        QCOMPARE(Saved(fixture, "Config", "Lock"), std::string("1"));

        // A second window loads the saved file and saves it unedited. Equal bytes show that one
        // save settles the file: nothing is added twice, moved or rounded again.
        CFrmMain again(&fixture.Prompt());
        PressOK(again);
        QCOMPARE(ReadFileBytes(fixture.Folder() / "velkara2.ini"), sAfter);
    }

    // OK edits the settings file and nothing else: it creates no file, and the key map it
    // names is kept byte for byte with its modification time.
    void OkTouchesOnlyTheSettingsFile()
    {
        CConfigForm fixture(s_sEnglish);
        fixture.WriteFile("velkara2.ini", "[Game Options]\r\nCheats=1\r\n");
        // Collects names only; the contents and times of files are compared separately below.
        auto names = [&] {
            std::set<std::string> setNames;
            for (const auto& entry : fs::directory_iterator(fixture.Folder()))
                setNames.insert(entry.path().filename().string());
            return setNames;
        };
        // Taken after velkara2.ini is written, so that name is in both sets and any extra one
        // means OK created a file.
        const std::set<std::string> setBefore = names();
        PressOK(fixture.Form());
        QCOMPARE(names(), setBefore);
        QCOMPARE(Saved(fixture, "Game Options", "Cheats"), std::string("1"));

        // Written only after the first OK, so the check above also shows that OK creates no key
        // map of its own.
        fixture.WriteFile("keymap.ini", "[Keymap]\r\nMap=M\r\n");
        const fs::path keymap = fixture.Folder() / "keymap.ini";
        // An old time, so that a rewrite shows even within the file system's time resolution.
        fs::last_write_time(keymap, fs::last_write_time(keymap) - std::chrono::hours(24));
        // Read back and not computed, because the file system may round the time it was given.
        const fs::file_time_type timeBefore = fs::last_write_time(keymap);
        CFrmMain again(&fixture.Prompt());
        // A real change, 1 to 0, makes sure the second OK has something to write while the key map
        // has to stay as it is.
        again.GetControlAs<QCheckBox>("cbCheats")->setChecked(false);
        PressOK(again);
        QCOMPARE(Saved(fixture, "Game Options", "Cheats"), std::string("0"));
        QCOMPARE(ReadFileBytes(keymap), std::string("[Keymap]\r\nMap=M\r\n"));
        QVERIFY(fs::last_write_time(keymap) == timeBefore);
    }

    // A file the editor wrote, OK after one change: the file differs in that key alone, also in
    // the boxes the window disables (16Bit Textures while OpenGL is off).
    void OkAfterOneChangeWritesThatKeyAlone()
    {
        // Both values are tried because the box is disabled while OpenGL is off. With "1" the test
        // fails if OK writes a default in place of the value loaded.
        for (const char* pszTextures : {"0", "1"}) {
            CConfigForm fixture(s_sEnglish);
            std::string sBefore = ReadSourceFile("tests/config/data/empty-saved.ini");
            const std::string sKey = "16Bit Textures=0";
            // replace() throws when given npos, so a data file without the key has to be caught
            // here.
            QVERIFY(sBefore.find(sKey) != std::string::npos);
            sBefore.replace(sBefore.find(sKey), sKey.size(), std::string("16Bit Textures=") + pszTextures);
            fixture.WriteFile("velkara2.ini", sBefore);
            CFrmMain form(&fixture.Prompt());
            form.GetControlAs<QRadioButton>("rbWindowed")->setChecked(true);
            PressOK(form);
            std::string sExpected = sBefore;
            // 13 is the length of "Full Screen=1". Old and new text are equally long, and
            // everything else in the file must match byte for byte.
            sExpected.replace(sExpected.find("Full Screen=1"), 13, "Full Screen=0");
            QCOMPARE(ReadFileBytes(fixture.Folder() / "velkara2.ini"), sExpected);
        }
    }

    void AFailedSaveKeepsTheFileAndTheWindow()
    {
        CConfigForm fixture(s_sEnglish);
        const std::string sBefore = ReadSourceFile("tests/config/data/full.ini");
        fixture.WriteFile("velkara2.ini", sBefore);
        CFrmMain& form = fixture.Form();
        form.show();
        // An edit that is not in the file yet. It has to survive the failed save in the window and
        // reach the file with the second OK.
        form.GetControlAs<QCheckBox>("cbCheats")->setChecked(false);
        // Makes one write fail, so the first OK below fails and the second goes through without
        // any reset.
        ProfileInjectWriteFailures(1);
        PressOK(form);
        QCOMPARE(ReadFileBytes(fixture.Folder() / "velkara2.ini"), sBefore);
        // Only the last message is compared.
        QCOMPARE(fixture.Prompt().m_aAsked.back(), QString("Unable to write to .\\velkara2.ini"));
        QVERIFY(form.isVisible());
        // Pressed again with no new edit: the window still holds the unsaved change, and closes
        // now that the write succeeds.
        PressOK(form);
        QVERIFY(!form.isVisible());
        QCOMPARE(Saved(fixture, "Game Options", "Cheats"), std::string("0"));
    }

    void LoadsAndSavesTheEdgesOfEachValue()
    {
        // One line is written under pszSection, pszControl must then show pszShown, and OK must
        // leave pszSaved under pszKey. Where the line and pszSaved differ, loading has replaced
        // the value or changed how it is written.
        struct Case {
            const char* pszSection;
            const char* pszLine;
            const char* pszControl;
            const char* pszShown;
            const char* pszKey;
            const char* pszSaved;
        };
        // The difficulty slider runs against the key: 0x2 is read as 2 and shown as 6 - 2 = 4. Out
        // of range, 0 is taken as 1 (shown 5) and 9 as 5 (shown 1), while 2x is no number and
        // gives the default 3. Path nodes, cache size and frame rate do not stop at the nearest
        // limit but fall back to their defaults: CacheSize=1200 becomes 175. A frame rate of 10 is
        // accepted, yet shown and saved as 15. A value of 2 leaves a soft box partly checked; it
        // is saved as 1 for SoftBlt and as 0 for the other two.
        const Case aCases[] = {
            {"Program Options", "Path Search Nodes=32050", "ebPathNodes", "32000", "Path Search Nodes", "32000"},
            {"Program Options", "Path Search Nodes=1000", "ebPathNodes", "32000", "Path Search Nodes", "32000"},
            {"Config", "CacheSize=100", "ebCache", "175", "CacheSize", "175"},
            {"Config", "CacheSize=1200", "ebCache", "175", "CacheSize", "175"},
            {"Game Options", "Difficulty Level=0", "tbDifficulty", "5", "Difficulty Level", "1"},
            {"Game Options", "Difficulty Level=9", "tbDifficulty", "1", "Difficulty Level", "5"},
            {"Game Options", "Difficulty Level=0x2", "tbDifficulty", "4", "Difficulty Level", "2"},
            {"Game Options", "Difficulty Level=2x", "tbDifficulty", "3", "Difficulty Level", "3"},
            {"Program Options", "Volume Ambients=40", "cbAmbientSounds", "1", "Volume Ambients", "40"},
            {"Program Options", "Volume Ambients=0", "cbAmbientSounds", "0", "Volume Ambients", "0"},
            {"GameSpy", "Location=02134", "eGameSpyZipCode", "2134", "Location", "2134"},
            {"GameSpy", "Location=DE", "cGameSpyCountry", "Deutschland", "Location", "DE"},
            {"GameSpy", "Location=de", "cGameSpyCountry", "Deutschland", "Location", "DE"},
            {"GameSpy", "Location=ZZ", "cGameSpyCountry", "", "Location", ""},
            // Past the game's 10 to 60 the game runs at 30, and so the form loads it.
            {"Program Options", "Maximum Frame Rate=70", "lNumAIUpdates", "30", "Maximum Frame Rate", "30"},
            {"Program Options", "Maximum Frame Rate=500", "lNumAIUpdates", "30", "Maximum Frame Rate", "30"},
            {"Program Options", "Maximum Frame Rate=9", "lNumAIUpdates", "30", "Maximum Frame Rate", "30"},
            {"Program Options", "Maximum Frame Rate=60", "lNumAIUpdates", "60", "Maximum Frame Rate", "60"},
            {"Program Options", "Maximum Frame Rate=10", "lNumAIUpdates", "15", "Maximum Frame Rate", "15"},
            {"Program Options", "Maximum Frame Rate=abc", "lNumAIUpdates", "30", "Maximum Frame Rate", "30"},
            {"Program Options", "SoftBlt=2", "cbSoftBlt", "2", "SoftBlt", "1"},
            {"Program Options", "SoftMirrorBlt=2", "cbSoftMirrorBlt", "2", "SoftMirrorBlt", "0"},
            {"Program Options", "SoftSrcKeyBlt=2", "cbSoftTransBlt", "2", "SoftSrcKeyBlt", "0"},
            {"Program Options", "Resolution=1600", "cbResUnlock", "1", "Resolution", "1600"},
        };
        for (const Case& c : aCases) {
            // A new folder for every case, so no value saved by one case is loaded by the next.
            CConfigForm fixture(s_sEnglish);
            fixture.WriteFile("velkara2.ini", std::string("[") + c.pszSection + "]\r\n" + c.pszLine + "\r\n");
            CFrmMain& form = fixture.Form();
            QVERIFY2(Shown(form, c.pszControl) == c.pszShown, c.pszLine);
            PressOK(form);
            QVERIFY2(Saved(fixture, c.pszSection, c.pszKey) == c.pszSaved, c.pszLine);
            // Values are replaced silently: neither loading nor OK may put a question or message
            // to the player.
            QVERIFY2(fixture.Prompt().m_aAsked.empty(), c.pszLine);
        }
    }

    void LockedSlidersMoveTogether()
    {
        CConfigForm fixture(s_sEnglish);
        CFrmMain& form = fixture.Form();
        // The lock is on by default, so moving one slider takes the other two along, and each
        // applies its own presets. Position 6 is the low end: path nodes drop to 8000 and the
        // sounds go off. The resolution stays at 800.
        form.GetControlAs<QSlider>("tbSystemGraphics")->setValue(6);
        const std::pair<const char*, const char*> aShown[] = {
            {"tbSystemGeneral", "6"}, {"tbSystemAudio", "6"},   {"ebPathNodes", "8000"},   {"lNumAIUpdates", "20"},
            {"ebTilePreCache", "0"},  {"cbSpriteMirror", "1"},  {"cbStaticAnims", "0"},    {"cbTransBlts", "0"},
            {"cbTransShadows", "0"},  {"cbWeather", "0"},       {"rbRes800", "1"},         {"cbAmbientSounds", "0"},
            {"cbAttackSounds", "0"},  {"cbFootsteps", "0"},
        };
        for (const auto& shown : aShown)
            QCOMPARE_EQ(Shown(form, shown.first), QString(shown.second));
        // With the lock off the audio slider moves alone: general stays at 6. Position 4 brings
        // the ambient sounds back but not the footsteps, so the presets change step by step along
        // the slider.
        form.GetControlAs<QCheckBox>("cbSystemLock")->setChecked(false);
        form.GetControlAs<QSlider>("tbSystemAudio")->setValue(4);
        QCOMPARE(Shown(form, "tbSystemGeneral"), QString("6"));
        QCOMPARE(Shown(form, "cbAmbientSounds"), QString("1"));
        QCOMPARE(Shown(form, "cbFootsteps"), QString("0"));
    }

    void AsksOnceBeforeTheHardestMode()
    {
        CConfigForm fixture(s_sEnglish);
        CFrmMain& form = fixture.Form();
        QCheckBox* pNightmare = form.GetControlAs<QCheckBox>("cbDiffNightmare");
        // A single answer is queued, for the single question expected. After No the box clears
        // itself and the slider stays usable.
        fixture.Prompt().m_aAnswers = {QMessageBox::No};
        pNightmare->setChecked(true);
        QCOMPARE(fixture.Prompt().m_aAsked.size(), size_t(1));
        QVERIFY(!pNightmare->isChecked());
        QVERIFY(form.GetControl("tbDifficulty")->isEnabled());
        // The second try goes through without a question, although the first was answered with No:
        // the question comes once per window, not once per refusal.
        pNightmare->setChecked(true);
        QCOMPARE(fixture.Prompt().m_aAsked.size(), size_t(1));
        // Slider position 1 is the hardest, stored as 5. It is held there by disabling the slider.
        QCOMPARE(Shown(form, "tbDifficulty"), QString("1"));
        QVERIFY(!form.GetControl("tbDifficulty")->isEnabled());
        pNightmare->setChecked(false);
        // The slider returns to the position it had before the mode was switched on, not to the
        // hardest one.
        QCOMPARE(Shown(form, "tbDifficulty"), QString("3"));
    }

    void AsksBeforeSmoothSoundButNotWhenLoading()
    {
        CConfigForm fixture(s_sEnglish);
        // Both settings that ask when the player switches them on are already on in the file, so
        // loading has to set their boxes without asking.
        fixture.WriteFile("velkara2.ini", "[Program Options]\r\nNT Smooth Sound=1\r\n[Game Options]\r\nNightmare Mode=1\r\n");
        CFrmMain& form = fixture.Form();
        QVERIFY(fixture.Prompt().m_aAsked.empty());
        QCOMPARE(Shown(form, "cbNTSmoothSound"), QString("1"));
        QCOMPARE(Shown(form, "tbDifficulty"), QString("1"));
        QCheckBox* pSmooth = form.GetControlAs<QCheckBox>("cbNTSmoothSound");
        pSmooth->setChecked(false);
        // The answers are used up in order: Yes for the first time the box is checked, No for the
        // second. Clearing the box asks nothing, which is why the count at the end is 2.
        fixture.Prompt().m_aAnswers = {QMessageBox::Yes, QMessageBox::No};
        pSmooth->setChecked(true);
        QVERIFY(pSmooth->isChecked());
        pSmooth->setChecked(false);
        pSmooth->setChecked(true);
        // Unlike the hardest mode, smooth sound asks every time, and No takes the mark away again.
        QVERIFY(!pSmooth->isChecked());
        QCOMPARE(fixture.Prompt().m_aAsked.size(), size_t(2));
    }

    void KeepsEditsWithinTheirRanges()
    {
        CConfigForm fixture(s_sEnglish);
        CFrmMain& form = fixture.Form();
        // The cache warning comes on the first exit below 175 only.
        QSpinBox* pCache = form.GetControlAs<QSpinBox>("ebCache");
        // setValue() does not emit editingFinished, which Qt sends on Return or on leaving the
        // box. It is emitted by hand, twice, to stand for two exits.
        pCache->setValue(150);
        emit pCache->editingFinished();
        emit pCache->editingFinished();
        QCOMPARE(fixture.Prompt().m_aAsked.size(), size_t(1));

        QSpinBox* pNodes = form.GetControlAs<QSpinBox>("ebPathNodes");
        QLineEdit* pNodesText = pNodes->findChild<QLineEdit*>();
        // Sets the text without ending the edit, as when OK is pressed while the cursor is still
        // in the box.
        pNodesText->setText("32050");
        PressOK(form);
        // A typed 32050 is saved as it is, while the same value loaded from a file is replaced by
        // 32000.
        QCOMPARE(Saved(fixture, "Program Options", "Path Search Nodes"), std::string("32050"));
        // The successful OK has closed the window; it is shown again before key presses are sent
        // to it.
        form.show();
        // A step goes to the next whole thousand: from 32050 up to 33000, not to 33050.
        pNodes->stepBy(1);
        QCOMPARE(pNodesText->text(), QString("33000"));
        pNodesText->selectAll();
        QTest::keyClicks(pNodes, "1000");
        // Return ends the edit, and only then is the text corrected: 1000 is too low and becomes
        // 4000. Selecting all the text first made the typed digits replace the old number.
        QTest::keyClick(pNodes, Qt::Key_Return);
        QCOMPARE(pNodesText->text(), QString("4000"));

        // Screen shaking off disables critical hits, which keep their mark; ambient comes back at 100.
        form.GetControlAs<QCheckBox>("cbCriticalHit")->setChecked(true);
        form.GetControlAs<QCheckBox>("cbScreenShakes")->setChecked(false);
        QVERIFY(!form.GetControl("cbCriticalHit")->isEnabled());
        QCOMPARE(Shown(form, "cbCriticalHit"), QString("1"));
        // Switching screen shaking back on must enable the critical hit box again; its mark was
        // never cleared, so there is nothing to restore.
        form.GetControlAs<QCheckBox>("cbScreenShakes")->setChecked(true);
        QVERIFY(form.GetControl("cbCriticalHit")->isEnabled());
    }

    void EditsTheGamesSettingsFileWhateverItsCase()
    {
        CConfigForm fixture(s_sEnglish);
        // The name differs from the usual one in its capital V alone. The window must load this
        // file and save back into it.
        fixture.WriteFile("Velkara2.ini", "[Program Options]\r\nVolume Ambients=0\r\n");
        CFrmMain& form = fixture.Form();
        form.GetControlAs<QCheckBox>("cbAmbientSounds")->setChecked(true);
        PressOK(form);
        // A save under the lower-case name would leave two settings files side by side on a file
        // system that tells case apart.
        QVERIFY(!fs::exists(fixture.Folder() / "velkara2.ini"));
        std::string sText = ReadFileBytes(fixture.Folder() / "Velkara2.ini");
        // The box holds only on or off, so switching it on from 0 saves the full 100. A lower
        // volume, such as the 40 among the edge cases, survives only if the box is left alone.
        QVERIFY(sText.find("Volume Ambients=100\r\n") != std::string::npos);
        // Counts all entries in the folder, so a leftover temporary or backup file would fail the
        // test as well.
        QCOMPARE(std::distance(fs::directory_iterator(fixture.Folder()), fs::directory_iterator()), 2);
    }
};

QTTEST_REGISTER(TestCFrmMain_Settings);

#include <TestCFrmMain_Settings.moc>
