// The movie library on libavformat, libavcodec, libswscale and libswresample.
// - Open reads the container twice: once to count the video packets (the frame count the
//   player needs before the first frame), then again from the start to play. Only the usual
//   movie containers are opened and only from plain files or memory, so a hostile file cannot
//   make the demuxer reach other files or the network.
// - A frame is converted once per surface format into a buffer of its own and then copied
//   row by row into the caller's buffer, clipped: the caller's buffer is never written
//   outside its rows and pitch, whatever the offset.
// - The clock: the sound device's play cursor while it moves, else the tick count since the
//   first frame. The sound has an input of its own on the file (only its sound stream read),
//   so it is decoded ahead of the pictures: the looping ring of about two seconds is filled
//   before it starts, then written in whole blocks just behind the play cursor, where the
//   streamed buffer takes a write without restarting (a write into the part it has queued
//   ahead costs it a restart, tens of milliseconds, which at one write a frame made movies
//   several times slower than their sound). After the sound ends the ring is filled with
//   silence, so old sound never plays again.
#include "platform/Movie.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/DirectDraw.h"
#include "platform/DirectSound.h"
#include "platform/Log.h"
#include "platform/MovieTest.h"
#include "platform/Paths.h"
#include "platform/Timing.h"

namespace {

constexpr const char* MOVIE_CONTAINERS = "matroska,mov,avi,ogg,nut,mpeg,mpegts,flv,asf";
constexpr int MOVIE_IO_BUFFER = 4096;
constexpr DWORD MOVIE_MAX_FRAMES = 1000000;
constexpr DWORD MOVIE_RING_SECONDS = 2;
// The unit of the writes into the ring: a multiple of the streamed buffer's segments, which
// divide the ring. The ring is a whole number of blocks.
constexpr DWORD MOVIE_SOUND_BLOCK = 16384;
// The play cursor counts as moving when it moved within this time; a device that does not
// render (stalled, or without output) leaves the clock to the tick count.
constexpr DWORD MOVIE_AUDIO_STALE_MS = 200;

std::string s_sError;
IDirectSound* s_pSoundDevice = nullptr;

void SetError(const std::string& sError, LPCSTR pszWhat)
{
    s_sError = sError;
    LogPrintf("Movie %s: %s\n", pszWhat, sError.c_str());
}

int BytesPerPixel(DWORD dwType)
{
    switch (dwType) {
    case CMOVIE_SURFACE_565:
    case CMOVIE_SURFACE_555:
        return 2;
    case CMOVIE_SURFACE_24:
    case CMOVIE_SURFACE_24R:
        return 3;
    case CMOVIE_SURFACE_32:
    case CMOVIE_SURFACE_32R:
        return 4;
    default:
        return 0;
    }
}

AVPixelFormat PixelFormatOf(DWORD dwType)
{
    switch (dwType) {
    case CMOVIE_SURFACE_565:
        return AV_PIX_FMT_RGB565LE;
    case CMOVIE_SURFACE_555:
        return AV_PIX_FMT_RGB555LE;
    case CMOVIE_SURFACE_24:
        return AV_PIX_FMT_BGR24;
    case CMOVIE_SURFACE_24R:
        return AV_PIX_FMT_RGB24;
    case CMOVIE_SURFACE_32:
        return AV_PIX_FMT_BGR0;
    case CMOVIE_SURFACE_32R:
        return AV_PIX_FMT_RGB0;
    default:
        return AV_PIX_FMT_NONE;
    }
}

} // namespace

struct CMoviePlayback {
    std::string sPath;
    const BYTE* pMemory = nullptr;
    DWORD nMemory = 0;
    int64_t nMemoryPos = 0;

    AVFormatContext* pFormat = nullptr;
    AVIOContext* pIo = nullptr;
    int nVideo = -1;
    int nAudio = -1;
    AVCodecContext* pVideoCodec = nullptr;
    AVCodecContext* pAudioCodec = nullptr;
    AVFrame* pFrame = nullptr;
    AVFrame* pAudioFrame = nullptr;
    AVPacket* pPacket = nullptr;
    BOOL bFlushed = FALSE;
    BOOL bEnded = FALSE;
    BOOL bHaveFrame = FALSE;

    SwsContext* pSws = nullptr;
    std::vector<BYTE> aConverted;
    DWORD dwConvertedType = CMOVIE_SURFACE_UNKNOWN;
    BOOL bConverted = FALSE;

    int64_t nRateNum = 30; // frames per nRateDen seconds
    int64_t nRateDen = 1;
    BOOL bStarted = FALSE;
    DWORD dwStartTick = 0;

