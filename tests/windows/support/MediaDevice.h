// The tests' own media device (testdevice.dll) mapped to a file extension in the registry of the
// test's own Wine prefix, for as long as the object lives.
#pragma once

#include <windows.h>

#include <cwchar>
#include <optional>
#include <string>

namespace kisera::test {

class MediaDevice {
public:
    static constexpr wchar_t ExtensionsKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\MCI Extensions";
    // Windows finds MCI drivers under MCI32, Wine under MCI.
    static constexpr const wchar_t* DriversKeys[] = {L"Software\\Microsoft\\Windows NT\\CurrentVersion\\MCI32",
                                                     L"Software\\Microsoft\\Windows NT\\CurrentVersion\\MCI"};
    static constexpr wchar_t DeviceType[] = L"KiseraTest";

    // Files ending in ".`extension`" are played by the driver at `driver` (a path relative to the
    // current folder); a mapping the extension had is given back at the end.
    MediaDevice(std::wstring extension, const wchar_t* driver) : extension_(std::move(extension))
    {
        wchar_t full[MAX_PATH] = {};
        ::GetFullPathNameW(driver, MAX_PATH, full, nullptr);
        // Held loaded, so that what it heard outlasts the device's close (the system frees a
        // driver whose last device closes).
        driver_ = ::LoadLibraryW(full);
        start_ = heardSinceLoad().size();
        wchar_t old[64] = {};
        DWORD size = sizeof old;
        if (::RegGetValueW(HKEY_LOCAL_MACHINE, ExtensionsKey, extension_.c_str(), RRF_RT_REG_SZ, nullptr, old, &size) ==
            ERROR_SUCCESS)
            old_ = old;
        mapped_ = setValue(ExtensionsKey, extension_.c_str(), DeviceType);
        for (const wchar_t* key : DriversKeys)
            mapped_ = setValue(key, DeviceType, full) && mapped_;
    }
    ~MediaDevice()
    {
        if (old_)
            setValue(ExtensionsKey, extension_.c_str(), old_->c_str());
        else
            ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, ExtensionsKey, extension_.c_str());
        for (const wchar_t* key : DriversKeys)
            ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key, DeviceType);
        if (driver_ != nullptr)
            ::FreeLibrary(driver_);
    }
    MediaDevice(const MediaDevice&) = delete;
    MediaDevice& operator=(const MediaDevice&) = delete;

    // The driver is there and the registry took the mapping.
    bool ready() const { return driver_ != nullptr && mapped_; }

    // What the device has heard since this mapping was made ("open play stop close ").
    std::string heard() const { return heardSinceLoad().substr(start_); }

private:
    std::string heardSinceLoad() const
    {
        if (driver_ == nullptr)
            return {};
        using Heard = int (*)(char*, int);
        const auto call = reinterpret_cast<Heard>(reinterpret_cast<void*>(::GetProcAddress(driver_, "KiseraDeviceHeard")));
        if (call == nullptr)
            return {};
        char text[512] = {};
        call(text, sizeof text);
        return text;
    }

    static bool setValue(const wchar_t* key, const wchar_t* name, const wchar_t* value)
    {
        const DWORD size = static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t));
        return ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, key, name, REG_SZ, value, size) == ERROR_SUCCESS;
    }

    std::wstring extension_;
    std::optional<std::wstring> old_;
    HMODULE driver_ = nullptr;
    std::size_t start_ = 0;
    bool mapped_ = false;
};

} // namespace kisera::test
