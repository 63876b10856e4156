/*
 * Defines the trace pointer as null, so notes are dropped until a listener sets it.
 */
#include "Tarsen/creatures/CGameSpriteEquipLog.h"

std::vector<std::string>* CGameSpriteEquipLog::s_pLines = nullptr;
