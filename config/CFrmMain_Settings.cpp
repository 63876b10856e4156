// The game's settings file: 41 keys read into the controls at start and written back on OK.
// Loading sets each control as a user's change would, so its handler runs; the hardest-mode
// and smooth-sound boxes are set with their handlers blocked, so loading asks nothing. Every
// key a preset slider touches is read after the sliders, so the file's values win. Saving
// gathers all 41 writes and lands them in one rewrite of the file: a failed save leaves the
// file as it was.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include "config/CConfigPrompt.h"
#include "config/CFrmMain.h"
#include "config/core/CConfigSettings.h"

namespace {

// The rates the game runs at; it runs at 30 for any other.
constexpr int CFRMMAIN_GAME_MIN_FRAME_RATE = 10;
constexpr int CFRMMAIN_GAME_MAX_FRAME_RATE = 60;

const char GAME_OPTIONS[] = "Game Options";
const char CONFIG[] = "Config";
const char PROGRAM_OPTIONS[] = "Program Options";
const char GAMESPY[] = "GameSpy";

const char KEY_DIFFICULTY[] = "Difficulty Level";
const char KEY_NIGHTMARE[] = "Nightmare Mode";
const char KEY_GENERAL[] = "General";
const char KEY_GRAPHICS[] = "Graphics";
const char KEY_AUDIO[] = "Audio";
const char KEY_LOCK[] = "Lock";
const char KEY_CACHE[] = "CacheSize";
const char KEY_PATH_NODES[] = "Path Search Nodes";
const char KEY_FRAME_RATE[] = "Maximum Frame Rate";
const char KEY_AMBIENT_VOLUME[] = "Volume Ambients";
const char KEY_SMOOTH_SOUND[] = "NT Smooth Sound";
const char KEY_RESOLUTION[] = "Resolution";
const char KEY_BITS[] = "BitsPerPixel";
const char KEY_FULL_SCREEN[] = "Full Screen";
const char KEY_SOFT_BLT[] = "SoftBlt";
const char KEY_SOFT_MIRROR[] = "SoftMirrorBlt";
const char KEY_SOFT_KEY[] = "SoftSrcKeyBlt";
const char KEY_3D[] = "3D Acceleration";
const char KEY_GL_DRIVER[] = "GLSetup Driver";
const char KEY_16BIT_TEXTURES[] = "16Bit Textures";
const char KEY_TILES[] = "Tiles Precache Percent";
const char KEY_ENABLED[] = "Enabled";
const char KEY_LOCATION[] = "Location";

// Plain boxes: their key and section, their default, in the order they are read.
// A key the file lacks loads as the value the game takes without it, since OK writes every
// key: a first OK must not change how the game plays.
struct BoxKey {
    const char* pszBox;
    const char* pszSection;
    const char* pszKey;
    bool bDefault;
};
const BoxKey s_aShakeBoxes[] = {
    {"cbCriticalHit", GAME_OPTIONS, "Critical Hit Screen Shake", true},
    {"cbScreenShakes", GAME_OPTIONS, "All Screen Shake", true},
    {"cbQuestXP", GAME_OPTIONS, "Show Quest XP", false},
    {"cbDupFloatText", GAME_OPTIONS, "Duplicate Floating Text", false},
    {"cbCheats", GAME_OPTIONS, "Cheats", false},
    {"cbDarkvision", GAME_OPTIONS, "Darkvision", false},
    {"cbHealParty", GAME_OPTIONS, "Heal Party on Rest", false},
    {"cbMaximumHP", GAME_OPTIONS, "Maximum HP", false},
    {"cbMovieSubtitles", PROGRAM_OPTIONS, "Display Movie Subtitles", false},
    {"cbEnvAudio", GAME_OPTIONS, "Environmental Audio", true},
    {"cbAttackSounds", GAME_OPTIONS, "Attack Sounds", true},
};
const BoxKey s_boxFootsteps = {"cbFootsteps", GAME_OPTIONS, "Footsteps", true};
const BoxKey s_aDrawBoxes[] = {
    {"cbDither", GAME_OPTIONS, "Always Dither", true},
    {"cbWeather", GAME_OPTIONS, "Weather", true},
    {"cbSpriteMirror", PROGRAM_OPTIONS, "Sprite Mirror", false},
    {"cbStaticAnims", GAME_OPTIONS, "Static Animations", true},
    {"cbTransBlts", GAME_OPTIONS, "Translucent Blts", true},
    {"cbTransShadows", PROGRAM_OPTIONS, "Translucent Shadows", true},
};

// A check state from the file: 2 grayed, any other non-zero checked.
Qt::CheckState CheckStateOf(int nValue)
{
    return nValue == 2 ? Qt::PartiallyChecked : nValue != 0 ? Qt::Checked : Qt::Unchecked;
}

} // namespace