    // The sound's own input on the same file: only its sound stream is read.
    AVFormatContext* pSoundFormat = nullptr;
    AVPacket* pSoundPacket = nullptr;
    int nSoundStream = -1;
    BOOL bSoundInputEnded = FALSE;
    SwrContext* pSwr = nullptr;
    IDirectSoundBuffer* pBuffer = nullptr;
    BOOL bSoundOn = TRUE;
    BOOL bSoundPlaying = FALSE;
    DWORD nRingBytes = 0;
    DWORD nBytesPerSecond = 0;
    DWORD nBlockAlign = 0;
    DWORD nWritePos = 0;
    uint64_t nWrittenBytes = 0;
    std::vector<BYTE> aPending; // decoded sound not yet in the ring
    DWORD nLastCursor = 0;
    uint64_t nPlayedBytes = 0;
    uint64_t nLastPlayedBytes = 0;
    DWORD dwAudioMovedTick = 0;
    std::vector<BYTE> aSamples;
};

namespace {

int ReadMemory(void* pOpaque, uint8_t* pBuffer, int nSize)
{
    CMoviePlayback* p = static_cast<CMoviePlayback*>(pOpaque);
    const int64_t nLeft = (int64_t)p->nMemory - p->nMemoryPos;
    if (nLeft <= 0)
        return AVERROR_EOF;
    const int nCopy = (int)(nLeft < nSize ? nLeft : nSize);
    memcpy(pBuffer, p->pMemory + p->nMemoryPos, (size_t)nCopy);
    p->nMemoryPos += nCopy;
    return nCopy;
}

int64_t SeekMemory(void* pOpaque, int64_t nOffset, int nWhence)
{
    CMoviePlayback* p = static_cast<CMoviePlayback*>(pOpaque);
    if (nWhence & AVSEEK_SIZE)
        return p->nMemory;
    int64_t nBase = 0;
    switch (nWhence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        nBase = 0;
        break;
    case SEEK_CUR:
        nBase = p->nMemoryPos;
        break;
    case SEEK_END:
        nBase = p->nMemory;
        break;
    default:
        return -1;
    }
    // The offset comes from the file: the sum must stay within what is held.
    if ((nOffset < 0 && -nOffset > nBase) || nOffset > (int64_t)p->nMemory - nBase)
        return -1;
    p->nMemoryPos = nBase + nOffset;
    return p->nMemoryPos;
}

void CloseInput(CMoviePlayback* p)
{
    avcodec_free_context(&p->pVideoCodec);
    avcodec_free_context(&p->pAudioCodec);
    avformat_close_input(&p->pFormat);
    if (p->pIo != nullptr) {
        av_freep(&p->pIo->buffer);
        avio_context_free(&p->pIo);
    }
    p->nVideo = p->nAudio = -1;
}

BOOL OpenInput(CMoviePlayback* p)
{
    p->pFormat = avformat_alloc_context();
    if (p->pFormat == nullptr)
        return FALSE;
    p->pFormat->format_whitelist = av_strdup(MOVIE_CONTAINERS);
    AVDictionary* pOptions = nullptr;
    const char* pszUrl = p->sPath.c_str();
    if (p->sPath.empty()) {
        p->nMemoryPos = 0;
        BYTE* pIoBuffer = (BYTE*)av_malloc(MOVIE_IO_BUFFER);
        if (pIoBuffer != nullptr)
            p->pIo = avio_alloc_context(pIoBuffer, MOVIE_IO_BUFFER, 0, p, &ReadMemory, nullptr, &SeekMemory);
        if (p->pIo == nullptr) {
            av_free(pIoBuffer);
            avformat_free_context(p->pFormat);
            p->pFormat = nullptr;
            return FALSE;
        }
        p->pFormat->pb = p->pIo;
        p->pFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
        pszUrl = "";
    }
    av_dict_set(&pOptions, "protocol_whitelist", "file", 0);
    const int nResult = avformat_open_input(&p->pFormat, pszUrl, nullptr, &pOptions);
    av_dict_free(&pOptions);
    if (nResult < 0) {
        // avformat_open_input frees the context on failure, but not our IO.
        p->pFormat = nullptr;
        CloseInput(p);
        return FALSE;
    }
    if (avformat_find_stream_info(p->pFormat, nullptr) < 0) {
        CloseInput(p);
        return FALSE;
    }
    p->nVideo = av_find_best_stream(p->pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    p->nAudio = av_find_best_stream(p->pFormat, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    return TRUE;
}

AVCodecContext* OpenDecoder(AVStream* pStream)
{
    const AVCodec* pCodec = avcodec_find_decoder(pStream->codecpar->codec_id);
    if (pCodec == nullptr)
        return nullptr;
    AVCodecContext* pContext = avcodec_alloc_context3(pCodec);
    if (pContext == nullptr)
        return nullptr;
    if (avcodec_parameters_to_context(pContext, pStream->codecpar) < 0 || avcodec_open2(pContext, pCodec, nullptr) < 0)
        avcodec_free_context(&pContext);
    return pContext;
}

void FreePlayback(CMoviePlayback* p)
{
    if (p->pBuffer != nullptr) {
        p->pBuffer->Stop();
        p->pBuffer->Release();
    }
    avformat_close_input(&p->pSoundFormat);
    av_packet_free(&p->pSoundPacket);
    swr_free(&p->pSwr);
    sws_freeContext(p->pSws);
    av_frame_free(&p->pFrame);
    av_frame_free(&p->pAudioFrame);
    av_packet_free(&p->pPacket);
    CloseInput(p);
    delete p;
}

// Writes one block at the write position: the bytes given, the rest silence.
void WriteBlock(CMoviePlayback* p, const BYTE* pData, DWORD nBytes)
{
    void* pFirst = nullptr;
    void* pSecond = nullptr;
    DWORD nFirst = 0, nSecond = 0;
    if (p->pBuffer->Lock(p->nWritePos, MOVIE_SOUND_BLOCK, &pFirst, &nFirst, &pSecond, &nSecond, 0) >= 0) {
        BYTE* apPart[2] = {(BYTE*)pFirst, (BYTE*)pSecond};
        const DWORD anPart[2] = {nFirst, pSecond != nullptr ? nSecond : 0};
        DWORD nDone = 0;
        for (int i = 0; i < 2; ++i) {
            if (apPart[i] == nullptr)
                continue;
            const DWORD nCopy = nDone < nBytes ? std::min(anPart[i], nBytes - nDone) : 0;
            if (nCopy > 0)
                memcpy(apPart[i], pData + nDone, nCopy);
            memset(apPart[i] + nCopy, 0, anPart[i] - nCopy);
            nDone += anPart[i];
        }
        p->pBuffer->Unlock(pFirst, nFirst, pSecond, nSecond);
    }
    p->nWritePos = (p->nWritePos + MOVIE_SOUND_BLOCK) % p->nRingBytes;
    p->nWrittenBytes += MOVIE_SOUND_BLOCK;
}

// Decodes the sound input's next packet into the pending bytes; FALSE once it has no more.
BOOL DecodeSoundPacket(CMoviePlayback* p)
{
    if (p->bSoundInputEnded)
        return FALSE;
    BOOL bSent = FALSE;
    while (!bSent) {
        if (av_read_frame(p->pSoundFormat, p->pSoundPacket) < 0) {
            // The decoder gives what it still holds.
            avcodec_send_packet(p->pAudioCodec, nullptr);
            p->bSoundInputEnded = TRUE;
            bSent = TRUE;
        } else if (p->pSoundPacket->stream_index == p->nSoundStream) {
            bSent = avcodec_send_packet(p->pAudioCodec, p->pSoundPacket) >= 0;
            av_packet_unref(p->pSoundPacket);
        } else {
            av_packet_unref(p->pSoundPacket);
        }
    }
    while (avcodec_receive_frame(p->pAudioCodec, p->pAudioFrame) == 0) {
        const int nOut = swr_get_out_samples(p->pSwr, p->pAudioFrame->nb_samples);
        if (nOut > 0) {
            p->aSamples.resize((size_t)nOut * p->nBlockAlign);
            uint8_t* pOut = p->aSamples.data();
            const int nConverted = swr_convert(p->pSwr, &pOut, nOut, (const uint8_t**)p->pAudioFrame->extended_data,
                                               p->pAudioFrame->nb_samples);
            if (nConverted > 0)
                p->aPending.insert(p->aPending.end(), p->aSamples.begin(),
                                   p->aSamples.begin() + (ptrdiff_t)nConverted * p->nBlockAlign);
        }
        av_frame_unref(p->pAudioFrame);
    }
    return TRUE;
}

// Follows the play cursor: the bytes played since the start, and when they last moved.
void TrackCursor(CMoviePlayback* p, DWORD dwNow)
{
    DWORD dwPlay = 0, dwWrite = 0;
    if (p->pBuffer == nullptr || !p->bSoundPlaying || p->pBuffer->GetCurrentPosition(&dwPlay, &dwWrite) < 0 ||
        dwPlay >= p->nRingBytes)
        return;
    p->nPlayedBytes += (dwPlay + p->nRingBytes - p->nLastCursor) % p->nRingBytes;
    p->nLastCursor = dwPlay;
    if (p->nPlayedBytes != p->nLastPlayedBytes) {
        p->nLastPlayedBytes = p->nPlayedBytes;
        p->dwAudioMovedTick = dwNow;
    }
}

// Fills the ring as far as it may be written: all of it before the sound starts, then up to a
// block short of the played bytes a lap later, so that every write lands in a part the cursor
// has left. Past the end of the sound, silence.
void FeedSound(CMoviePlayback* p)
{
    if (p->pBuffer == nullptr || !p->bSoundOn)
        return;
    if (p->bSoundPlaying)
        TrackCursor(p, GetTickCount());
    const uint64_t nLimit =
        p->bSoundPlaying ? p->nPlayedBytes + p->nRingBytes - MOVIE_SOUND_BLOCK : (uint64_t)p->nRingBytes;
    while (p->nWrittenBytes + MOVIE_SOUND_BLOCK <= nLimit) {
        while (p->aPending.size() < MOVIE_SOUND_BLOCK && DecodeSoundPacket(p)) {
        }
        const DWORD nBytes = (DWORD)std::min<size_t>(p->aPending.size(), MOVIE_SOUND_BLOCK);
        WriteBlock(p, p->aPending.data(), nBytes);
        p->aPending.erase(p->aPending.begin(), p->aPending.begin() + nBytes);
    }
}

// Opens the sound's own input and decoder; without them the movie is silent.
void OpenSound(CMoviePlayback* p)
{
    if (s_pSoundDevice == nullptr || p->nAudio < 0 || p->sPath.empty())
        return;
    p->pSoundFormat = avformat_alloc_context();
    if (p->pSoundFormat == nullptr)
        return;
    p->pSoundFormat->format_whitelist = av_strdup(MOVIE_CONTAINERS);
    AVDictionary* pOptions = nullptr;
    av_dict_set(&pOptions, "protocol_whitelist", "file", 0);
    const int nResult = avformat_open_input(&p->pSoundFormat, p->sPath.c_str(), nullptr, &pOptions);
    av_dict_free(&pOptions);
    if (nResult < 0) {
        p->pSoundFormat = nullptr;
        return;
    }
    p->pSoundPacket = av_packet_alloc();
    if (p->pSoundPacket == nullptr || avformat_find_stream_info(p->pSoundFormat, nullptr) < 0) {
        avformat_close_input(&p->pSoundFormat);
        return;
    }
    p->nSoundStream = av_find_best_stream(p->pSoundFormat, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (p->nSoundStream < 0) {
        avformat_close_input(&p->pSoundFormat);
        return;
    }
    for (unsigned i = 0; i < p->pSoundFormat->nb_streams; ++i)
        p->pSoundFormat->streams[i]->discard = (int)i == p->nSoundStream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    p->pAudioCodec = OpenDecoder(p->pSoundFormat->streams[p->nSoundStream]);
    if (p->pAudioCodec == nullptr) {
        avformat_close_input(&p->pSoundFormat);
        return;
    }
    const int nRate = p->pAudioCodec->sample_rate;
    if (nRate < 8000 || nRate > 192000) {
        avcodec_free_context(&p->pAudioCodec);
        avformat_close_input(&p->pSoundFormat);
        return;
    }
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&p->pSwr, &stereo, AV_SAMPLE_FMT_S16, nRate, &p->pAudioCodec->ch_layout,
                            p->pAudioCodec->sample_fmt, nRate, 0, nullptr) < 0 ||
        swr_init(p->pSwr) < 0) {
        swr_free(&p->pSwr);
        avcodec_free_context(&p->pAudioCodec);
        avformat_close_input(&p->pSoundFormat);
        return;
    }
    WAVEFORMATEX format;
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = (DWORD)nRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = (DWORD)nRate * 4;
    p->nBlockAlign = 4;
    p->nBytesPerSecond = format.nAvgBytesPerSec;
    const DWORD nBlocks = (p->nBytesPerSecond * MOVIE_RING_SECONDS + MOVIE_SOUND_BLOCK - 1) / MOVIE_SOUND_BLOCK;
    p->nRingBytes = nBlocks * MOVIE_SOUND_BLOCK;
    DSBUFFERDESC desc{};
    desc.dwSize = 20;
    desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_CTRLVOLUME;
    desc.dwBufferBytes = p->nRingBytes;
    desc.lpwfxFormat = &format;
    if (s_pSoundDevice->CreateSoundBuffer(&desc, &p->pBuffer, nullptr) < 0) {
        p->pBuffer = nullptr;
        swr_free(&p->pSwr);
        avcodec_free_context(&p->pAudioCodec);
        avformat_close_input(&p->pSoundFormat);
        return;
    }
    p->nWritePos = 0;
}

// Milliseconds of the movie played so far.
double MovieClock(CMoviePlayback* p)
{
    const DWORD dwNow = GetTickCount();
    const double fWall = (double)(DWORD)(dwNow - p->dwStartTick);
    if (p->pBuffer == nullptr || !p->bSoundOn || !p->bSoundPlaying)
        return fWall;
    TrackCursor(p, dwNow);
    const DWORD dwSinceMoved = dwNow - p->dwAudioMovedTick;
    if (p->nPlayedBytes == 0 || dwSinceMoved >= MOVIE_AUDIO_STALE_MS)
        return fWall;
    return (double)p->nPlayedBytes * 1000.0 / p->nBytesPerSecond + dwSinceMoved;
}

CMovieHandle* OpenPlayback(CMoviePlayback* p, DWORD dwFlags, LPCSTR pszWhat)
{
    static const bool s_bQuiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)s_bQuiet;
    if (!OpenInput(p)) {
        SetError("not a movie file", pszWhat);
        delete p;
        return nullptr;
    }
    if (p->nVideo < 0) {
        SetError("no video stream", pszWhat);
        FreePlayback(p);
        return nullptr;
    }
    AVStream* pStream = p->pFormat->streams[p->nVideo];
    const int nWidth = pStream->codecpar->width;
    const int nHeight = pStream->codecpar->height;
    if (nWidth <= 0 || nHeight <= 0 || (nWidth & 1) || (nHeight & 1) || nWidth > (int)CMOVIE_MAX_SIDE ||
        nHeight > (int)CMOVIE_MAX_SIDE) {
        SetError("size " + std::to_string(nWidth) + " x " + std::to_string(nHeight) + " cannot be shown", pszWhat);
        FreePlayback(p);
        return nullptr;
    }
    AVRational rate = pStream->avg_frame_rate.num > 0 ? pStream->avg_frame_rate : pStream->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0 || av_q2d(rate) < 1.0 || av_q2d(rate) > 240.0) {
        SetError("no frame rate", pszWhat);
        FreePlayback(p);
        return nullptr;
    }
    // The frame count is the video packets the file holds.
    AVPacket* pPacket = av_packet_alloc();
    if (pPacket == nullptr) {
        FreePlayback(p);
        return nullptr;
    }
    DWORD nFrames = 0;
    while (nFrames < MOVIE_MAX_FRAMES && av_read_frame(p->pFormat, pPacket) >= 0) {
        if (pPacket->stream_index == p->nVideo)
            ++nFrames;
        av_packet_unref(pPacket);
    }
    av_packet_free(&pPacket);
    if (nFrames == 0) {
        SetError("no frames", pszWhat);
        FreePlayback(p);
        return nullptr;
    }
    // A container that declares more frames than it holds was cut short.
    if (p->pFormat->duration > 0) {
        const double fDeclared = (double)p->pFormat->duration / AV_TIME_BASE * av_q2d(rate);
        if (fDeclared > nFrames + 1.5) {
            SetError("truncated: " + std::to_string(nFrames) + " frames of " + std::to_string((long long)fDeclared),
                     pszWhat);
            FreePlayback(p);
            return nullptr;
        }
    }
    CloseInput(p);
    if (!OpenInput(p) || p->nVideo < 0) {
        SetError("cannot be read again", pszWhat);
        FreePlayback(p);
        return nullptr;
    }
    p->pVideoCodec = OpenDecoder(p->pFormat->streams[p->nVideo]);
    p->pFrame = av_frame_alloc();
    p->pAudioFrame = av_frame_alloc();
    p->pPacket = av_packet_alloc();
    if (p->pVideoCodec == nullptr || p->pFrame == nullptr || p->pAudioFrame == nullptr || p->pPacket == nullptr) {
        SetError("no decoder for its video", pszWhat);
        FreePlayback(p);
        return nullptr;
    }
    p->nRateNum = rate.num;
    p->nRateDen = rate.den;
    // The pictures' input reads only the picture stream; the sound has its own.
    for (unsigned i = 0; i < p->pFormat->nb_streams; ++i)
        p->pFormat->streams[i]->discard = (int)i == p->nVideo ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    if (dwFlags & CMOVIE_OPEN_SOUND)
        OpenSound(p);
    CMovieHandle* pMovie = new CMovieHandle;
    pMovie->nWidth = (DWORD)nWidth;
    pMovie->nHeight = (DWORD)nHeight;
    pMovie->nFrames = nFrames;
    pMovie->nFrameNum = 1;
    pMovie->pPlayback = p;
    s_sError.clear();
    return pMovie;
}

