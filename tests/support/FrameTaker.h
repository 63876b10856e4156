// FrameTaker.h — stands in for the main loop while a game object's teardown or loading
// waits for its frames: a thread that takes every frame asked for and notes the loading bar
// it would draw, so the waits end at once instead of timing out.
#pragma once
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"

class CFrameTaker {
public:
    explicit CFrameTaker(CTarsenSarnic& app) : m_app(app), m_thread([this] { Run(); }) {}
    ~CFrameTaker()
    {
        m_bStop = true;
        m_thread.join();
    }
    std::vector<DWORD> Frames()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_aDone;
    }

private:
    void Run()
    {
        while (!m_bStop) {
            if (m_app.m_bDrawRequested.load() != 0) {
                m_app.m_bInDraw = 1;
                {
                    std::lock_guard<std::mutex> guard(m_mutex);
                    m_aDone.push_back(m_app.m_cProgressBar.m_nActionDone);
                }
                m_app.m_bDrawRequested = 0;
                m_app.m_bInDraw = 0;
                continue;
            }
            // The waits look again every few milliseconds: a spin would take a core from the
            // other runs of the machine.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    CTarsenSarnic& m_app;
    std::atomic<bool> m_bStop{false};
    std::mutex m_mutex;
    std::vector<DWORD> m_aDone;
    std::thread m_thread;
};
