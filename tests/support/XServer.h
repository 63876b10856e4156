// XServer.h — a virtual X server (Xvfb) of a test's own, on a display number it picks
// itself, stopped with the object; and a photograph of its root window.
#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

class CXServer {
public:
    // sOptions: Xvfb's own, for example "-screen 0 1024x768x24 -wr -extension GLX".
    explicit CXServer(const std::string& sOptions)
    {
        int aPipe[2];
        if (pipe(aPipe) != 0)
            return;
        m_nPid = fork();
        if (m_nPid == 0) {
            close(aPipe[0]);
            std::string sCommand = "exec Xvfb -displayfd " + std::to_string(aPipe[1]) + " -nolisten tcp -noreset " + sOptions +
                                   " >/dev/null 2>&1";
            execl("/bin/sh", "sh", "-c", sCommand.c_str(), (char*)nullptr);
            _exit(127);
        }
        close(aPipe[1]);
        // The server writes its display number once it accepts clients.
        std::string sNumber;
        pollfd fd{aPipe[0], POLLIN, 0};
        char ch;
        while (m_nPid > 0 && poll(&fd, 1, 30000) > 0 && read(aPipe[0], &ch, 1) == 1 && ch != '\n')
            sNumber += ch;
        close(aPipe[0]);
        if (!sNumber.empty())
            m_sDisplay = ":" + sNumber;
    }
    ~CXServer()
    {
        if (m_nPid > 0) {
            kill(m_nPid, SIGTERM);
            waitpid(m_nPid, nullptr, 0);
        }
    }
    CXServer(const CXServer&) = delete;
    CXServer& operator=(const CXServer&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& Display() const { return m_sDisplay; }

    // The root window, three bytes (red, green, blue) a pixel, row by row; empty on failure.
    std::vector<unsigned char> Photograph(int& nWidth, int& nHeight) const
    {
        std::vector<unsigned char> aPixels;
        nWidth = nHeight = 0;
        std::string sCommand = "xwd -root -silent -display " + m_sDisplay + " | convert xwd:- -depth 8 ppm:-";
        FILE* pPipe = popen(sCommand.c_str(), "r");
        if (pPipe == nullptr)
            return aPixels;
        std::string sAll;
        char aBuffer[65536];
        size_t n;
        while ((n = fread(aBuffer, 1, sizeof(aBuffer), pPipe)) > 0)
            sAll.append(aBuffer, n);
        // P6, width, height and maximum, each after blanks or "#" comment lines, then one blank.
        size_t nPos = 2;
        int aFields[3] = {0, 0, 0};
        for (int& nField : aFields) {
            while (nPos < sAll.size() && (isspace((unsigned char)sAll[nPos]) || sAll[nPos] == '#'))
                nPos = sAll[nPos] == '#' ? sAll.find('\n', nPos) : nPos + 1;
            for (; nPos < sAll.size() && isdigit((unsigned char)sAll[nPos]); ++nPos)
                nField = nField * 10 + (sAll[nPos] - '0');
        }
        size_t nBytes = (size_t)aFields[0] * aFields[1] * 3;
        if (sAll.compare(0, 2, "P6") == 0 && aFields[2] == 255 && nPos + 1 + nBytes <= sAll.size()) {
            nWidth = aFields[0];
            nHeight = aFields[1];
            aPixels.assign(sAll.begin() + (long)nPos + 1, sAll.begin() + (long)(nPos + 1 + nBytes));
        }
        pclose(pPipe);
        return aPixels;
    }

private:
    pid_t m_nPid = -1;
    std::string m_sDisplay;
};
