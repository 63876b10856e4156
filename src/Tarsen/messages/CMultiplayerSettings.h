// CMultiplayerSettings.h — the settings a session shares. For now which player slot
// controls each party member; permissions, joining and the arbitration lock come with the
// multiplayer screens.
#pragma once
#include "platform/WinTypes.h"

constexpr int CMULTIPLAYERSETTINGS_CHARACTERS = 6;

class CMultiplayerSettings {
public:
    // The player slot that controls the character of a party slot; negative when none.
    int GetCharacterControlledByPlayer(int nPartySlot) const
    {
        return nPartySlot >= 0 && nPartySlot < CMULTIPLAYERSETTINGS_CHARACTERS ? m_aCharacterController[nPartySlot]
                                                                                : -1;
    }
    void SetCharacterControlledByPlayer(int nPartySlot, int nPlayerSlot)
    {
        if (nPartySlot >= 0 && nPartySlot < CMULTIPLAYERSETTINGS_CHARACTERS)
            m_aCharacterController[nPartySlot] = nPlayerSlot;
    }

private:
    int m_aCharacterController[CMULTIPLAYERSETTINGS_CHARACTERS] = {-1, -1, -1, -1, -1, -1};
};
