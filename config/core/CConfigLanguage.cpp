// The language file is read through the platform's private-profile calls, as the game reads
// its settings: sections and keys match without regard to case, the first occurrence wins.
// Texts are decoded after they are read and before they are split at "|", so a trail byte
// of a double-byte character that happens to be "|" never cuts a text.
#include "config/core/CConfigLanguage.h"

#include <cstring>
#include <vector>

#include "config/core/CConfigSettings.h"
#include "config/core/ConfigCodePage.h"
#include "platform/CString.h"
#include "platform/Profile.h"

const char CCONFIGLANGUAGE_FILE[] = ".\\language.ini";
const char CCONFIGLANGUAGE_SECTION_COMPONENTS[] = "Components";
const char CCONFIGLANGUAGE_SECTION_CONFIG[] = "Config";
const char CCONFIGLANGUAGE_SECTION_STRINGS[] = "Strings";
const char CCONFIGLANGUAGE_SECTION_CODES[] = "Codes";
const char CCONFIGLANGUAGE_KEY_CAPTION[] = "FrmMain";
const char CCONFIGLANGUAGE_KEY_CHARSET[] = "CharSet";
const char CCONFIGLANGUAGE_DEFAULT_CAPTION[] = "Velkara Reach II Config Utility";

namespace {

const char* const s_apszMessageKeys[CONFIGMESSAGE_COUNT] = {
    "msgCacheSize",        "msgHotkeyChanged", "msgHotkeyInvalid", "msgHotkeyReset", "msgNightmareConfirm",
    "msgNoOpenGL",         "msgRunGLSetup",    "msgOn",            "msgOff",         "msgWinNTSound",
};

// A list is never longer than its file; past this the file is no language file.
constexpr DWORD LIST_BYTES_MAX = 1u << 24;

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return CString(a).CompareNoCase(b.c_str()) == 0;
}

std::string ReadText(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszDefault, LPCSTR pszFile)
{
    return CConfigSettings(pszFile).ReadString(pszSection, pszKey, pszDefault);
}

// A double-terminated list (keys of a section, or its lines), as its items. The buffer grows
// until the list fits: a cut list reports its size minus two.
std::vector<std::string> ReadList(LPCSTR pszSection, bool bLines, LPCSTR pszFile)
{
    std::vector<char> aBuffer(4096);
    DWORD n = 0;
    for (;;) {
        DWORD nSize = (DWORD)aBuffer.size();
        n = bLines ? GetPrivateProfileSectionA(pszSection, aBuffer.data(), nSize, pszFile)
                   : GetPrivateProfileStringA(pszSection, nullptr, "", aBuffer.data(), nSize, pszFile);
        if (n + 2 < nSize || nSize >= LIST_BYTES_MAX)
            break;
        aBuffer.resize((size_t)nSize * 2);
    }
    std::vector<std::string> aItems;
    size_t i = 0;
    while (i < n && i < aBuffer.size()) {
        size_t nLength = strnlen(aBuffer.data() + i, aBuffer.size() - i);
        aItems.emplace_back(aBuffer.data() + i, nLength);
        i += nLength + 1;
    }
    return aItems;
}

bool Contains(const std::vector<std::string>& aKeys, LPCSTR pszKey)
{
    for (const std::string& sKey : aKeys)
        if (EqualNoCase(sKey, pszKey))
            return true;
    return false;
}

// The text from its nth character on, counting UTF-8 characters.
std::string FromCharacter(const std::string& s, int nCharacter)
{
    size_t i = 0;
    for (int n = 0; n < nCharacter && i < s.size(); ++n) {
        ++i;
        while (i < s.size() && ((unsigned char)s[i] & 0xC0) == 0x80)
            ++i;
    }
    return s.substr(i);
}

} // namespace

LPCSTR CConfigLanguage::GetMessageKey(ConfigMessage nMessage)
{
    return s_apszMessageKeys[nMessage];
}

const CONFIG_TEXTS& CConfigLanguage::GetComponentTexts(int nIndex) const
{
    static const CONFIG_TEXTS s_none;
    return nIndex >= 0 && (size_t)nIndex < m_aComponents.size() ? m_aComponents[(size_t)nIndex] : s_none;
}

std::string CConfigLanguage::Decode(const std::string& sBytes) const
{
    return DecodeConfigText(m_nCodePage, sBytes);
}

void CConfigLanguage::Load(LPCSTR pszFile)
{
    // The character set comes first: every text below is read in its code page.
    m_bCharSet = Contains(ReadList(CCONFIGLANGUAGE_SECTION_CONFIG, false, pszFile), CCONFIGLANGUAGE_KEY_CHARSET);
    m_nCharSet = m_bCharSet ? CConfigSettings(pszFile).ReadInteger(CCONFIGLANGUAGE_SECTION_CONFIG,
                                                                   CCONFIGLANGUAGE_KEY_CHARSET, 0)
                            : 0;
    m_nCodePage = GetConfigCodePage(m_nCharSet);

    LoadComponents(pszFile);
    m_sCaption = Decode(ReadText(CCONFIGLANGUAGE_SECTION_CONFIG, CCONFIGLANGUAGE_KEY_CAPTION,
                                 CCONFIGLANGUAGE_DEFAULT_CAPTION, pszFile));
    for (int i = 0; i < CONFIGMESSAGE_COUNT; ++i)
        m_aMessages[i] = Decode(ReadText(CCONFIGLANGUAGE_SECTION_STRINGS, s_apszMessageKeys[i], s_apszMessageKeys[i],
                                         pszFile));
    LoadCountries(pszFile);
}

void CConfigLanguage::LoadComponents(LPCSTR pszFile)
{
    int nCount = 0;
    const CONFIG_COMPONENT* pComponents = GetConfigComponents(nCount);
    m_aComponents.assign((size_t)nCount, CONFIG_TEXTS());
    // A key that is present but empty still sets its caption: presence comes from the key list.
    std::vector<std::string> aKeys = ReadList(CCONFIGLANGUAGE_SECTION_COMPONENTS, false, pszFile);
    for (int i = 0; i < nCount; ++i) {
        if (!Contains(aKeys, pComponents[i].pszName))
            continue;
        std::string sValue = Decode(ReadText(CCONFIGLANGUAGE_SECTION_COMPONENTS, pComponents[i].pszName, "", pszFile));
        m_aComponents[(size_t)i] = ApplyConfigLanguageValue(pComponents[i].nKind, sValue);
    }
}

void CConfigLanguage::LoadCountries(LPCSTR pszFile)
{
    m_aCountryLines.clear();
    m_aCountryNames.clear();
    std::vector<std::string> aCodes;
    for (const std::string& sLine : ReadList(CCONFIGLANGUAGE_SECTION_CODES, true, pszFile)) {
        size_t nEqual = sLine.find('=');
        if (nEqual == std::string::npos || nEqual + 1 == sLine.size())
            continue;
        std::string sCode = Decode(sLine.substr(0, nEqual));
        std::string sLineText = sCode + "=" + Decode(sLine.substr(nEqual + 1));
        size_t i = 0;
        while (i < aCodes.size() && !EqualNoCase(aCodes[i], sCode))
            ++i;
        if (i == aCodes.size()) {
            aCodes.push_back(sCode);
            m_aCountryLines.push_back(sLineText);
        } else {
            m_aCountryLines[i] = sLineText;
        }
    }
    for (const std::string& sLine : m_aCountryLines)
        m_aCountryNames.push_back(FromCharacter(sLine, 3));
}
