// CConsoleCommandParser.h — the game's console: one line typed on the world screen's text
// line is parsed and carried out. Update thread.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CConsoleCommandParser {
public:
    // FIXME: the commands come with the console; until then the line is kept by the game
    // (COrvGame::m_asConsoleLines) and FALSE returned, as for a command not found.
    BOOL Parse(const CString& sLine);
};