CMovieHandle* MovieOpen(LPCSTR pszPath, DWORD dwFlags)
{
    if (pszPath == nullptr || *pszPath == '\0') {
        SetError("no file", "(none)");
        return nullptr;
    }
    CMoviePlayback* p = new CMoviePlayback;
    // A game path (backslashes, any case) becomes the file's own path on this system.
    p->sPath = GetNativePath(pszPath).GetString();
    return OpenPlayback(p, dwFlags, pszPath);
}

DWORD MovieDDSurfaceType(IDirectDrawSurface* pSurface)
{
    DDPIXELFORMAT format{};
    format.dwSize = sizeof(format);
    if (pSurface == nullptr || pSurface->GetPixelFormat(&format) < 0)
        return CMOVIE_SURFACE_UNKNOWN;
    switch (format.dwRGBBitCount) {
    case 16:
        return format.dwGBitMask == 0x07E0 ? CMOVIE_SURFACE_565
               : format.dwGBitMask == 0x03E0 ? CMOVIE_SURFACE_555
                                             : CMOVIE_SURFACE_UNKNOWN;
    case 24:
        return format.dwRBitMask == 0xFF0000 ? CMOVIE_SURFACE_24 : CMOVIE_SURFACE_24R;
    case 32:
        return format.dwRBitMask == 0xFF0000 ? CMOVIE_SURFACE_32 : CMOVIE_SURFACE_32R;
    default:
        return CMOVIE_SURFACE_UNKNOWN;
    }
}

