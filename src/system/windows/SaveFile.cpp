// Replacing a small file whole through the Windows API: write, flush, then move over the old one.
//
// The new file is ".<name>.saving" beside the target (removed by the next save if a kill leaves
// it), moved over the target write-through. A folder in the target's place, the read-only
// attribute and a file another program holds without sharing are refused before it is made; a
// folder that takes no new file has the target rewritten in place and flushed.
#include "SaveFile.h"

#include "Failure.h"
#include "FileHandle.h"
#include "FileText.h"
#include "Texts.h"
#include "WideText.h"

#include <windows.h>

#include <filesystem>

namespace kisera {

namespace {

bool writeAll(const FileCalls& calls, HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        unsigned long written = 0;
        const auto chunk = static_cast<unsigned long>(std::min<std::size_t>(bytes.size(), 1u << 20));
        if (!calls.write(file, bytes.data(), chunk, &written) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Rewrites the target where it is, flushed: for a folder that takes no new file. False when the
// target cannot be opened for writing; throws the write error after that.
bool rewriteInPlace(const std::wstring& target, std::string_view bytes, const FileCalls& calls)
{
    FileHandle file(::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
    if (!file)
        return false;
    const bool written = writeAll(calls, file.get(), bytes) && ::SetEndOfFile(file.get()) && calls.flush(file.get());
    if (!file.close() || !written)
        throw Failure(std::string(text::WriteError));
    return true;
}

} // namespace

FileCalls FileCalls::system()
{
    return FileCalls{
        [](void* file, const void* data, unsigned long size, unsigned long* written) -> int {
            return ::WriteFile(file, data, size, written, nullptr);
        },
        [](void* file) -> int { return ::FlushFileBuffers(file); },
        [](const wchar_t* from, const wchar_t* to) -> int {
            return ::MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        },
    };
}

void SaveFile::replace(const std::string& path, std::string_view bytes, const FileCalls& calls)
{
    const std::string fullPath = FileText::fullPath(path);
    const auto cannotCreate = [&](DWORD error) {
        return Failure(FileText::cannotCreate(fullPath, static_cast<int>(error)));
    };
    const std::wstring target = WideText::fromUtf8(path);

    // Refused before anything is made: a folder in the file's place, the read-only attribute, and
    // a file that another program holds without sharing it for writing.
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
            throw cannotCreate(ERROR_ACCESS_DENIED);
        FileHandle probe(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!probe)
            throw cannotCreate(::GetLastError());
        if (::GetFileType(probe.get()) != FILE_TYPE_DISK)
            throw cannotCreate(ERROR_INVALID_FUNCTION);
    }

    const std::filesystem::path targetPath(target);
    const std::filesystem::path folder = targetPath.has_parent_path() ? targetPath.parent_path() : L".";
    const std::wstring staging = (folder / (L"." + targetPath.filename().wstring() + L".saving")).wstring();
    ::DeleteFileW(staging.c_str()); // left by a save that was killed, if any

    FileHandle file(::CreateFileW(staging.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = ::GetLastError();
        if (rewriteInPlace(target, bytes, calls))
            return;
        throw cannotCreate(error);
    }
    const bool written = writeAll(calls, file.get(), bytes) && calls.flush(file.get());
    if (!file.close() || !written) {
        ::DeleteFileW(staging.c_str());
        throw Failure(std::string(text::WriteError));
    }
    if (!calls.replace(staging.c_str(), target.c_str())) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(staging.c_str());
        throw cannotCreate(error);
    }
}

} // namespace kisera
