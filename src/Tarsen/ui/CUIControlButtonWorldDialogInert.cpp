/*
 * Holds just the registration of this control class.
 */
#include "Tarsen/ui/CUIControlButtonWorldDialogInert.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonWorldDialogInert);
