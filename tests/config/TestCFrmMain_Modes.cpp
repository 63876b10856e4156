// The Graphics page over the display modes the platform lists (fake lists here): which
// resolutions and depths can be chosen, the software BLT boxes, and the 3D box.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <vector>

#include "platform/DirectDrawTest.h"
#include "platform/Profile.h"
#include "support/ConfigForm.h"
#include "support/QtTestRegistry.h"

namespace {

// The platform's mode list for the life of the object.
class CFakeModes {
public:
    // Takes effect at once and lasts until the destructor resets it. An empty list goes in as a
    // null pointer with a count of 0, which is how a test asks for no modes at all. Declare the
    // object before the CConfigForm: locals are destroyed in reverse order, so the window is then
    // gone before the fake list is.
    explicit CFakeModes(const std::vector<DDDISPLAYMODE>& aModes)
    {
        DDSetDisplayModes(aModes.empty() ? nullptr : aModes.data(), (int)aModes.size());
    }
    ~CFakeModes() { DDResetDisplayModes(); }
};

// Enabled as far as its own group goes (the 3D group itself is disabled, as the player finds it).
bool Enabled(CFrmMain& form, const char* pszName)
{
    // isEnabled() would be false for every child of a disabled group. Asking relative to the
    // direct parent leaves the state of the ancestors out and tests the control's own flag.
    QWidget* pControl = form.GetControl(pszName);
    return pControl->isEnabledTo(pControl->parentWidget());
}

// Radio buttons and check boxes share QAbstractButton, so one cast serves both. The result of the
// cast is not tested: the name must be that of a button. A partly checked box counts as checked
// too.
bool Checked(CFrmMain& form, const char* pszName)
{
    return qobject_cast<QAbstractButton*>(form.GetControl(pszName))->isChecked();
}

// Reads the key back from the file on disk, not from the window, so it shows only what a save has
// written. A key the file lacks gives "<missing>", which keeps it apart from a key with an empty
// value.
std::string Saved(const CConfigForm& fixture, const char* pszKey)
{
    char szValue[64];
    GetPrivateProfileStringA("Program Options", pszKey, "<missing>", szValue, sizeof(szValue),
                             (fixture.Folder() / "velkara2.ini").c_str());
    return szValue;
}

} // namespace

// Each slot has its own folder and window. Write velkara2.ini before the first call of Form(),
// since the window shows the settings that were in the file when it was loaded.
class TestCFrmMain_Modes : public QObject {
    Q_OBJECT
private slots:
    void UnlocksLargeResolutionsTheDepthHas()
    {
        // 1024 x 768 is listed at 32 bits only and no mode has 24 bits, so the resolution and
        // depth rules can be told apart.
        CFakeModes modes({{800, 600, 16, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}});
        CConfigForm fixture;
        fixture.WriteFile("velkara2.ini", "[Program Options]\r\nBitsPerPixel=32\r\n");
        CFrmMain& form = fixture.Form();
        // The list has 1024 x 768 at the loaded depth of 32, yet the button waits for cbResUnlock.
        QVERIFY(Enabled(form, "rbRes800") && !Enabled(form, "rbRes1024"));
        QVERIFY(!Enabled(form, "rbColor24bit") && Enabled(form, "rbColor16bit") && Enabled(form, "rbColor32bit"));
        QCheckBox* pUnlock = form.GetControlAs<QCheckBox>("cbResUnlock");
        pUnlock->setChecked(true);
        // Unlocking opens only what the list holds: 1600 is not in it and stays disabled.
        QVERIFY(Enabled(form, "rbRes1024") && !Enabled(form, "rbRes1600"));
        form.GetControlAs<QRadioButton>("rbRes1024")->setChecked(true);
        pUnlock->setChecked(false);
        // Locking again disables the button but does not move the choice back to 800.
        QVERIFY(!Enabled(form, "rbRes1024") && Checked(form, "rbRes1024"));
        // At 16 bits the machine has no 1024 x 768.
        pUnlock->setChecked(true);
        form.GetControlAs<QRadioButton>("rbColor16bit")->setChecked(true);
        // The unlock box is checked at this point, so only the change of depth can have disabled
        // the button.
        QVERIFY(!Enabled(form, "rbRes1024"));
    }