int MovieDoFrame(CMovieHandle* pMovie)
{
    if (pMovie == nullptr)
        return 1;
    CMoviePlayback* p = pMovie->pPlayback;
    if (p->bEnded || pMovie->nFrameNum > pMovie->nFrames)
        return 1;
    for (;;) {
        const int nReceived = avcodec_receive_frame(p->pVideoCodec, p->pFrame);
        if (nReceived == 0) {
            p->bHaveFrame = TRUE;
            p->bConverted = FALSE;
            return 0;
        }
        if (nReceived != AVERROR(EAGAIN) || p->bFlushed)
            break;
        if (av_read_frame(p->pFormat, p->pPacket) < 0) {
            p->bFlushed = TRUE;
            if (avcodec_send_packet(p->pVideoCodec, nullptr) < 0)
                break;
            continue;
        }
        if (p->pPacket->stream_index == p->nVideo) {
            const int nSent = avcodec_send_packet(p->pVideoCodec, p->pPacket);
            av_packet_unref(p->pPacket);
            if (nSent < 0 && nSent != AVERROR(EAGAIN))
                break;
        } else {
            av_packet_unref(p->pPacket);
        }
    }
    // Nothing more to show: the movie is over now rather than at its declared end.
    p->bEnded = TRUE;
    pMovie->nFrameNum = pMovie->nFrames + 1;
    return 1;
}

