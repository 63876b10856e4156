/*
 * Constructs the screen in video mode 0 and adds no tick.
 */
#include "Tarsen/screens/CScreenSinglePlayer.h"

CScreenSinglePlayer::CScreenSinglePlayer()
{
    SelectVideoMode(0);
}
