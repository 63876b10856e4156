/*
 * Holds just the registration of this control class.
 */
#include "Tarsen/ui/CUIControlButtonStoreQuantityIcon.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonStoreQuantityIcon);