// The decoded frame converted into dwType at pDest, rows nPitch bytes apart.
BOOL ConvertFrameInto(CMoviePlayback* p, DWORD dwType, BYTE* pDest, int nPitch)
{
    AVFrame* f = p->pFrame;
    const int nWidth = p->pVideoCodec->width;
    const int nHeight = p->pVideoCodec->height;
    // A stream may change its size mid-way; frames of another size than Open saw are not shown.
    if (f->width != nWidth || f->height != nHeight || f->format < 0)
        return FALSE;
    p->pSws = sws_getCachedContext(p->pSws, nWidth, nHeight, (AVPixelFormat)f->format, nWidth, nHeight,
                                   PixelFormatOf(dwType), SWS_POINT, nullptr, nullptr, nullptr);
    if (p->pSws == nullptr)
        return FALSE;
    uint8_t* aDest[4] = {pDest, nullptr, nullptr, nullptr};
    int aPitch[4] = {nPitch, 0, 0, 0};
    return sws_scale(p->pSws, f->data, f->linesize, 0, nHeight, aDest, aPitch) == nHeight;
}

// The decoded frame converted into the playback's own copy, once for each frame and type, for
// copies that clip it.
BOOL ConvertFrame(CMoviePlayback* p, DWORD dwType, int nBytes)
{
    if (p->bConverted && p->dwConvertedType == dwType)
        return TRUE;
    const int nPitch = p->pVideoCodec->width * nBytes;
    p->aConverted.resize((size_t)nPitch * (size_t)p->pVideoCodec->height);
    if (!ConvertFrameInto(p, dwType, p->aConverted.data(), nPitch))
        return FALSE;
    p->bConverted = TRUE;
    p->dwConvertedType = dwType;
    return TRUE;
}

