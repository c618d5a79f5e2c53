// Replacing a small file in the site's storage. The browser writes a save to a swap file of its
// own and puts it in the file's place when the stream closes, so the file holds its old bytes or
// its new ones whatever happens to the tab; there is no new file of ours beside it to clean up.
#include "SaveFile.h"

#include "Failure.h"
#include "FileText.h"
#include "Storage.h"
#include "Texts.h"

namespace kisera {

FileCalls FileCalls::system()
{
    return FileCalls{&kisera_storage_replace};
}

void SaveFile::replace(const std::string& path, std::string_view bytes, const FileCalls& calls)
{
    const int code = calls.replace(FileText::nativePath(path).c_str(), bytes.data(), bytes.size());
    if (code == storage::Ok)
        return;
    if (code == storage::Unwritten)
        throw Failure(std::string(text::WriteError));
    throw Failure(FileText::cannotCreate(FileText::fullPath(path), storage::errorOf(code)));
}

} // namespace kisera