bool CFrmMain::IsChecked(const char* pszBox) const
{
    // Checked means the check mark alone: a grayed box counts as unchecked.
    return GetControlAs<QCheckBox>(pszBox)->checkState() == Qt::Checked;
}

bool CFrmMain::LoadSettings()
{
    CConfigSettings settings(m_sSettingsPath.toUtf8().constData());
    auto LoadBox = [&](const BoxKey& box) {
        GetControlAs<QCheckBox>(box.pszBox)->setChecked(settings.ReadBool(box.pszSection, box.pszKey, box.bDefault));
    };

    GetControlAs<QSlider>("tbDifficulty")->setValue(6 - settings.ReadInteger(GAME_OPTIONS, KEY_DIFFICULTY, 3));
    {
        QCheckBox* pNightmare = GetControlAs<QCheckBox>("cbDiffNightmare");
        const QSignalBlocker blocker(pNightmare);
        pNightmare->setCheckState(CheckStateOf(settings.ReadInteger(GAME_OPTIONS, KEY_NIGHTMARE, 0)));
        if (pNightmare->isChecked())
            SetHardestDifficulty(true);
    }
    GetControlAs<QSlider>("tbSystemGeneral")->setValue(settings.ReadInteger(CONFIG, KEY_GENERAL, 3));
    GetControlAs<QSlider>("tbSystemGraphics")->setValue(settings.ReadInteger(CONFIG, KEY_GRAPHICS, 3));
    GetControlAs<QSlider>("tbSystemAudio")->setValue(settings.ReadInteger(CONFIG, KEY_AUDIO, 3));
    GetControlAs<QCheckBox>("cbSystemLock")->setChecked(settings.ReadBool(CONFIG, KEY_LOCK, true));

    int nCache = settings.ReadInteger(CONFIG, KEY_CACHE, 175);
    GetControlAs<QSpinBox>("ebCache")->setValue(nCache < 125 || nCache > 999 ? 175 : nCache);
    int nHundreds = settings.ReadInteger(PROGRAM_OPTIONS, KEY_PATH_NODES, 32000) / 100;
    if (nHundreds < 40 || nHundreds > 4000)
        nHundreds = 320;
    GetControlAs<QSpinBox>("ebPathNodes")->setValue(nHundreds * 100);

    // A rate that is no whole number loads as the form's 30: the game would read it as 0. One
    // outside the game's 10 to 60 loads as 30 too, the rate the game runs at for it, so that OK
    // does not turn it into the slider's end, a rate the game never ran at.
    QLabel* pRate = GetControlAs<QLabel>("lNumAIUpdates");
    int nRate = 0;
    std::string sRate = settings.ReadString(PROGRAM_OPTIONS, KEY_FRAME_RATE, pRate->text().toUtf8().constData());
    if (!ParseConfigInteger(sRate, nRate) || nRate < CFRMMAIN_GAME_MIN_FRAME_RATE || nRate > CFRMMAIN_GAME_MAX_FRAME_RATE) {
        sRate = "30";
        nRate = 30;
    }
    pRate->setText(QString::fromStdString(sRate));
    GetControlAs<QSlider>("tbFrameRate")->setValue(nRate);

    for (const BoxKey& box : s_aShakeBoxes)
        LoadBox(box);
    m_nAmbientVolume = settings.ReadInteger(PROGRAM_OPTIONS, KEY_AMBIENT_VOLUME, 100);
    GetControlAs<QCheckBox>("cbAmbientSounds")->setChecked(m_nAmbientVolume != 0);
    if (m_nAmbientVolume == 0)
        m_nAmbientVolume = 100;
    LoadBox(s_boxFootsteps);
    {
        QCheckBox* pSmooth = GetControlAs<QCheckBox>("cbNTSmoothSound");
        const QSignalBlocker blocker(pSmooth);
        pSmooth->setChecked(settings.ReadBool(PROGRAM_OPTIONS, KEY_SMOOTH_SOUND, true));
    }

    const int nResolution = settings.ReadInteger(PROGRAM_OPTIONS, KEY_RESOLUTION, -1);
    const char* pszResolution = nResolution == 1024 ? "rbRes1024"
                                : nResolution == 1600 ? "rbRes1600"
                                : nResolution == 2048 ? "rbRes2048"
                                                      : "rbRes800";
    GetControlAs<QRadioButton>(pszResolution)->setChecked(true);
    if (nResolution > 1023)
        GetControlAs<QCheckBox>("cbResUnlock")->setChecked(true);
    const int nBits = settings.ReadInteger(PROGRAM_OPTIONS, KEY_BITS, -1);
    GetControlAs<QRadioButton>(nBits == 24 ? "rbColor24bit" : nBits == 32 ? "rbColor32bit" : "rbColor16bit")
        ->setChecked(true);
    const bool bFullScreen = settings.ReadBool(PROGRAM_OPTIONS, KEY_FULL_SCREEN, true);
    GetControlAs<QRadioButton>(bFullScreen ? "rbFullscreen" : "rbWindowed")->setChecked(true);
    GetControlAs<QCheckBox>("cbSoftBlt")->setCheckState(CheckStateOf(settings.ReadInteger(PROGRAM_OPTIONS, KEY_SOFT_BLT, 0)));
    GetControlAs<QCheckBox>("cbSoftMirrorBlt")
        ->setCheckState(CheckStateOf(settings.ReadInteger(PROGRAM_OPTIONS, KEY_SOFT_MIRROR, 0)));
    GetControlAs<QCheckBox>("cbSoftTransBlt")
        ->setCheckState(CheckStateOf(settings.ReadInteger(PROGRAM_OPTIONS, KEY_SOFT_KEY, 0)));
    QCheckBox* p3D = GetControlAs<QCheckBox>("cbEnable3D");
    p3D->setCheckState(CheckStateOf(settings.ReadInteger(PROGRAM_OPTIONS, KEY_3D, 0)));
    QCheckBox* pTextures = GetControlAs<QCheckBox>("cb3D32bitTex");
    QComboBox* pDrivers = GetControlAs<QComboBox>("cbGLDrivers");
    // The box shows the setting also while OpenGL is off and it is disabled: OK then writes
    // back the value the file held, not one the user never chose.
    pTextures->setChecked(settings.ReadInteger(PROGRAM_OPTIONS, KEY_16BIT_TEXTURES, 0) == 0);
    m_nHeldDriver = settings.ReadInteger(PROGRAM_OPTIONS, KEY_GL_DRIVER, -1);
    if (p3D->isChecked()) {
        m_nChosenDriver = m_nHeldDriver;
        GetControl("btn3DSetup")->setEnabled(true);
    } else {
        m_nChosenDriver = -1;
        for (QWidget* pControl : {GetControl("l3DDriver"), GetControl("cbGLDrivers"), GetControl("btn3DSetup")})
            pControl->setEnabled(false);
        pTextures->setEnabled(false);
    }
    // The list stays empty (nothing fills it), so no driver is selected and -1 is saved: the game
    // then takes the system's OpenGL library.
    pDrivers->setCurrentIndex(m_nChosenDriver >= 0 && m_nChosenDriver < pDrivers->count() ? m_nChosenDriver : -1);
    for (const BoxKey& box : s_aDrawBoxes)
        LoadBox(box);
    GetControlAs<QSpinBox>("ebTilePreCache")->setValue(settings.ReadInteger(GAME_OPTIONS, KEY_TILES, 100));
    GetControlAs<QCheckBox>("cbGameSpy")->setChecked(settings.ReadBool(GAMESPY, KEY_ENABLED, false));
    LoadLocation(settings);
    return true;
}