int MovieCopyToBuffer(CMovieHandle* pMovie, void* pDest, LONG nPitch, DWORD nDestHeight, LONG x, LONG y,
                      DWORD dwType)
{
    if (pMovie == nullptr || pDest == nullptr || nPitch <= 0 || !pMovie->pPlayback->bHaveFrame)
        return 1;
    dwType &= CMOVIE_SURFACE_TYPE_MASK;
    const int nBytes = BytesPerPixel(dwType);
    if (nBytes == 0)
        return 1;
    CMoviePlayback* p = pMovie->pPlayback;
    // All in 64 bits: the offset and the buffer's size are the caller's, the frame's the file's.
    const int64_t nDestWidth = nPitch / nBytes;
    // A frame that lies wholly inside the buffer and has not been converted yet is converted
    // straight into it: the frame's own copy and a second pass over its bytes are saved.
    if (!(p->bConverted && p->dwConvertedType == dwType) && x >= 0 && y >= 0 &&
        (int64_t)x + p->pVideoCodec->width <= nDestWidth &&
        (int64_t)y + p->pVideoCodec->height <= (int64_t)nDestHeight)
        return ConvertFrameInto(p, dwType, (BYTE*)pDest + (int64_t)y * nPitch + (int64_t)x * nBytes, nPitch) ? 0
                                                                                                          : 1;
    if (!ConvertFrame(p, dwType, nBytes))
        return 1;
    const int64_t nLeft = x < 0 ? 0 : x;
    const int64_t nTop = y < 0 ? 0 : y;
    const int64_t nRight = std::min<int64_t>((int64_t)x + pMovie->nWidth, nDestWidth);
    const int64_t nBottom = std::min<int64_t>((int64_t)y + pMovie->nHeight, (int64_t)nDestHeight);
    if (nLeft >= nRight || nTop >= nBottom)
        return 1;
    const int64_t nSourcePitch = (int64_t)pMovie->nWidth * nBytes;
    const size_t nRowBytes = (size_t)((nRight - nLeft) * nBytes);
    for (int64_t nRow = nTop; nRow < nBottom; ++nRow) {
        const BYTE* pSource = p->aConverted.data() + (nRow - y) * nSourcePitch + (nLeft - x) * nBytes;
        memcpy((BYTE*)pDest + nRow * nPitch + nLeft * nBytes, pSource, nRowBytes);
    }
    return 0;
}

