/*
 * Constructs the character creation screen with video mode 0 selected.
 */
#include "Tarsen/screens/CScreenCreateChar.h"

CScreenCreateChar::CScreenCreateChar()
{
    SelectVideoMode(0);
}
