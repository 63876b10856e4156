/*
 * Constructs the key map screen with video mode 0 selected.
 */
#include "Tarsen/screens/CScreenKeymaps.h"

CScreenKeymaps::CScreenKeymaps()
{
    SelectVideoMode(0);
}
