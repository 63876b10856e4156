// CFrmMain.h — the settings editor's one window: three pages of settings (and a hidden key
// map page), the info strip, the summary, OK and Cancel. Built from the component table at
// construction, then given the language file's texts. Lives on the GUI thread only.
#pragma once
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "config/core/CConfigLanguage.h"

class CConfigPrompt;
class CConfigSettings;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;

// Game paths of the files the window names (in the game-data folder; the settings file is found
// without regard to case, so the game's "Velkara2.ini" is the one edited).
extern const char CFRMMAIN_SETTINGS_FILE[]; // ".\velkara2.ini"
extern const char CFRMMAIN_KEYMAP_FILE[];   // ".\keymap.ini": built and kept, never opened

// The four resolution buttons (800 x 600 to 2048 x 1536) and the three colour depths (16, 24, 32 bits).
constexpr int CFRMMAIN_RESOLUTIONS = 4;
constexpr int CFRMMAIN_DEPTHS = 3;

class CFrmMain : public QWidget {
    Q_OBJECT
public:
    // Qt properties every control carries.
    static constexpr const char* PROPERTY_KIND = "kind"; // its ConfigKind
    static constexpr const char* PROPERTY_HINT = "hint"; // "short|long" from the language file
    static constexpr const char* PROPERTY_TAG = "Tag";   // radio buttons

    // pPrompt shows the window's questions and outlives it.
    explicit CFrmMain(CConfigPrompt* pPrompt, QWidget* pParent = nullptr);
    ~CFrmMain() override;

    // The control of that component (an edit and its up-down are one spin box); nullptr when none.
    QWidget* GetControl(const char* pszName) const;
    template <class T> T* GetControlAs(const char* pszName) const { return qobject_cast<T*>(GetControl(pszName)); }

    const CConfigLanguage& GetLanguage() const { return m_language; }
    const QString& GetSettingsPath() const { return m_sSettingsPath; }
    const QString& GetKeyMapPath() const { return m_sKeyMapPath; }
    const QString& GetLanguagePath() const { return m_sLanguagePath; }
    // The language file's character set, when it names one (the window font's, on Windows).
    int GetFontCharSet() const { return m_nFontCharSet; }
    QTableWidget* GetCurrentKeyGrid() const { return m_pCurrentKeyGrid; }

    // Rebuilds the summary memo (17 lines) while the summary is enabled.
    void UpdateSystemInfo();

    // One display mode of the platform's list, as its enumeration reports it (CFrmMain_Modes.cpp).
    void AddDisplayMode(int nWidth, int nHeight, int nBits);

    // The settings file into the controls (CFrmMain_Settings.cpp).
    bool LoadSettings();
    // Every control into the settings file in one rewrite; false, after a box naming the file,
    // when it cannot be written (the file stays as it was and the window stays open).
    bool SaveSettings();

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    void BuildControls();
    QWidget* MakeControl(const CONFIG_COMPONENT& component, QWidget* pParent);
    void ConnectHandlers();
    void CentreOnScreen();

    // The language file (CFrmMain_Language.cpp).
    bool LoadLanguage();
    void ApplyTexts(const CONFIG_COMPONENT& component, const CONFIG_TEXTS& texts);

    void btnOKClick();
    void btnCancelClick();
    void pcMainChange(int nIndex);
    void OnMouseMove(QWidget* pControl);
    void tbFrameRateChange(int nPosition);

    // The settings file (CFrmMain_Settings.cpp).
    void LoadLocation(const CConfigSettings& settings);
    std::string SavedLocation() const;
    bool IsChecked(const char* pszBox) const;

    // Display modes and the 3D group (CFrmMain_Modes.cpp).
    void EnumResolutions();
    int CheckedDepth() const;
    void EnableLargeResolutions(int nDepth);
    void ColorDepthClick(QRadioButton* pButton, bool bChecked);
    void UpdateBitDepthSettings();
    void cbResUnlockClick();
    void cbEnable3DClick(bool bChecked);
    void btn3DSetupClick();

    // Edits tied together (CFrmMain_Edits.cpp).
    void ConnectEditHandlers();
    void tbSystemChange(const char* pszSlider, int nPosition);
    void SetHardestDifficulty(bool bHardest);
    void cbDiffNightmareClick(bool bChecked);
    void cbNTSmoothSoundClick(bool bChecked);
    void cbScreenShakesClick(bool bChecked);
    void ebCacheExit();

    // The key map page (CFrmMain_Keymap.cpp).
    void SetUpKeyGrid(QTableWidget* pGrid, bool bCellEdit);
    void lbHotkeyCategoriesClick(int nRow);
    void btnChangeKeyClick();
    void btnResetKeyClick();
    void btnResetAllKeysClick();
    void sgKeymapDblClick(QTableWidget* pGrid);
    void sgKeymapKeyPress(QTableWidget* pGrid, QWidget* pEditor, const QString& sText);
    void sgKeymapSetEditText(QTableWidget* pGrid, const QString& sText);

    QString Caption(const char* pszName) const;
    QString OnOff(const char* pszCheckBox) const;

    CConfigPrompt* m_pPrompt;
    CConfigLanguage m_language;
    QString m_sSettingsPath;
    QString m_sKeyMapPath;
    QString m_sLanguagePath;
    std::vector<std::pair<const char*, QWidget*>> m_aControls; // component order
    std::vector<QRadioButton*> m_aResolutionButtons;            // Tag 0 to 3
    std::vector<QTableWidget*> m_aKeyGrids;                     // the six, in list order
    QTableWidget* m_pCurrentKeyGrid = nullptr;
    QPlainTextEdit* m_pInfo = nullptr;
    QPlainTextEdit* m_pSystemInfo = nullptr;
    bool m_bSummaryEnabled = false;
    int m_nFontCharSet = 0;
    int m_nAmbientVolume = 100;   // restored when "Ambient Sounds" is checked again
    int m_nChosenDriver = -1;     // index into the OpenGL driver list, which stays empty
    int m_nHeldDriver = -1;       // "GLSetup Driver" as the file held it (-1 when absent)
    int m_nOpenGLUnavailable = 0; // negative marks OpenGL unusable; nothing detects that yet
    bool m_aabModes[CFRMMAIN_DEPTHS][CFRMMAIN_RESOLUTIONS] = {}; // depth × resolution button Tag
    bool m_abDepths[CFRMMAIN_DEPTHS] = {};
    bool m_bNightmareAsked = false; // once a run
    bool m_bCacheWarned = false;    // once a run
};
