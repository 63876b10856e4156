/*
 * Only registers the portrait control; its behaviour comes from the base class.
 */
#include "Tarsen/ui/CUIControlButtonInventoryPortrait.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonInventoryPortrait);
