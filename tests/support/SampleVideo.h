// SampleVideo.h — the sample data set's application on a headless display: the set made into
// the video fixture's folder and the application started on it, as VKR2 starts on the folder
// it runs in; and the sample's chapter two started on its chapter screen.
#pragma once
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "support/GameApp.h"
#include "support/SampleData.h"
#include "support/VideoFixture.h"

// For CVideoFixture's set-up before the display opens; without the set the application stays
// uninitialised (no game object).
inline void MakeSampleAndInit(CVideoFixture& video)
{
    if (MakeSampleDataIn(video.Folder().Path()))
        GameApp(video).Init(nullptr);
}

// The game's chapter variable, which a game made without starting has not yet, set to 2 as
// the sample's innkeeper sets it, and the chapter's row read onto the screen.
inline BOOL StartSampleChapterTwo(CTarsenSarnic& app, CScreenChapter& chapter)
{
    if (!chapter.m_cUIManager.m_bLoaded)
        chapter.OnInitialize();
    COrvGame& game = *app.GetObjectGame();
    CVariable variable;
    variable.SetName("CHAPTER");
    game.GetVariables()->Add(&variable);
    game.SetChapterVariable(2);
    return chapter.StartChapter("CHAPTERS");
}