void MovieNextFrame(CMovieHandle* pMovie)
{
    if (pMovie != nullptr && pMovie->nFrameNum <= pMovie->nFrames)
        ++pMovie->nFrameNum;
}

void MovieClose(CMovieHandle* pMovie)
{
    if (pMovie == nullptr)
        return;
    FreePlayback(pMovie->pPlayback);
    delete pMovie;
}

int MovieGetSummary(CMovieHandle* pMovie, CMovieSummary* pSummary)
{
    if (pMovie == nullptr || pSummary == nullptr)
        return 0;
    CMoviePlayback* p = pMovie->pPlayback;
    pSummary->nWidth = pMovie->nWidth;
    pSummary->nHeight = pMovie->nHeight;
    pSummary->nFrames = pMovie->nFrames;
    pSummary->nFrameRate = (DWORD)p->nRateNum;
    pSummary->nFrameRateDiv = (DWORD)p->nRateDen;
    pSummary->nSoundRate = p->pBuffer != nullptr ? p->nBytesPerSecond / p->nBlockAlign : 0;
    pSummary->nSoundChannels = p->pBuffer != nullptr ? 2 : 0;
    return 1;
}

int MovieSetSoundOnOff(CMovieHandle* pMovie, int bOn)
{
    if (pMovie == nullptr)
        return 0;
    CMoviePlayback* p = pMovie->pPlayback;
    p->bSoundOn = bOn ? TRUE : FALSE;
    if (p->pBuffer != nullptr && !p->bSoundOn) {
        p->pBuffer->Stop();
        p->bSoundPlaying = FALSE;
    } else if (p->pBuffer != nullptr && p->bStarted) {
        p->bSoundPlaying = p->pBuffer->Play(0, 0, DSBPLAY_LOOPING) >= 0;
    }
    return p->pBuffer != nullptr ? 1 : 0;
}

// Milliseconds from the first frame to frame nIndex (0-based), in whole numbers: the end of the
// last frame falls exactly on the movie's length.
int64_t FrameDue(const CMoviePlayback* p, DWORD nIndex)
{
    return ((int64_t)nIndex * 1000 * p->nRateDen + p->nRateNum - 1) / p->nRateNum;
}

int MovieWait(CMovieHandle* pMovie)
{
    if (pMovie == nullptr)
        return 0;
    CMoviePlayback* p = pMovie->pPlayback;
    pMovie->bLate = FALSE;
    if (p->bEnded)
        return 0;
    if (!p->bStarted) {
        // The clock starts with the first frame asked for, the ring full of its sound.
        p->bStarted = TRUE;
        FeedSound(p);
        if (p->pBuffer != nullptr && p->bSoundOn)
            p->bSoundPlaying = p->pBuffer->Play(0, 0, DSBPLAY_LOOPING) >= 0;
        p->dwStartTick = GetTickCount();
        p->dwAudioMovedTick = p->dwStartTick;
    } else {
        FeedSound(p);
    }
    const int64_t nNow = (int64_t)MovieClock(p);
    const int64_t nDue = FrameDue(p, pMovie->nFrameNum - 1);
    if (nNow < nDue)
        return (int)(nDue - nNow);
    pMovie->bLate = pMovie->nFrameNum < pMovie->nFrames && nNow >= FrameDue(p, pMovie->nFrameNum);
    return 0;
}

LPCSTR MovieGetError()
{
    return s_sError.c_str();
}

void MovieSetVolume(CMovieHandle* pMovie, DWORD nTrack, int nVolume)
{
    if (pMovie == nullptr || pMovie->pPlayback->pBuffer == nullptr)
        return;
    const double fGain = (nVolume < 0 ? 0 : nVolume > 32767 ? 32767 : nVolume) / 32767.0;
    const LONG nLevel = fGain <= 0.0 ? DSBVOLUME_MIN : std::max<LONG>(DSBVOLUME_MIN, (LONG)std::lround(2000.0 * std::log10(fGain)));
    pMovie->pPlayback->pBuffer->SetVolume(nLevel);
}

