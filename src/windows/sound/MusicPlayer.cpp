// The background music.
#include "sound/MusicPlayer.h"

#include "Failure.h"
#include "Texts.h"
#include "WideText.h"

#include <mmsystem.h>

#include <string>

namespace kisera {

namespace {

// The system's description of an MCI error, or ours when it has none.
Failure mciFailure(MCIERROR error)
{
    wchar_t text[256] = {};
    if (::mciGetErrorStringW(error, text, 256) && text[0] != L'\0')
        return Failure(WideText::toUtf8(text));
    return Failure(std::string(text::UnknownError));
}

Failure noDevice()
{
    return Failure(std::string(text::NoMediaDevice));
}

} // namespace

MusicPlayer::~MusicPlayer()
{
    // Sends the command itself because close() throws when nothing is open.
    if (device_ != 0)
        ::mciSendCommandW(device_, MCI_CLOSE, MCI_WAIT, 0);
}

void MusicPlayer::open()
{
    // One device at a time: the old one is closed first, so if the new open fails, device_ stays 0
    // and opened() is false.
    if (device_ != 0)
        close();
    // A named variable, because parameters holds only a pointer into it and MCI reads it during
    // the open.
    const std::wstring element = WideText::fromUtf8(fileName_);
    MCI_OPEN_PARMSW parameters{};
    parameters.lpstrElementName = element.c_str();
    const MCIERROR error =
        ::mciSendCommandW(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&parameters));
    if (error != 0)
        throw mciFailure(error);
    device_ = parameters.wDeviceID;
}

void MusicPlayer::play()
{
    // Silent without a device, where stop and close throw.
    if (device_ == 0)
        return;
    MCI_PLAY_PARMS parameters{};
    // MCI_NOTIFY posts MM_MCINOTIFY to this window; with no MCI_WAIT the call does not block for
    // the length of the song.
    parameters.dwCallback = reinterpret_cast<DWORD_PTR>(notified_);
    ::mciSendCommandW(device_, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&parameters));
}

void MusicPlayer::stop()
{
    if (device_ == 0)
        throw noDevice();
    MCI_GENERIC_PARMS parameters{};
    ::mciSendCommandW(device_, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&parameters));
}

void MusicPlayer::close()
{
    if (device_ == 0)
        throw noDevice();
    MCI_GENERIC_PARMS parameters{};
    ::mciSendCommandW(device_, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&parameters));
    // Zero marks the player as closed, so the destructor sends no second MCI_CLOSE and another
    // close() throws.
    device_ = 0;
}

} // namespace kisera
