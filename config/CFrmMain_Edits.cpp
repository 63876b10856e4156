// The rules that tie controls together while the player edits: the three preset sliders
// (moved together under the lock), the hardest-mode question, the smooth-sound question,
// screen shaking, the cache warning and the path-search nodes.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <cstring>

#include "config/CConfigPrompt.h"
#include "config/CFrmMain.h"
#include "config/CPathNodesSpinBox.h"
#include "platform/System.h"

namespace {

// Per slider position 1 to 6.
struct GeneralPreset {
    int nPathNodes;
    int nFrameRate;
};
// No value rises from position 1 to position 6. Positions 5 and 6 share 8000 nodes and differ only
// in the frame rate, 24 against 20.
const GeneralPreset s_aGeneralPresets[6] = {{400000, 30}, {50000, 30}, {32000, 30},
                                            {20000, 27},  {8000, 24},  {8000, 20}};
struct GraphicsPreset {
    int nTilePreCache;
    // The order of the fields matters, as the rows below are filled by position: the one true in
    // the fifth row is bTransBlts, not bTransShadows.
    bool bSpriteMirror, bStaticAnims, bTransBlts, bTransShadows, bWeather;
};
// Positions 1 to 4 differ only in the tile figure, 100 down to 25. Position 6 alone turns
// bSpriteMirror on, with the other boxes off.
const GraphicsPreset s_aGraphicsPresets[6] = {
    {100, false, true, true, true, true}, {75, false, true, true, true, true},   {50, false, true, true, true, true},
    {25, false, true, true, true, true},  {0, false, false, true, false, false}, {0, true, false, false, false, false},
};
struct AudioPreset {
    bool bAmbient, bAttack, bFootsteps;
};
const AudioPreset s_aAudioPresets[6] = {{true, true, true},  {true, true, true},   {true, true, true},
                                        {true, true, false}, {false, false, false}, {false, false, false}};

constexpr int CACHE_WARNING_BELOW = 175;

int PresetIndex(int nPosition)
{
    // Keeps the index inside the six-row tables: position 0 gives row 0, position 4 gives row 3
    // and position 9 would give row 5.
    return std::clamp(nPosition, 1, 6) - 1;
}

} // namespace

void CFrmMain::ConnectEditHandlers()
{
    // One handler serves the three sliders, so each connection passes the name of its own.
    connect(GetControlAs<QSlider>("tbSystemGeneral"), &QSlider::valueChanged, this,
            [this](int nPosition) { tbSystemChange("tbSystemGeneral", nPosition); });
    connect(GetControlAs<QSlider>("tbSystemGraphics"), &QSlider::valueChanged, this,
            [this](int nPosition) { tbSystemChange("tbSystemGraphics", nPosition); });
    connect(GetControlAs<QSlider>("tbSystemAudio"), &QSlider::valueChanged, this,
            [this](int nPosition) { tbSystemChange("tbSystemAudio", nPosition); });
    connect(GetControlAs<QCheckBox>("cbDiffNightmare"), &QCheckBox::toggled, this, &CFrmMain::cbDiffNightmareClick);
    connect(GetControlAs<QCheckBox>("cbNTSmoothSound"), &QCheckBox::toggled, this, &CFrmMain::cbNTSmoothSoundClick);
    connect(GetControlAs<QCheckBox>("cbScreenShakes"), &QCheckBox::toggled, this, &CFrmMain::cbScreenShakesClick);
    // editingFinished comes on Return or loss of focus, not with each digit, so a half-typed
    // number is not judged.
    connect(GetControlAs<QSpinBox>("ebCache"), &QSpinBox::editingFinished, this, &CFrmMain::ebCacheExit);
    for (const char* pszColour : {"rbColor16bit", "rbColor24bit", "rbColor32bit"}) {
        QRadioButton* pButton = GetControlAs<QRadioButton>(pszColour);
        // One choice signals twice, for the button going off and for the one coming on; bChecked
        // tells the handler which it is.
        connect(pButton, &QRadioButton::toggled, this, [this, pButton](bool bChecked) { ColorDepthClick(pButton, bChecked); });
    }
    connect(GetControlAs<QCheckBox>("cbResUnlock"), &QCheckBox::toggled, this, &CFrmMain::cbResUnlockClick);
    connect(GetControlAs<QCheckBox>("cbEnable3D"), &QCheckBox::toggled, this, &CFrmMain::cbEnable3DClick);
    connect(GetControlAs<QPushButton>("btn3DSetup"), &QPushButton::clicked, this, &CFrmMain::btn3DSetupClick);
}

