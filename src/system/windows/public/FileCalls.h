// The Windows calls a save makes that can fail, gathered so that tests can make them fail.
#pragma once

namespace kisera {

// Handles are the system's HANDLE, paths UTF-16; each call answers nonzero on success and leaves
// its error for GetLastError() otherwise, as the system's own calls do.
struct FileCalls {
    int (*write)(void* file, const void* data, unsigned long size, unsigned long* written); // WriteFile
    int (*flush)(void* file);                                           // FlushFileBuffers
    int (*replace)(const wchar_t* from, const wchar_t* to);             // MoveFileExW, write-through

    static FileCalls system();
};

} // namespace kisera
