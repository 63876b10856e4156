/*
 * Holds just the registration of this control class.
 */
#include "Tarsen/ui/CUIControlButtonWorldMessageInert.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonWorldMessageInert);
