// Shift-JIS through the browser's own decoder (the Encoding Standard's, which is code page 932's).
#include "ShiftJis.h"

#include "Storage.h"

#include <cstdlib>
#include <memory>

namespace kisera {

std::string ShiftJis::toUtf8(std::string_view bytes)
{
    const std::unique_ptr<char, decltype(&std::free)> text(kisera_storage_shift_jis(bytes.data(), bytes.size()),
                                                           &std::free);
    return text.get();
}

} // namespace kisera
