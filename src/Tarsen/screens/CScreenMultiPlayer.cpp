#include "Tarsen/screens/CScreenMultiPlayer.h"

CScreenMultiPlayer::CScreenMultiPlayer()
{
    SelectVideoMode(0);
}