BOOL OpenDirectSoundDevice(DWORD_PTR nParam)
{
    s_pSoundDevice = reinterpret_cast<IDirectSound*>(nParam);
    return s_pSoundDevice != nullptr;
}

CMOVIESOUNDOPEN MovieOpenDirectSound(DWORD_PTR nParam)
{
    return &OpenDirectSoundDevice;
}

int MovieSetSoundSystem(CMOVIESOUNDOPEN pfnOpen, DWORD_PTR nParam)
{
    s_pSoundDevice = nullptr;
    return pfnOpen != nullptr && pfnOpen(nParam) ? 1 : 0;
}

CMovieLibrary MakeLibrary()
{
    CMovieLibrary library;
    library.Open = &MovieOpen;
    library.DDSurfaceType = &MovieDDSurfaceType;
    library.DoFrame = &MovieDoFrame;
    library.CopyToBuffer = &MovieCopyToBuffer;
    library.NextFrame = &MovieNextFrame;
    library.Close = &MovieClose;
    library.GetSummary = &MovieGetSummary;
    library.SetSoundOnOff = &MovieSetSoundOnOff;
    library.Wait = &MovieWait;
    library.GetError = &MovieGetError;
    library.SetVolume = &MovieSetVolume;
    library.OpenDirectSound = &MovieOpenDirectSound;
    library.SetSoundSystem = &MovieSetSoundSystem;
    return library;
}

} // namespace

BOOL CMovieLibrary::IsPresent() const
{
    return Open != nullptr && DDSurfaceType != nullptr && DoFrame != nullptr && CopyToBuffer != nullptr &&
           NextFrame != nullptr && Close != nullptr && GetSummary != nullptr && SetSoundOnOff != nullptr &&
           Wait != nullptr && GetError != nullptr && SetVolume != nullptr && OpenDirectSound != nullptr &&
           SetSoundSystem != nullptr;
}

const CMovieLibrary& MovieLibrary()
{
    static const CMovieLibrary s_library = MakeLibrary();
    return s_library;
}

const CMovieLibrary& MissingMovieLibrary()
{
    static const CMovieLibrary s_missing;
    return s_missing;
}

CMovieHandle* MovieOpenMemory(const BYTE* pData, DWORD nSize, DWORD dwFlags)
{
    CMoviePlayback* p = new CMoviePlayback;
    p->pMemory = pData;
    p->nMemory = pData != nullptr ? nSize : 0;
    return OpenPlayback(p, dwFlags, "(memory)");
}

DWORD MovieDecodePlainForTest(LPCSTR pszPath, DWORD dwType, BYTE* pDest, LONG nPitch)
{
    AVFormatContext* pFormat = nullptr;
    if (avformat_open_input(&pFormat, pszPath, nullptr, nullptr) < 0)
        return 0;
    DWORD nFrames = 0;
    const int nVideo = avformat_find_stream_info(pFormat, nullptr) >= 0
                           ? av_find_best_stream(pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)
                           : -1;
    AVCodecContext* pCodec = nVideo >= 0 ? OpenDecoder(pFormat->streams[nVideo]) : nullptr;
    AVPacket* pPacket = av_packet_alloc();
    AVFrame* pFrame = av_frame_alloc();
    SwsContext* pSws = nullptr;
    auto receive = [&] {
        while (avcodec_receive_frame(pCodec, pFrame) == 0) {
            pSws = sws_getCachedContext(pSws, pFrame->width, pFrame->height, (AVPixelFormat)pFrame->format,
                                        pFrame->width, pFrame->height, PixelFormatOf(dwType), SWS_POINT, nullptr,
                                        nullptr, nullptr);
            uint8_t* aDest[4] = {pDest, nullptr, nullptr, nullptr};
            int aPitch[4] = {(int)nPitch, 0, 0, 0};
            if (pSws != nullptr && sws_scale(pSws, pFrame->data, pFrame->linesize, 0, pFrame->height, aDest, aPitch) > 0)
                ++nFrames;
            av_frame_unref(pFrame);
        }
    };
    while (pCodec != nullptr && av_read_frame(pFormat, pPacket) >= 0) {
        if (pPacket->stream_index == nVideo && avcodec_send_packet(pCodec, pPacket) >= 0)
            receive();
        av_packet_unref(pPacket);
    }
    if (pCodec != nullptr && avcodec_send_packet(pCodec, nullptr) >= 0)
        receive();
    sws_freeContext(pSws);
    av_frame_free(&pFrame);
    av_packet_free(&pPacket);
    avcodec_free_context(&pCodec);
    avformat_close_input(&pFormat);
    return nFrames;
}
