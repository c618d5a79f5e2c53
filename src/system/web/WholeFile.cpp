// Reading a whole file from the site's storage (the origin's private file system). Nothing there
// but files and folders, so the only refusals are a folder in the file's place and the browser's.
#include "WholeFile.h"

#include "Failure.h"
#include "FileText.h"
#include "Storage.h"
#include "Texts.h"

#include <cstdlib>
#include <memory>

namespace kisera {

std::string WholeFile::read(const std::string& path, std::size_t limit)
{
    char* bytes = nullptr;
    std::size_t size = 0;
    const int code = kisera_storage_read(FileText::nativePath(path).c_str(), limit, &bytes, &size);
    const std::unique_ptr<char, decltype(&std::free)> held(bytes, &std::free);
    if (code == storage::Broken)
        throw Failure(std::string(text::ReadError));
    if (code != storage::Ok)
        throw Failure(FileText::cannotOpen(FileText::fullPath(path), storage::errorOf(code)));
    return std::string(bytes, size);
}

} // namespace kisera
