// The reasons the web side's failures give, in Japanese as a Japanese system says them: a page has
// no system messages of its own to ask for (the C library's here are English).
#include "SystemMessage.h"

#include "Texts.h"

#include <cerrno>
#include <cstring>

namespace kisera {

std::string SystemMessage::of(int error)
{
    switch (error) {
    case ENOENT: return std::string(text::web::NoSuchFile);
    case EACCES: return std::string(text::web::StorageRefused);
    case ENOSPC: return std::string(text::web::StorageFull);
    case EISDIR: return std::string(text::web::IsFolder);
    case EFBIG: return std::string(text::web::FileTooLarge);
    case EIO: return std::string(text::web::StorageBroken);
    default: return std::strerror(error);
    }
}

} // namespace kisera
