// CConfigSettings.h — the game's settings file as the editor reads and writes it, over the
// platform's private-profile calls (no parser of its own). Reads go to the file at once;
// writes are gathered and land together in one rewrite, so a save never half-happens.
#pragma once
#include <string>
#include <vector>

#include "platform/WinTypes.h"

class CConfigSettings {
public:
    // Largest text a value holds, terminator included; longer values are cut.
    static constexpr DWORD TEXT_BYTES = 2048;

    explicit CConfigSettings(LPCSTR pszFile) : m_sFile(pszFile) {}

    // nDefault unless the whole text is a decimal number with an optional sign, or "0x" and
    // hexadecimal digits ("12x" and "" give the default; a value past 32 bits too).
    int ReadInteger(LPCSTR pszSection, LPCSTR pszKey, int nDefault) const;
    // The integer, non-zero meaning true.
    bool ReadBool(LPCSTR pszSection, LPCSTR pszKey, bool bDefault) const;
    std::string ReadString(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszDefault) const;

    // Queued until UpdateFile, in order: decimal, "1"/"0", the text as it stands.
    void WriteInteger(LPCSTR pszSection, LPCSTR pszKey, int nValue);
    void WriteBool(LPCSTR pszSection, LPCSTR pszKey, bool bValue);
    void WriteString(LPCSTR pszSection, LPCSTR pszKey, const std::string& sValue);
    // Writes every queued value in one rewrite of the file and empties the queue. FALSE when
    // the file cannot be written: it is left as it was.
    BOOL UpdateFile();

    const std::string& GetFile() const { return m_sFile; }

private:
    struct Write {
        std::string sSection, sKey, sValue;
    };
    std::string m_sFile;
    std::vector<Write> m_aWrites;
};

// The whole text as a 32-bit integer by the rules of ReadInteger; false when it is none.
bool ParseConfigInteger(const std::string& sText, int& nValue);