    void DisablesAMissingResolutionEvenWhenChecked()
    {
        CFakeModes modes({{1024, 768, 16, 60}});
        CConfigForm fixture;
        CFrmMain& form = fixture.Form();
        // 800 is the default without a settings file. The form does not move to the one listed
        // mode, 1024 x 768.
        QVERIFY(Checked(form, "rbRes800") && !Enabled(form, "rbRes800"));
    }

    void LoadsALargeResolutionUnlocked()
    {
        CFakeModes modes({{800, 600, 16, 60}, {1600, 1200, 16, 60}});
        CConfigForm fixture;
        fixture.WriteFile("velkara2.ini", "[Program Options]\r\nResolution=1600\r\n");
        CFrmMain& form = fixture.Form();
        // The file has no key for the unlock box; loading a resolution of 1600 is what checks it.
        QVERIFY(Checked(form, "cbResUnlock"));
        QVERIFY(Checked(form, "rbRes1600") && Enabled(form, "rbRes1600"));
    }

    void ClearsTheSoftwareBoxesAboveSixteenBits()
    {
        CConfigForm fixture;
        // The box cbSoftTransBlt belongs to the key SoftSrcKeyBlt; the other two share their names
        // with their keys.
        fixture.WriteFile("velkara2.ini", "[Program Options]\r\nSoftBlt=1\r\nSoftMirrorBlt=1\r\nSoftSrcKeyBlt=1\r\n");
        CFrmMain& form = fixture.Form();
        QVERIFY(Checked(form, "cbSoftBlt") && Enabled(form, "cbSoftBlt"));
        form.GetControlAs<QRadioButton>("rbColor24bit")->setChecked(true);
        for (const char* pszBox : {"cbSoftBlt", "cbSoftMirrorBlt", "cbSoftTransBlt"})
            QVERIFY2(!Checked(form, pszBox) && !Enabled(form, pszBox), pszBox);
        // Going back to 16 bits enables the boxes but does not bring back the marks that 24 bits
        // cleared.
        form.GetControlAs<QRadioButton>("rbColor16bit")->setChecked(true);
        for (const char* pszBox : {"cbSoftBlt", "cbSoftMirrorBlt", "cbSoftTransBlt"})
            QVERIFY2(!Checked(form, pszBox) && Enabled(form, pszBox), pszBox);
    }

    void AnEmptyListDisablesEveryDepth()
    {
        CFakeModes modes({});
        CConfigForm fixture;
        CFrmMain& form = fixture.Form();
        for (const char* pszButton : {"rbColor16bit", "rbColor24bit", "rbColor32bit"})
            QVERIFY2(!Enabled(form, pszButton), pszButton);
        // With nothing to choose from, the default depth keeps its mark, so there is still a value
        // to save.
        QVERIFY(Checked(form, "rbColor16bit"));
    }

    void OpenGLTakesThirtyTwoBits()
    {
        CConfigForm fixture;
        fixture.WriteFile("velkara2.ini", "[Program Options]\r\n3D Acceleration=1\r\nBitsPerPixel=16\r\nSoftBlt=1\r\n");
        CFrmMain& form = fixture.Form();
        // The file asks for 16 bits, but 3D Acceleration=1 overrides it with 32 while loading.
        QVERIFY(Checked(form, "rbColor32bit"));
        QVERIFY(!Enabled(form, "rbColor16bit") && !Enabled(form, "rbColor24bit"));
        // The box and its key are opposites: cb3D32bitTex checked is saved below as 16Bit
        // Textures=0.
        QVERIFY(Checked(form, "cb3D32bitTex") && Enabled(form, "btn3DSetup"));
        form.GetControlAs<QPushButton>("btnOK")->click();
        QCOMPARE(Saved(fixture, "BitsPerPixel"), std::string("32"));
        // SoftBlt=1 from the file ends as 0, because these boxes are cleared at depths above 16
        // bits.
        for (const char* pszKey : {"SoftBlt", "SoftMirrorBlt", "SoftSrcKeyBlt"})
            QCOMPARE(Saved(fixture, pszKey), std::string("0"));
        // The file has no driver key, and -1 is what gets written for it.
        QCOMPARE(Saved(fixture, "GLSetup Driver"), std::string("-1"));
        QCOMPARE(Saved(fixture, "16Bit Textures"), std::string("0"));

        CConfigForm without;
        without.Form().GetControlAs<QPushButton>("btnOK")->click();
        // OpenGL off leaves the hidden box at the setting's value: the default, 0.
        QCOMPARE(Saved(without, "16Bit Textures"), std::string("0"));
        QCOMPARE(Saved(without, "GLSetup Driver"), std::string("-1"));

        // No driver can be chosen here, so a value the file held stays, with OpenGL on or off.
        for (const char* pszAcceleration : {"0", "1"}) {
            CConfigForm held;
            held.WriteFile("velkara2.ini", std::string("[Program Options]\r\n3D Acceleration=") + pszAcceleration +
                                               "\r\nGLSetup Driver=0\r\n");
            held.Form().GetControlAs<QPushButton>("btnOK")->click();
            QCOMPARE(Saved(held, "GLSetup Driver"), std::string("0"));
        }
    }

