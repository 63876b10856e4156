#include "Tarsen/game/CConsoleCommandParser.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"

BOOL CConsoleCommandParser::Parse(const CString& sLine)
{
    if (COrvGame* pGame = Game())
        pGame->m_asConsoleLines.push_back(sLine);
    return FALSE;
}