// Passes the move to the other two sliders when the lock is checked, then applies this slider's
// own preset. Values go in through setValue and setChecked, so tied handlers run too, such as the
// one for the frame rate label. General at 4 reads row 3: 20000 nodes and a frame rate of 27.
void CFrmMain::tbSystemChange(const char* pszSlider, int nPosition)
{
    if (IsChecked("cbSystemLock")) {
        // The other two follow; each move runs that slider's preset, without a summary of its own.
        m_bSummaryEnabled = false;
        // setValue signals only a real change, which ends the recursion. With General moved to 4,
        // the Graphics handler finds General already there and moves Audio, whose handler finds
        // both at 4 and moves nothing.
        for (const char* pszOther : {"tbSystemGeneral", "tbSystemGraphics", "tbSystemAudio"})
            if (strcmp(pszOther, pszSlider) != 0)
                GetControlAs<QSlider>(pszOther)->setValue(nPosition);
        m_bSummaryEnabled = true;
    }
    const int nIndex = PresetIndex(nPosition);
    if (strcmp(pszSlider, "tbSystemGeneral") == 0) {
        GetControlAs<QSpinBox>("ebPathNodes")->setValue(s_aGeneralPresets[nIndex].nPathNodes);
        GetControlAs<QSlider>("tbFrameRate")->setValue(s_aGeneralPresets[nIndex].nFrameRate);
    } else if (strcmp(pszSlider, "tbSystemGraphics") == 0) {
        const GraphicsPreset& preset = s_aGraphicsPresets[nIndex];
        GetControlAs<QSpinBox>("ebTilePreCache")->setValue(preset.nTilePreCache);
        GetControlAs<QCheckBox>("cbSpriteMirror")->setChecked(preset.bSpriteMirror);
        GetControlAs<QCheckBox>("cbStaticAnims")->setChecked(preset.bStaticAnims);
        GetControlAs<QCheckBox>("cbTransBlts")->setChecked(preset.bTransBlts);
        GetControlAs<QCheckBox>("cbTransShadows")->setChecked(preset.bTransShadows);
        GetControlAs<QCheckBox>("cbWeather")->setChecked(preset.bWeather);
        // Each graphics preset, even position 1, goes back to the lowest resolution.
        GetControlAs<QRadioButton>("rbRes800")->setChecked(true);
    } else {
        const AudioPreset& preset = s_aAudioPresets[nIndex];
        GetControlAs<QCheckBox>("cbAmbientSounds")->setChecked(preset.bAmbient);
        GetControlAs<QCheckBox>("cbAttackSounds")->setChecked(preset.bAttack);
        GetControlAs<QCheckBox>("cbFootsteps")->setChecked(preset.bFootsteps);
    }
    UpdateSystemInfo();
}

void CFrmMain::SetHardestDifficulty(bool bHardest)
{
    QSlider* pDifficulty = GetControlAs<QSlider>("tbDifficulty");
    // Unchecking puts the slider at 3, not at the place it had before, which is not remembered.
    // While the hardest mode is on, the slider is held at 1 and disabled.
    pDifficulty->setValue(bHardest ? 1 : 3);
    pDifficulty->setEnabled(!bHardest);
}

void CFrmMain::cbDiffNightmareClick(bool bChecked)
{
    if (!bChecked) {
        SetHardestDifficulty(false);
        return;
    }
    if (!m_bNightmareAsked) {
        // The answer does not matter to this flag: after a No, checking the box again in the same
        // run takes effect without a question.
        m_bNightmareAsked = true;
        const QString sText = QString::fromStdString(m_language.GetMessage(CONFIGMESSAGE_NIGHTMARECONFIRM));
        if (m_pPrompt->Ask(this, QMessageBox::Warning, sText, QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes) {
            // This runs the handler again with false, which puts the slider at 3 and enables it,
            // so nothing is left to do here but return.
            GetControlAs<QCheckBox>("cbDiffNightmare")->setChecked(false);
            return;
        }
    }
    SetHardestDifficulty(true);
}

void CFrmMain::cbNTSmoothSoundClick(bool bChecked)
{
    if (!bChecked)
        return;
    OSVERSIONINFOEXA version = {};
    // Windows requires the size to be filled in before the call. If the call fails, the box stays
    // checked without a question.
    version.dwOSVersionInfoSize = OSVERSIONINFOEXA_SIZE;
    // Only the old NT 4 had the stutter this mends: anything else asks first.
    if (!GetVersionExA(&version) || (version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion == 4))
        return;
    const QString sText = QString::fromStdString(m_language.GetMessage(CONFIGMESSAGE_WINNTSOUND));
    // Unchecking runs this handler again, which returns at its first test. No flag is kept, so the
    // question comes each time the box is checked.
    if (m_pPrompt->Ask(this, QMessageBox::Question, sText, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        GetControlAs<QCheckBox>("cbNTSmoothSound")->setChecked(false);
}

void CFrmMain::cbScreenShakesClick(bool bChecked)
{
    // Only the enabled state follows; the check mark of cbCriticalHit is kept.
    GetControl("cbCriticalHit")->setEnabled(bChecked);
}

void CFrmMain::ebCacheExit()
{
    // The spin box has already brought the text within 125 to 999.
    if (m_bCacheWarned)
        return;
    // Set before the message opens, because the message takes the focus from the spin box, which
    // can signal editingFinished again.
    m_bCacheWarned = true;
    // A value of 174 warns and 175 does not. The warning changes nothing; the value stays as
    // entered.
    if (GetControlAs<QSpinBox>("ebCache")->value() < CACHE_WARNING_BELOW)
        m_pPrompt->Ask(this, QMessageBox::Warning, QString::fromStdString(m_language.GetMessage(CONFIGMESSAGE_CACHESIZE)),
                       QMessageBox::Ok);
}
