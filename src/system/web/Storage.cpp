// The storage's answers as the error codes the failure texts give the reasons of.
#include "Storage.h"

#include <cerrno>

namespace kisera::storage {

int errorOf(int code)
{
    switch (code) {
    case Missing: return ENOENT;
    case Refused: return EACCES;
    case Full: return ENOSPC;
    case Folder: return EISDIR;
    case TooLarge: return EFBIG;
    default: return EIO;
    }
}

} // namespace kisera::storage
