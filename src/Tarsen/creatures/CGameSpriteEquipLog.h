// CGameSpriteEquipLog.h — a trace of every item a creature puts on or takes off, for the tests
// of the equipping order (effects and layers depend on it). Silent unless a test listens.
#pragma once
#include <string>
#include <vector>

class CGameSpriteEquipLog {
public:
    // "+slot" for each equip, "-slot" for each unequip, appended while not null; the
    // listener's, set and cleared by it on the update thread.
    static std::vector<std::string>* s_pLines;

    static void Note(char chWhat, int nSlot)
    {
        if (s_pLines != nullptr)
            s_pLines->push_back(chWhat + std::to_string(nSlot));
    }
};
