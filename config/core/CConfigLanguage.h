// CConfigLanguage.h — the settings editor's language file: captions and hints of its
// components, the window caption, its ten messages, the GameSpy country list and the
// character set the texts are written in. Read once at start; a missing file reads as empty.
#pragma once
#include <string>
#include <vector>

#include "config/core/ConfigCaptions.h"
#include "platform/WinTypes.h"

// Sections and keys of the language file.
extern const char CCONFIGLANGUAGE_FILE[];             // ".\language.ini"
extern const char CCONFIGLANGUAGE_SECTION_COMPONENTS[]; // "Components"
extern const char CCONFIGLANGUAGE_SECTION_CONFIG[];   // "Config"
extern const char CCONFIGLANGUAGE_SECTION_STRINGS[];  // "Strings"
extern const char CCONFIGLANGUAGE_SECTION_CODES[];    // "Codes"
extern const char CCONFIGLANGUAGE_KEY_CAPTION[];      // "FrmMain"
extern const char CCONFIGLANGUAGE_KEY_CHARSET[];      // "CharSet"
extern const char CCONFIGLANGUAGE_DEFAULT_CAPTION[];  // "Velkara Reach II Config Utility"

// The ten messages, in the file's order; each defaults to its own key.
enum ConfigMessage : int {
    CONFIGMESSAGE_CACHESIZE,
    CONFIGMESSAGE_HOTKEYCHANGED,
    CONFIGMESSAGE_HOTKEYINVALID,
    CONFIGMESSAGE_HOTKEYRESET,
    CONFIGMESSAGE_NIGHTMARECONFIRM,
    CONFIGMESSAGE_NOOPENGL,
    CONFIGMESSAGE_RUNGLSETUP,
    CONFIGMESSAGE_ON,
    CONFIGMESSAGE_OFF,
    CONFIGMESSAGE_WINNTSOUND,
    CONFIGMESSAGE_COUNT
};

class CConfigLanguage {
public:
    // Reads the file at the game path; every text comes out as UTF-8, read in the code page of
    // the file's character set. Safe to call again: the last read wins.
    void Load(LPCSTR pszFile);

    // What the file gives component nIndex of the component table (nothing set when it has no entry).
    const CONFIG_TEXTS& GetComponentTexts(int nIndex) const;
    const std::string& GetCaption() const { return m_sCaption; }
    const std::string& GetMessage(ConfigMessage nMessage) const { return m_aMessages[nMessage]; }
    // Lines "code=name" of [Codes] in file order: an empty value left out, a code given twice
    // kept once, in its first place, with its last value.
    const std::vector<std::string>& GetCountryLines() const { return m_aCountryLines; }
    // What the drop-down shows for each line: the line from its fourth character on.
    const std::vector<std::string>& GetCountryNames() const { return m_aCountryNames; }
    // The [Config] character set, when the file names one (the key in any case).
    bool HasCharSet() const { return m_bCharSet; }
    int GetCharSet() const { return m_nCharSet; }

    static LPCSTR GetMessageKey(ConfigMessage nMessage);

private:
    void LoadComponents(LPCSTR pszFile);
    void LoadCountries(LPCSTR pszFile);
    std::string Decode(const std::string& sBytes) const;

    std::vector<CONFIG_TEXTS> m_aComponents;
    std::string m_sCaption;
    std::string m_aMessages[CONFIGMESSAGE_COUNT];
    std::vector<std::string> m_aCountryLines;
    std::vector<std::string> m_aCountryNames;
    bool m_bCharSet = false;
    int m_nCharSet = 0;
    UINT m_nCodePage = 1252;
};
