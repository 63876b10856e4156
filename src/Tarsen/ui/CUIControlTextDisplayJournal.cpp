/*
 * Registers the journal text display through the CREATEGAMECONTROL_REGISTER macro for control
 * creation.
 */
#include "Tarsen/ui/CUIControlTextDisplayJournal.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlTextDisplayJournal);
