#include "CScreenMultiPlayer.h"

CScreenMultiPlayer::CScreenMultiPlayer()
{
    SelectVideoMode(0);
}
