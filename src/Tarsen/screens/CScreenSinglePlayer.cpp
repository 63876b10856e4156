#include "CScreenSinglePlayer.h"

CScreenSinglePlayer::CScreenSinglePlayer()
{
    SelectVideoMode(0);
}