void CFrmMain::LoadLocation(const CConfigSettings& settings)
{
    QComboBox* pCountries = GetControlAs<QComboBox>("cGameSpyCountry");
    const int nZip = settings.ReadInteger(GAMESPY, KEY_LOCATION, -1);
    if (nZip != -1) {
        GetControlAs<QLineEdit>("eGameSpyZipCode")->setText(QString::number(nZip));
        pCountries->setCurrentIndex(-1);
        return;
    }
    const QString sCode = QString::fromStdString(settings.ReadString(GAMESPY, KEY_LOCATION, "US"));
    const std::vector<std::string>& aLines = m_language.GetCountryLines();
    int nIndex = -1;
    for (size_t i = 0; i < aLines.size() && nIndex < 0; ++i) {
        const QString sLine = QString::fromStdString(aLines[i]);
        if (sLine.left(sLine.indexOf('=')).compare(sCode, Qt::CaseInsensitive) == 0)
            nIndex = (int)i;
    }
    pCountries->setCurrentIndex(nIndex);
}

bool CFrmMain::SaveSettings()
{
    CConfigSettings settings(m_sSettingsPath.toUtf8().constData());
    auto SaveBox = [&](const BoxKey& box) { settings.WriteBool(box.pszSection, box.pszKey, IsChecked(box.pszBox)); };
    auto Text = [&](const char* pszControl) { return GetControl(pszControl)->findChild<QLineEdit*>()->text().toStdString(); };

    settings.WriteInteger(GAME_OPTIONS, KEY_DIFFICULTY, 6 - GetControlAs<QSlider>("tbDifficulty")->value());
    settings.WriteBool(GAME_OPTIONS, KEY_NIGHTMARE, IsChecked("cbDiffNightmare"));
    settings.WriteInteger(CONFIG, KEY_GENERAL, GetControlAs<QSlider>("tbSystemGeneral")->value());
    settings.WriteInteger(CONFIG, KEY_GRAPHICS, GetControlAs<QSlider>("tbSystemGraphics")->value());
    settings.WriteInteger(CONFIG, KEY_AUDIO, GetControlAs<QSlider>("tbSystemAudio")->value());
    settings.WriteBool(CONFIG, KEY_LOCK, IsChecked("cbSystemLock"));
    settings.WriteString(CONFIG, KEY_CACHE, Text("ebCache"));
    settings.WriteString(PROGRAM_OPTIONS, KEY_PATH_NODES, Text("ebPathNodes"));
    settings.WriteString(PROGRAM_OPTIONS, KEY_FRAME_RATE,
                         GetControlAs<QLabel>("lNumAIUpdates")->text().toUtf8().constData());
    for (const BoxKey& box : s_aShakeBoxes)
        SaveBox(box);
    SaveBox(s_boxFootsteps);
    settings.WriteInteger(PROGRAM_OPTIONS, KEY_AMBIENT_VOLUME, IsChecked("cbAmbientSounds") ? m_nAmbientVolume : 0);
    settings.WriteBool(PROGRAM_OPTIONS, KEY_SMOOTH_SOUND, IsChecked("cbNTSmoothSound"));
    settings.WriteBool(GAMESPY, KEY_ENABLED, IsChecked("cbGameSpy"));
    const int nResolution = GetControlAs<QRadioButton>("rbRes1024")->isChecked()   ? 1024
                            : GetControlAs<QRadioButton>("rbRes1600")->isChecked() ? 1600
                            : GetControlAs<QRadioButton>("rbRes2048")->isChecked() ? 2048
                                                                                   : 800;
    settings.WriteInteger(PROGRAM_OPTIONS, KEY_RESOLUTION, nResolution);
    const int nBits = GetControlAs<QRadioButton>("rbColor24bit")->isChecked()   ? 24
                      : GetControlAs<QRadioButton>("rbColor32bit")->isChecked() ? 32
                                                                                : 16;
    settings.WriteInteger(PROGRAM_OPTIONS, KEY_BITS, nBits);
    settings.WriteBool(PROGRAM_OPTIONS, KEY_FULL_SCREEN, GetControlAs<QRadioButton>("rbFullscreen")->isChecked());
    settings.WriteBool(PROGRAM_OPTIONS, KEY_SOFT_BLT, GetControlAs<QCheckBox>("cbSoftBlt")->checkState() != Qt::Unchecked);
    settings.WriteBool(PROGRAM_OPTIONS, KEY_SOFT_MIRROR, IsChecked("cbSoftMirrorBlt"));
    settings.WriteBool(PROGRAM_OPTIONS, KEY_SOFT_KEY, IsChecked("cbSoftTransBlt"));
    settings.WriteBool(PROGRAM_OPTIONS, KEY_3D, IsChecked("cbEnable3D"));
    QComboBox* pDrivers = GetControlAs<QComboBox>("cbGLDrivers");
    // With no entry chosen (the list is empty here) the file keeps the value it held.
    const int nDriver = pDrivers->currentIndex();
    settings.WriteInteger(PROGRAM_OPTIONS, KEY_GL_DRIVER, nDriver >= 0 ? nDriver : m_nHeldDriver);
    settings.WriteInteger(PROGRAM_OPTIONS, KEY_16BIT_TEXTURES, IsChecked("cb3D32bitTex") ? 0 : 1);
    for (const BoxKey& box : s_aDrawBoxes)
        SaveBox(box);
    settings.WriteInteger(GAME_OPTIONS, KEY_TILES, GetControlAs<QSpinBox>("ebTilePreCache")->value());
    settings.WriteString(GAMESPY, KEY_LOCATION, SavedLocation());
    if (settings.UpdateFile())
        return true;
    m_pPrompt->Ask(this, QMessageBox::Critical, QString("Unable to write to %1").arg(m_sSettingsPath),
                   QMessageBox::Ok);
    return false;
}

std::string CFrmMain::SavedLocation() const
{
    const QString sZip = GetControlAs<QLineEdit>("eGameSpyZipCode")->text();
    const int nCountry = GetControlAs<QComboBox>("cGameSpyCountry")->currentIndex();
    const std::vector<std::string>& aLines = m_language.GetCountryLines();
    if (sZip.isEmpty() && nCountry >= 0 && (size_t)nCountry < aLines.size())
        return aLines[(size_t)nCountry].substr(0, aLines[(size_t)nCountry].find('='));
    return sZip.toStdString();
}
