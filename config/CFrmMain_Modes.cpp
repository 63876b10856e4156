// Display modes and the 3D group (whose set-up button starts the command the settings file
// names in [Config] "3D Setup Command", after saving). The modes are the platform's list as the game's 2D video
// sees it, read once at start: per colour depth (16, 24, 32 bits) which of the four
// resolutions exist, and whether the depth exists at all. The colour buttons and the unlock
// box enable the resolution buttons from that table; a button that becomes disabled keeps
// its check mark and is saved as checked.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "config/CConfigPrompt.h"
#include "config/CFrmMain.h"
#include "config/core/CConfigSettings.h"
#include "platform/DirectDraw.h"
#include "platform/System.h"

namespace {

const int s_anWidths[CFRMMAIN_RESOLUTIONS] = {800, 1024, 1600, 2048};
const int s_anHeights[CFRMMAIN_RESOLUTIONS] = {600, 768, 1200, 1536};
const char* const s_apszColourButtons[CFRMMAIN_DEPTHS] = {"rbColor16bit", "rbColor24bit", "rbColor32bit"};

HRESULT AddMode(DDSURFACEDESC* pDesc, void* pContext)
{
    static_cast<CFrmMain*>(pContext)->AddDisplayMode((int)pDesc->dwWidth, (int)pDesc->dwHeight,
                                                     (int)pDesc->ddpfPixelFormat.dwRGBBitCount);
    return DDENUMRET_OK;
}

} // namespace

void CFrmMain::EnumResolutions()
{
    for (int d = 0; d < CFRMMAIN_DEPTHS; ++d) {
        m_abDepths[d] = false;
        for (int t = 0; t < CFRMMAIN_RESOLUTIONS; ++t)
            m_aabModes[d][t] = false;
    }
    IDirectDraw* pDirectDraw = nullptr;
    if (DirectDrawCreate(nullptr, &pDirectDraw, nullptr) == DD_OK && pDirectDraw != nullptr) {
        pDirectDraw->EnumDisplayModes(0, nullptr, this, AddMode);
        pDirectDraw->Release();
    }
    for (int d = 0; d < CFRMMAIN_DEPTHS; ++d)
        GetControl(s_apszColourButtons[d])->setEnabled(m_abDepths[d]);
}

void CFrmMain::AddDisplayMode(int nWidth, int nHeight, int nBits)
{
    for (int d = 0; d < CFRMMAIN_DEPTHS; ++d) {
        if (16 + 8 * d != nBits)
            continue;
        m_abDepths[d] = true;
        for (int t = 0; t < CFRMMAIN_RESOLUTIONS; ++t)
            if (s_anWidths[t] == nWidth && s_anHeights[t] == nHeight)
                m_aabModes[d][t] = true;
    }
}

int CFrmMain::CheckedDepth() const
{
    return GetControlAs<QRadioButton>("rbColor24bit")->isChecked()   ? 1
           : GetControlAs<QRadioButton>("rbColor32bit")->isChecked() ? 2
                                                                      : 0;
}

void CFrmMain::EnableLargeResolutions(int nDepth)
{
    const bool bUnlocked = IsChecked("cbResUnlock");
    for (int t = 1; t < CFRMMAIN_RESOLUTIONS; ++t)
        m_aResolutionButtons[(size_t)t]->setEnabled(m_aabModes[nDepth][t] && bUnlocked);
}

void CFrmMain::ColorDepthClick(QRadioButton* pButton, bool bChecked)
{
    if (!bChecked)
        return;
    const int nDepth = pButton->property(PROPERTY_TAG).toInt();
    m_aResolutionButtons[0]->setEnabled(m_aabModes[nDepth][0]);
    EnableLargeResolutions(nDepth);
    UpdateBitDepthSettings();
}

void CFrmMain::UpdateBitDepthSettings()
{
    const bool b16 = GetControlAs<QRadioButton>("rbColor16bit")->isChecked();
    for (const char* pszBox : {"cbSoftBlt", "cbSoftMirrorBlt", "cbSoftTransBlt"}) {
        QCheckBox* pBox = GetControlAs<QCheckBox>(pszBox);
        pBox->setEnabled(b16);
        if (!b16)
            pBox->setChecked(false);
    }
}

void CFrmMain::cbResUnlockClick()
{
    EnableLargeResolutions(CheckedDepth());
}

void CFrmMain::cbEnable3DClick(bool bChecked)
{
    QComboBox* pDrivers = GetControlAs<QComboBox>("cbGLDrivers");
    QCheckBox* pTextures = GetControlAs<QCheckBox>("cb3D32bitTex");
    if (m_nOpenGLUnavailable < 0 && bChecked) {
        m_pPrompt->Ask(this, QMessageBox::Critical, QString::fromStdString(m_language.GetMessage(CONFIGMESSAGE_NOOPENGL)),
                       QMessageBox::Ok);
        GetControlAs<QCheckBox>("cbEnable3D")->setChecked(false);
        return;
    }
    GetControl("l3DDriver")->setEnabled(bChecked);
    pDrivers->setEnabled(bChecked);
    pDrivers->setCurrentIndex(bChecked ? 0 : -1);
    pTextures->setChecked(bChecked);
    pTextures->setEnabled(bChecked);
    GetControl("btn3DSetup")->setEnabled(bChecked);
    if (bChecked) {
        GetControl("rbColor16bit")->setEnabled(false);
        GetControl("rbColor24bit")->setEnabled(false);
        GetControl("rbColor32bit")->setEnabled(true);
        GetControlAs<QRadioButton>("rbColor32bit")->setChecked(true);
        return;
    }
    int nResolution = 0;
    for (int t = 0; t < CFRMMAIN_RESOLUTIONS; ++t)
        if (m_aResolutionButtons[(size_t)t]->isChecked())
            nResolution = t;
    for (int d = 0; d < CFRMMAIN_DEPTHS; ++d)
        GetControl(s_apszColourButtons[d])->setEnabled(m_aabModes[d][nResolution]);
}

void CFrmMain::btn3DSetupClick()
{
    const QString sText = QString::fromStdString(m_language.GetMessage(CONFIGMESSAGE_RUNGLSETUP));
    if (m_pPrompt->Ask(this, QMessageBox::Question, sText, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!SaveSettings())
        return;
    // The tool sees the settings just saved; whether it starts is not checked, and the window stays.
    const std::string sCommand =
        CConfigSettings(m_sSettingsPath.toUtf8().constData()).ReadString("Config", "3D Setup Command", "");
    if (!sCommand.empty())
        WinExec(sCommand.c_str(), 1);
}