    void SetUpSavesThenStartsTheCommand()
    {
        // bCommand says whether the file names a 3D Setup Command. The other two flags are the
        // results: answering Yes saves even when there is no command to start.
        struct Case {
            const char* pszName;
            QMessageBox::StandardButton answer;
            bool bCommand;
            bool bSaved;
            bool bStarted;
        };
        const Case aCases[] = {
            {"yes", QMessageBox::Yes, true, true, true},
            {"no", QMessageBox::No, true, false, false},
            {"no command", QMessageBox::Yes, false, true, false},
        };
        for (const Case& c : aCases) {
            CConfigForm fixture;
            const std::filesystem::path copy = fixture.Folder() / "copy.ini";
            const std::filesystem::path script = fixture.Folder() / "setup.sh";
            // The script copies to a .part name and then renames it. A rename within a folder
            // happens in one step, so once copy.ini exists it is complete and can be read at once.
            fixture.WriteFile("setup.sh", "#!/bin/sh\ncp '" + (fixture.Folder() / "velkara2.ini").string() + "' '" +
                                              copy.string() + ".part' && mv '" + copy.string() + ".part' '" +
                                              copy.string() + "'\n");
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
            fixture.WriteFile("velkara2.ini", std::string("[Program Options]\r\n3D Acceleration=1\r\n") +
                                                  (c.bCommand ? "[Config]\r\n3D Setup Command=" + script.string() + "\r\n" : ""));
            CFrmMain& form = fixture.Form();
            form.show();
            // click() does nothing on a disabled button, and the group starts out disabled, so it
            // is enabled by hand.
            form.GetControl("gb3DOptions")->setEnabled(true);
            // An edit made only in the window. Finding Cheats=1 in the script's copy proves that
            // the save came before the start.
            form.GetControlAs<QCheckBox>("cbCheats")->setChecked(true);
            fixture.Prompt().m_aAnswers = {c.answer};
            form.GetControlAs<QPushButton>("btn3DSetup")->click();
            QVERIFY2(fixture.Prompt().m_aAsked.size() == 1, c.pszName);
            QVERIFY2(form.isVisible(), c.pszName);
            // The file starts without BitsPerPixel, so it reads "<missing>" until a save writes
            // the 32 that OpenGL forces.
            QCOMPARE_EQ(Saved(fixture, "BitsPerPixel") == "32", c.bSaved);
            // As long as a loaded machine needs to start the program, within a bound.
            for (int i = 0; c.bStarted && i < 600 && !std::filesystem::exists(copy); ++i)
                QTest::qWait(50);
            // The loop above allows 600 waits of 50 ms, about 30 seconds. Cases that start nothing
            // skip it and are checked right after the click.
            QCOMPARE_EQ(std::filesystem::exists(copy), c.bStarted);
            if (c.bStarted)
                QVERIFY(ReadFileBytes(copy).find("Cheats=1") != std::string::npos);
        }
    }
};

QTTEST_REGISTER(TestCFrmMain_Modes);

#include <TestCFrmMain_Modes.moc>
